#pragma once
// C3DSceneKeys: the river scene's keys. The arrows steer like the view's zones; while the keys
// are enabled the rest tune the picture (distances, scales, colours, detail, wireframe, the
// overlay) and the river's sound, so that a river can be tried out from the keyboard. "*"
// switches the tuning keys on and off. The keys act on the scene they belong to: on its raft's
// motion, its view and the river's settings, and on its painter for what the picture shows.
#include <cstdint>

class C3DScene;
class C3DScenePainter;

class C3DSceneKeys {
public:
    C3DSceneKeys(C3DScene& scene, C3DScenePainter& painter) : scene_(scene), painter_(painter) {}
    C3DSceneKeys(const C3DSceneKeys&) = delete;
    C3DSceneKeys& operator=(const C3DSceneKeys&) = delete;

    // True when the key (a character code) was taken.
    bool Handle(int32_t key);
    bool AreEnabled() const { return enabled_; }

private:
    bool HandleSteeringKey(int32_t key);
    bool HandleViewKey(int32_t key);
    bool HandleColourKey(int32_t key);
    // The keys that switch something on or off or act on the river's settings.
    bool HandleSwitchKey(int32_t key);

    C3DScene& scene_;
    C3DScenePainter& painter_;
    bool enabled_ = true;
    // The key before, taken or not: a digit after "V" sets the sound level.
    int32_t lastKey_ = 0;
};
