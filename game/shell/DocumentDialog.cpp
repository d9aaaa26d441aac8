/*
 * Loads a shipped text in the player's language and shows it in a dialog whose scrolling content
 * is sized to fit. Open drives the sequence: LoadText first, then the dialog from its prefab, then
 * the title, SetDocument and Popup. A failure before Popup gives a null result, so callers must
 * test what they get.
 */
#include "game/shell/DocumentDialog.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/enLocalization.h"

namespace Tessaro {

std::string DocumentDialog::LoadText(const std::string& document) {
    std::string column = "EN";
    if (LocManager* loc = LocManager::Instance()) {
        std::string name = ToString(static_cast<enLocalization>(loc->GetLanguage()));
        // The language name carries a four-character prefix: "KEY_FR" gives "FR". A name of four
        // characters or fewer leaves the column at "EN".
        if (name.size() > 4)
            column = name.substr(4);
    }
    // For "Privacy" in French this tries "TextFile/Privacy_FR", then "TextFile/Privacy_EN". The
    // first resource found is returned as it is, even when its text is empty.
    for (const std::string& c : {column, std::string("EN")})
        if (auto text = engine::Resources::ReadText("TextFile/" + document + "_" + c))
            return *text;
    engine::Log::Warning(fmt::format("DocumentDialog: no text for '{}'", document));
    return {};
}

DocumentDialog* DocumentDialog::Open(const std::string& document, int titleKey, UIPage* parent,
                                     engine::SceneObject* container) {
    std::string text = LoadText(document);
    // Checked before anything is made, so a missing document leaves no empty dialog behind.
    if (text.empty())
        return nullptr;
    DocumentDialog* dlg = nullptr;
    if (!container) {
        dlg = CreateFromPrefab<DocumentDialog>("UI/DocumentDialog", true);
    } else if (engine::SceneObject* copy = engine::Instantiate("UI/DocumentDialog", container)) {
        dlg = copy->GetComponent<DocumentDialog>();
        if (!dlg) {
            // The copy is already in the container, so it must be removed when it turns out to
            // hold no dialog.
            engine::DestroyImmediate(copy);
            return nullptr;
        }
        if (auto* rt = copy->GetComponent<engine::RectTransform>())
            rt->Stretch();
        dlg->m_autoDestroy = true;
        copy->SetActive(false);
    }
    if (!dlg)
        return nullptr;
    if (engine::Text* title = dlg->m_title.get())
        title->SetText(LocManager::T(titleKey));
    dlg->SetDocument(text);
    dlg->Popup(parent);
    return dlg;
}

void DocumentDialog::SetDocument(const std::string& text) {
    engine::Text* body = m_body.get();
    if (!body)
        return;
    body->SetText(text);
    // the content is as tall as the text, so the list scrolls through all of it
    if (engine::RectTransform* content = m_content.get()) {
        // The wrapping width is the body's own when positive, else the content's, else 500. A
        // preferred height of 968 then gives a content height of 968 + 32 = 1000.
        float width = content->rect().width;
        if (engine::RectTransform* rt = body->rectTransform())
            width = rt->rect().width > 0 ? rt->rect().width : width;
        float h = body->PreferredHeightFor(width > 0 ? width : 500.f) + 32.f;
        content->SetSizeDelta({content->sizeDelta().x, h});
    }
}

void DocumentDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<DocumentDialog>("DocumentDialog");
    RegisterDialogFields(reg);
    reg.Field("m_body", &DocumentDialog::m_body).Field("m_content", &DocumentDialog::m_content);
}

}  // namespace Tessaro
