#pragma once
// CLmSceneFrm: the backdrop of a landmark screen (template kind 0x3a, CTLmSceneFrm). Once it has
// an owner it builds its command lists on itself (the screen's characters, buttons and texts)
// and asks the landmark frame, its parent, to start the scene's music. The characters standing
// on it show their captions through it (when captions are on), and message 312 (a store button)
// tells the landmark module's characters and opens the store window on the main window,
// modally. Every other message goes on to the landmark frame, so that what the characters and
// buttons on the scene send reaches it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/controls/ImageWnd.h"
#include "game/landmarks/LmCharHost.h"

class CTextFrame;

class CLmSceneFrm : public CImageWnd, public CLmCharHost {
public:
    // Open the store window: parameter 1 the category it shows.
    static constexpr int32_t kMsgOpenStore = 312;
    // To the landmark frame: start the scene's music (parameter 1).
    static constexpr int32_t kMsgMusic = 313;
    static constexpr int32_t kStoreList = 902000;
    static constexpr int32_t kStoreSelector = 2331;
    // The caption window's template list and the text object inside it.
    static constexpr int32_t kCaptionList = 955;
    static constexpr int32_t kCaptionText = 910;

    CLmSceneFrm(int32_t id, const CPoint& point);
    ~CLmSceneFrm() override;

    // The first owner builds the command lists (once in the scene's life) and queues the music
    // request to the parent.
    void SetOwner(CBaseObj* owner) override;
    bool HandleMessage(CMessage& message, CBaseObj* sender) override;
    std::unique_ptr<CStr> ShowCaption(std::unique_ptr<CStr> text) override;

    // Builds the store window, shows the category and runs it until it is left.
    void OpenStore(int32_t category, int32_t unused);

    // Appends a command list; beyond 100 lists a list is refused.
    void AddCommandList(int32_t listId);
    void SetMusicId(int32_t id) { musicId_ = id; }
    void SetPersonScreen(int16_t i, int32_t screen);
    // The screen of person i + 1 (the scene template's choice); 0 when none.
    int32_t GetPersonScreen(int16_t i) const;
    int32_t GetMusicId() const { return musicId_; }
    CFrame* GetCaptionWindow() const { return captionWnd_; }

private:
    void BuildCommandLists();
    void DeleteCaption();

    int32_t musicId_ = 0;
    std::array<int32_t, 20> personScreens_ = {}; // persons 1..20
    std::vector<int32_t> commandLists_;
    bool built_ = false;
    CFrame* captionWnd_ = nullptr; // a child of the scene, owned
    CTextFrame* captionText_ = nullptr;
};
