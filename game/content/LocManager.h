#pragma once
// LocManager: the languages the game offers and their texts. At start-up it loads the language
// table "Localization" and the text table of every enabled language; it answers texts by key
// in the current language (the player's choice, else the device language) and announces a
// change of language on global event 8 (EVENT_LANGUAGE_CONFIG_CHANGE) so that shown texts are
// replaced at once.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/device/SystemLanguage.h"
#include "game/content/RowTable.h"
#include "game/content/enLanguage.h"
#include "game/content/enLocalization.h"
#include "game/foundation/core/EventArgs.h"
#include "game/foundation/core/QelSingleton.h"
#include "proto/Language.pb.h"
#include "proto/Localization.pb.h"

namespace Tessaro {

// Argument of global event 8 when the player changes the language.
class EventArgs_LanguageConfigChangeInfo : public EventArgs {
public:
    EventArgs_LanguageConfigChangeInfo(int src, int dst) : iSrc(src), iDst(dst) {}
    int iSrc = 0;  // old language id
    int iDst = 0;  // new language id
};

// A process-wide singleton (QelSingleton): LocManager::Instance()->GetText(...), or T(key).
class LocManager : public QelSingleton<LocManager> {
public:
    using LocalizationPtr = std::shared_ptr<const LocalizationItem>;
    using LanguagePtr = std::shared_ptr<const LanguageItem>;

    // Loads the language table and the texts of every enabled language, then announces a
    // change of language without argument.
    void Initlize();

    // The text of `key` in the current language (isUseLocalLanguage) or in English. A language
    // without loaded texts falls back to English as a whole; a key missing from the language
    // taken gives none (no fallback for single keys).
    std::optional<std::string> GetText(int key, bool isUseLocalLanguage = true) const;
    std::optional<std::string> GetText(enLanguage key, bool isUseLocalLanguage = true) const {
        return GetText(static_cast<int>(key), isUseLocalLanguage);
    }
    // GetText(key, true), with "" for none: the form the pages use.
    static std::string T(int key);

    // The stored choice "LanguageType" if above 0, else the device language mapped to a
    // language id. Cached: read anew only after the settings store or the device language
    // changed (their change counters move) or the language was announced as changed.
    int GetLanguage() const;
    // Forgets the cached language and text index (the tables or the language changed).
    void LanguageChanged() const;
    // Stores `id` as the player's choice.
    void SetLanguage(int id);
    // Announces a change from language iSrc to iDst on global event 8.
    void LanguageConfigChange(int iSrc, int iDst);
    // What the language picker does: SetLanguage(id), then LanguageConfigChange(old, id).
    void ChooseLanguage(int id);

    // The enabled languages (mEnabled above 0), in table order.
    std::vector<LocalizationPtr> GetAllLanguageList() const;
    // The language's row, or null.
    LocalizationPtr GetLocalizationItem(int id) const;

    // The language id for a device language: Chinese (plain or simplified) KEY_CN, traditional
    // Chinese KEY_ZH_TW, French, German, Indonesian, Japanese, Korean, Portuguese, Russian and
    // Spanish their own, every other language (Hindi too) English.
    static int LanguageForDevice(engine::SystemLanguage language);

    // The language table, id -> row, in table order.
    RowTable<LocalizationItem> mLocDic;
    // The loaded texts: language id -> that language's rows, in table order.
    std::map<int, std::vector<LanguagePtr>> mLanguageDic;

private:
    void Announce(const EventArgs_LanguageConfigChangeInfo* info);
    // Row of `key` in a language's rows (the first in table order), through an index built on
    // first use and rebuilt when the rows were replaced; null when absent.
    const LanguageItem* Find(int lang, int key) const;

    struct LanguageCache {
        bool valid = false;
        std::uint64_t prefsChanges = 0;
        std::uint64_t deviceChanges = 0;
        int language = 0;
    };
    struct TextIndex {
        const LanguagePtr* rows = nullptr;  // the vector's data when built
        std::size_t size = 0;
        std::unordered_map<int, const LanguageItem*> byKey;
    };
    mutable LanguageCache languageCache_;
    mutable std::map<int, TextIndex> textIndex_;
};

}  // namespace Tessaro
