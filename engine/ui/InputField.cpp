/*
 * Edits text from per-frame keyboard input, keeping the characters and caret in m_buffer and
 * copying them to the text component through Show(). One shared reference records which field has
 * focus, so at most one field takes input at a time. Focus() claims it, Update() applies typed
 * text and edit keys while it is held, and EndEdit() or OnDisable() gives it up. Handlers are
 * stored as names and looked up when they are called.
 */
#include "engine/ui/InputField.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/HandlerField.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
Ref<InputField>& FocusRef() {
    static Ref<InputField> focused;
    return focused;
}
}  // namespace

InputField* InputField::Focused() {
    return FocusRef().get();
}
bool InputField::isFocused() const {
    return FocusRef().get() == this;
}

void InputField::SetText(const std::string& text) {
    m_buffer.SetText(text);
    Show();
}

void InputField::Focus() {
    if (!interactable || !isActiveAndEnabled())
        return;
    // The previous field must end before the focus moves: EndEdit() does nothing for a field that
    // no longer holds it, so its onEndEdit would be lost.
    if (InputField* other = Focused(); other && other != this)
        other->EndEdit();
    FocusRef() = this;
    m_buffer.End();
    m_blink = 0;
    Input::SetTextInputWanted(true);
    Show();
}

void InputField::EndEdit() {
    if (!isFocused())
        return;
    // Focus is released before the handler runs, so a handler may focus another field without
    // ending this edit twice.
    FocusRef().reset();
    Input::SetTextInputWanted(false);
    Show();
    Notify(onEndEdit);
}

void InputField::Notify(const std::string& handler) {
    if (handler.empty())
        return;
    // The name is resolved afresh for each notification; one that does not bind is logged with the
    // object's path.
    std::string error;
    auto fn = ComponentRegistry::BindHandler<std::string>(handler, *gameObject(), &error);
    if (fn)
        fn(m_buffer.Text());
    else
        Log::Error(fmt::format("input field '{}': {}", gameObject()->path(), error));
}

void InputField::Start() {
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent.get()) {
        std::string shown = m_buffer.Text();
        // The caret goes into a copy, leaving m_buffer untouched. It is on for half a second and
        // off for the next: 0.3 s gives 0 (even, shown), 0.7 s gives 1 (hidden).
        if (isFocused() && static_cast<int>(m_blink * 2) % 2 == 0)
            shown.insert(m_buffer.Cursor(), "|");
        t->SetText(shown);
    }
    if (SceneObject* p = placeholder.get())
        p->SetActive(m_buffer.Text().empty() && !isFocused());
}

void InputField::Update() {
    if (!isFocused())
        return;
    m_blink += Time::unscaledDeltaTime();
    bool changed = false;
    std::string typed = Input::TypedText();
    if (!multiLine) {
        for (char& c : typed)
            if (c == '\n' || c == '\r')
                c = ' ';
    }
    if (!typed.empty())
        changed = m_buffer.Insert(typed) || changed;
    bool end = false;
    for (EditKey k : Input::EditKeys()) {
        switch (k) {
            case EditKey::Backspace:
                // The buffer call stands left of || so that it runs even when changed is already
                // true.
                changed = m_buffer.Backspace() || changed;
                break;
            case EditKey::Delete:
                changed = m_buffer.Delete() || changed;
                break;
            case EditKey::Left:
                m_buffer.Left();
                break;
            case EditKey::Right:
                m_buffer.Right();
                break;
            case EditKey::Home:
                m_buffer.Home();
                break;
            case EditKey::End:
                m_buffer.End();
                break;
            case EditKey::Enter:
                if (multiLine)
                    changed = m_buffer.Insert(" ") || changed;
                else
                    end = true;
                break;
        }
    }
    Show();
    // All edits of a frame share one onValueChanged call, which comes before onEndEdit when Enter
    // arrived in the same frame.
    if (changed)
        Notify(onValueChanged);
    if (end)
        EndEdit();
}

// Gives up focus without Notify(), so an edit cut short this way does not call onEndEdit.
void InputField::OnDisable() {
    if (isFocused()) {
        FocusRef().reset();
        Input::SetTextInputWanted(false);
    }
}

void InputField::OnPointerUp(Vector2, bool inside) {
    if (inside)
        Focus();
}

void InputField::Register() {
    auto reg = ComponentRegistry::Register<InputField>("InputField");
    InheritedField(reg, "interactable", &Selectable::interactable);
    HandlerField(reg, "onValueChanged", &InputField::onValueChanged);
    HandlerField(reg, "onEndEdit", &InputField::onEndEdit);
    reg.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("multiLine", &InputField::multiLine)
        .Custom("characterLimit",
                [](InputField& f, const nlohmann::json& v, const BindContext& ctx, std::string& e) {
                    int n = 0;
                    if (!FieldCodec<int>::Read(v, n, ctx, e))
                        return false;
                    // A negative limit reaches the buffer as 0.
                    f.SetCharacterLimit(n);
                    return true;
                })
        .Custom("text",
                [](InputField& f, const nlohmann::json& v, const BindContext& ctx, std::string& e) {
                    std::string s;
                    if (!FieldCodec<std::string>::Read(v, s, ctx, e))
                        return false;
                    f.SetText(s);
                    return true;
                });
}

}  // namespace engine
