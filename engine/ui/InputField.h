#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditBuffer.h"

namespace engine {

class Text;

// A one-line or multi-line text entry. A tap focuses it (the platform's text input starts);
// typed text, backspace and the arrows edit it; Enter (single line) or a tap elsewhere ends
// the edit. textComponent shows the text with a blinking caret while focused; placeholder is
// shown while the text is empty. Handlers: "onValueChanged" and "onEndEdit" (taking a string).
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<SceneObject> placeholder;
    std::string onValueChanged;
    std::string onEndEdit;
    bool multiLine = false;

    const std::string& text() const { return m_buffer.Text(); }
    void SetText(const std::string& text);
    void SetCharacterLimit(int n) { m_buffer.SetLimit(n > 0 ? static_cast<std::size_t>(n) : 0); }
    bool isFocused() const;
    void Focus();
    void EndEdit();
    // The field being edited, if any.
    static InputField* Focused();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerUp(Vector2, bool inside) override;

    static void Register();

private:
    void Show();
    void Notify(const std::string& handler);
    TextEditBuffer m_buffer;
    float m_blink = 0;
};

}  // namespace engine
