/*
 * Builds a message dialog from its template, runs the callbacks of the clicked button and closes
 * the box shortly after. Show fills in type, label and texts while the copy is still hidden;
 * activating it then leads to OnEnable, which arranges the buttons by m_type. A click goes through
 * OnClickBtn to the deferred CloseNow, and from there to the overridden Close, which empties the
 * callback lists.
 */
#include "game/foundation/ui/MessageBox.h"

#include "engine/ui/Text.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

MessageBox* MessageBox::Show(const std::string& title, const std::string& msg, UIPage* parent) {
    MessageBox* box = CreateFromPrefab<MessageBox>("UI/MessageBox", true);
    if (!box)
        return nullptr;
    // Must be set before the box is shown, because OnEnable reads it to decide which buttons stay.
    box->m_type = OK;
    box->SetCallback(0, s_okLabel ? s_okLabel() : std::string("OK"), [] {});
    box->SetText(title, msg);
    box->UIPage::Show(parent);
    return box;
}

void MessageBox::SetCallback(int index, const std::string& text, Callback func) {
    if (!Callbacks)
        Callbacks.emplace(Buttons.size());
    if (index < 0 || index >= static_cast<int>(Buttons.size()))
        return;
    // Buttons may have grown since the lists were made; resizing adds empty lists and keeps the
    // callbacks already given.
    if (Callbacks->size() < Buttons.size())
        Callbacks->resize(Buttons.size());
    if (engine::Text* label = Buttons[static_cast<std::size_t>(index)].get())
        label->SetText(text);
    (*Callbacks)[static_cast<std::size_t>(index)].push_back(std::move(func));
}

void MessageBox::OnClickBtn(int index) {
    UISound::Click();
    if (Callbacks && index >= 0 && index < static_cast<int>(Callbacks->size())) {
        // a copy: a callback may give the box new callbacks or close it
        std::vector<Callback> calls = (*Callbacks)[static_cast<std::size_t>(index)];
        for (const Callback& c : calls)
            if (c)
                c();
    }
    // Reached even when the index has no callbacks, so a button without any still closes the box.
    Invoke(&MessageBox::CloseNow, 0.1f);
}

void MessageBox::Close() {
    // Empties the lists but keeps one per button, so a reused box does not run callbacks from its
    // previous showing.
    if (Callbacks)
        for (auto& list : *Callbacks)
            list.clear();
    UIPage::Close();
}

// The object to move or hide is the parent of the label; null for a bad index or an unset label.
engine::SceneObject* MessageBox::Holder(int index) const {
    if (index < 0 || index >= static_cast<int>(Buttons.size()))
        return nullptr;
    engine::Text* label = Buttons[static_cast<std::size_t>(index)].get();
    return label ? label->gameObject()->parent() : nullptr;
}

void MessageBox::OnEnable() {
    UIPage::OnEnable();
    for (int i = 0; i < static_cast<int>(Buttons.size()); ++i) {
        engine::SceneObject* holder = Holder(i);
        if (!holder)
            continue;
        if (m_type == OK) {
            if (i == 0) {
                // Centres the single button by setting x to 0, keeping its height and depth.
                engine::Vector3 p = holder->transform().localPosition;
                holder->transform().localPosition = {0.f, p.y, p.z};
            } else {
                holder->SetActive(false);
            }
        } else {
            holder->SetActive(true);
        }
    }
}

void MessageBox::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<MessageBox>("MessageBox");
    RegisterDialogFields(reg);
    reg.Field("m_titleBar", &MessageBox::m_titleBar)
        .Field("Buttons", &MessageBox::Buttons)
        .Field("m_type", &MessageBox::m_type)
        .Handler("On_ClickBtn0", &MessageBox::On_ClickBtn0)
        .Handler("On_ClickBtn1", &MessageBox::On_ClickBtn1)
        .Handler("On_ClickBtn2", &MessageBox::On_ClickBtn2)
        .Handler("On_ClickBtn3", &MessageBox::On_ClickBtn3);
}

}  // namespace Tessaro
