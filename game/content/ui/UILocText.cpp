/*
 * Fills a text label from the language tables and refills it on each language change while the
 * component is enabled. OnEnable subscribes and sets the text, the event handler sets it again,
 * and OnDisable unsubscribes. Templates choose the key through the fields bound in
 * RegisterComponent.
 */
#include "game/content/ui/UILocText.h"

#include <cstring>
#include <map>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/content/ui/TextLanguage.h"

namespace Tessaro {

namespace {

// Text keys by member name, for templates that name them ("locType": "KEY_YOU_WIN").
const std::map<std::string, int>& KeysByName() {
    // Built on first use and kept; keys without a name are left out, so a template can give those
    // only by number.
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> m;
        for (enLanguage k : kAllLanguageKeys)  // every key, whatever its number
            if (const char* n = ToString(k); n && *n)
                m[n] = static_cast<int>(k);
        return m;
    }();
    return names;
}

}  // namespace

void UILocText::SetText() {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text)
        return;
    // Zero means not taken yet. The size is read once, before the first text is set, because a
    // later reading could be one the label had already shrunk to.
    if (_fontSize == 0)
        _fontSize = text->fontSize();
    TextLanguage::Sync();
    // A locID of 5 wins over locType; 0 or a negative locID falls back to locType. A key without
    // text empties the label.
    int key = locID >= 1 ? locID : static_cast<int>(locType);
    LocManager* loc = LocManager::Instance();
    text->SetText(loc ? loc->GetText(key, true).value_or("") : std::string());
    // the label fits itself to its box (engine::Text); start again from the designed size
    text->SetFontSize(_fontSize);
}

void UILocText::HandleLoctxtUpdate(int, const EventArgs*) {
    SetText();
}

void UILocText::OnEnable() {
    m_events.AddGlobal(EVENT_LANGUAGE_CONFIG_CHANGE, this, &UILocText::HandleLoctxtUpdate);
    // Also catches up with a language change that happened while the component was disabled and
    // not listening.
    SetText();
}

void UILocText::OnDisable() {
    m_events.Clear();
}

void UILocText::OnDestroy() {
    OnDisable();
}

void UILocText::RegisterComponent() {
    engine::ComponentRegistry::Register<UILocText>("UILocText")
        .Field("locID", &UILocText::locID)
        .Custom("locType", [](UILocText& t, const nlohmann::json& v, const engine::BindContext&,
                              std::string& e) {
            // A number is taken without checking that a key has it, while an unknown name fails
            // with a message and leaves locType as it was.
            if (v.is_number_integer()) {
                t.locType = static_cast<enLanguage>(v.get<int>());
                return true;
            }
            if (v.is_string()) {
                auto it = KeysByName().find(v.get<std::string>());
                if (it != KeysByName().end()) {
                    t.locType = static_cast<enLanguage>(it->second);
                    return true;
                }
                e = "unknown text key " + v.get<std::string>();
                return false;
            }
            e = "expected a text key name or number";
            return false;
        });
}

}  // namespace Tessaro
