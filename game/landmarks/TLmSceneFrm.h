#pragma once
// CTLmSceneFrm: the template of a landmark scene (template kind 0x3a). After the fixed values of
// a graphic object it holds the backdrop picture ("imgid", "imglibmsk"), the start marker
// "VARIABLE params" (100) and numbered commands with their values, ended by command 101:
//
//   5 list      a template list built on the scene once it is placed (at most 100)
//   6 music     the scene's music
//   14 person a b c [a b c]
//               the screen the person's element on a character list leads to: a when the
//               party's morale is below 35 and the person travels with it, else b or c (one at
//               random when both are set), else 4343. The values are read only for a person of
//               the trip's person table; on disc 3 a second triple replaces the first.
//
// Any other code is skipped. The person screens are chosen while the template is read.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/controls/TFrame.h"

class CTLmSceneFrm : public CTFrame {
public:
    static constexpr int32_t kTemplateKind = 0x3a;
    static constexpr int32_t kVarParamStart = 100;
    static constexpr int16_t kPersonCount = 20;
    static constexpr int16_t kMaxCommandLists = 100;
    // The person screen when neither b nor c is set.
    static constexpr int32_t kDefaultPersonScreen = 4343;
    // Below this morale a travelling person leads to screen a.
    static constexpr int16_t kLowMorale = 35;
    // The disc whose saved games read the second triple of a person.
    static constexpr int32_t kSecondTripleDisc = 3;

    CTLmSceneFrm(int32_t kind, CRawParser* parser);

    // Command list i; -1 when i is not below the count.
    int32_t GetCommandList(int16_t i) const;
    int16_t GetCommandCount() const { return static_cast<int16_t>(commandLists_.size()); }
    // The screen of person i + 1; 0 when none was chosen or i is out of range.
    int32_t GetPersonScreen(int16_t i) const;
    int32_t GetImageId() const { return imageId_; }
    uint32_t GetImageMask() const { return imageMask_; }
    int32_t GetMusicId() const { return musicId_; }

    // The registrar's factories of kind 0x3a.
    static CTObj* Read(int32_t kind, CRawParser* parser);
    static CBaseObj* Create(CTObj* tpl);

private:
    void ReadPerson(CRawParser* parser);

    int32_t imageId_ = 0;
    uint32_t imageMask_ = 0;
    std::vector<int32_t> commandLists_;
    std::array<int32_t, kPersonCount> personScreens_ = {};
    int32_t musicId_ = 0;
};
