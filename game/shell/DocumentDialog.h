#pragma once
// A page of text shipped with the game (the terms of service and the privacy policy), shown in
// a scrolling dialog when the build names no address for them. The text is the resource
// "TextFile/" + document + "_" + language column ("Privacy_FR"), else the English one.

#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/ui/UIDialog.h"

namespace engine {
class Text;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tessaro {

class DocumentDialog : public UIDialog {
public:
    engine::Ref<engine::Text> m_body;
    engine::Ref<engine::RectTransform> m_content;

    // The text of a shipped document in the current language (English when it has none);
    // empty when neither exists.
    static std::string LoadText(const std::string& document);
    // Makes the dialog in container (the interface's pages when none) and shows the document
    // under the title key; none when it cannot.
    static DocumentDialog* Open(const std::string& document, int titleKey, UIPage* parent,
                                engine::SceneObject* container = nullptr);

    void SetDocument(const std::string& text);
    static void RegisterComponent();
};

}  // namespace Tessaro
