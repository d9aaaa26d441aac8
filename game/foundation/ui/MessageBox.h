#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

enum MessageBoxType { OK = 0, OK_CANCEL = 1 };

// The generic dialog with up to four buttons, each with the callbacks given since the box was
// last closed. "UI/MessageBox" is the one-button box of Show(); "UI/HelloDialog" the yes/no
// box of the game pages (button 0 yes, button 1 no).
class MessageBox : public UIDialog {
public:
    using Callback = std::function<void()>;
    // The label of the OK button of Show in the current language (set by the localization
    // layer; none: "OK").
    static inline std::string (*s_okLabel)() = nullptr;

    engine::Ref<engine::SceneObject> m_titleBar;
    std::vector<engine::Ref<engine::Text>> Buttons;  // labels of buttons 0..3
    MessageBoxType m_type = OK;
    // One list per button, made by the first SetCallback; emptied when the box closes.
    std::optional<std::vector<std::vector<Callback>>> Callbacks;

    // A box from "UI/MessageBox" (destroyed when closed) with button 0 labelled KEY_OK doing
    // nothing, the title and message set, shown over parent. None when it cannot be made.
    static MessageBox* Show(const std::string& title, const std::string& msg,
                            UIPage* parent = nullptr);
    using UIPage::Show;

    // Labels button index and adds func to its callbacks; an index outside the buttons is ignored.
    void SetCallback(int index, const std::string& text, Callback func);
    void On_ClickBtn0() { OnClickBtn(0); }
    void On_ClickBtn1() { OnClickBtn(1); }
    void On_ClickBtn2() { OnClickBtn(2); }
    void On_ClickBtn3() { OnClickBtn(3); }
    // Click sound, the button's callbacks in the order given, then Close() 0.1 s later.
    void OnClickBtn(int index);
    void Close() override;

    void OnEnable() override;
    static void RegisterComponent();

private:
    engine::SceneObject* Holder(int index) const;
};

}  // namespace Tessaro
