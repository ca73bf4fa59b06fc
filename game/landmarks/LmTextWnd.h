#pragma once
// CLmTextWnd: the landmark text window, a small dialog that pages through the ten texts of
// string list 9002. Text 5034 shows the current text and picture 5035 its image; a control's
// change (-13, parameter 1 = +1 or -1) steps to the next or previous text, wrapping at both
// ends. The window keeps the position of control 5036 in a flag byte.
//
// It is made from a window template (CStrTpl) by its factory; no template kind makes it.
#include <cstdint>
#include <memory>

#include "engine/controls/StrTplWnd.h"

class CTObj;
class CTplRec;

class CLmTextWnd : public CStrTplWnd {
public:
    static constexpr int32_t kTexts = 9002;
    static constexpr int16_t kTextCount = 10;
    static constexpr int32_t kMsgStep = -13;
    enum : int32_t { kTextObject = 5034, kPictureObject = 5035, kFlagControl = 5036 };

    CLmTextWnd(std::unique_ptr<CStr> title, CWind* parent, uint32_t flags);
    ~CLmTextWnd() override;

    // Shows the current text, then the window.
    void ShowWnd() override;
    bool HandleMessage(CMessage& message, CBaseObj* sender) override;

    // The window of a window template: its parent is the window of the template's "parentid",
    // else the first window; it takes the template's title, flags and id.
    static CBaseObj* Create(CTObj* tpl);

    int16_t GetIndex() const { return index_; }
    uint8_t GetFlag() const { return flag_; }

private:
    CFrame* Find(int32_t id);
    void ShowText();

    int16_t index_ = 0;
    std::unique_ptr<CTplRec> texts_;
    uint8_t flag_ = 1;
};
