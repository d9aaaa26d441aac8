/*
 * Translates the current language id into a tag and hands it to the font library. It repeats the
 * English fallback that LocManager applies to texts, so that fonts and shown text agree: with 6
 * chosen but no Japanese rows loaded, the tag is "en", not "ja".
 */
#include "game/content/ui/TextLanguage.h"

#include "engine/render/FontLibrary.h"
#include "game/content/LocManager.h"

namespace Tessaro {

std::string TextLanguage::TagOf(int id) {
    switch (id) {
        case KEY_CN:
            return "zh-Hans";
        case KEY_ZH_TW:
            return "zh-Hant";
        case KEY_FR:
            return "fr";
        case KEY_DE:
            return "de";
        case KEY_JP:
            return "ja";
        case KEY_KR:
            return "ko";
        case KEY_PT:
            return "pt";
        case KEY_SP:
            return "es";
        case KEY_RU:
            return "ru";
        case KEY_ID:
            return "id";
        case KEY_HI:
            return "hi";
        // Covers KEY_EN and any id without a case.
        default:
            return "en";
    }
}

void TextLanguage::Sync() {
    LocManager* loc = LocManager::Instance();
    if (!loc)
        return;
    int id = loc->GetLanguage();
    // a language without texts is shown in English
    if (!loc->mLanguageDic.count(id))
        id = KEY_EN;
    engine::FontLibrary::Instance().SetLanguage(TagOf(id));
}

}  // namespace Tessaro
