/*
 * Loads the language list and each enabled language's texts into memory, then answers lookups by
 * resolving the current language, choosing its rows and searching them through a hash index built
 * on demand. The cached language and the indexes are mutable, so const lookups can fill them. The
 * indexes hold raw pointers to rows owned by mLanguageDic, so they must be dropped whenever those
 * rows are replaced. A change by the player runs in a fixed order: store the choice, drop the
 * caches, then raise the event that makes labels fetch their text again.
 */
#include "game/content/LocManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/device/Device.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/GameRes.h"
#include "game/content/LanguageSetting.h"
#include "game/foundation/core/GlobalEventManager.h"

namespace Tessaro {

void LocManager::Initlize() {
    // Done before the dictionaries are emptied, because the indexes point at rows about to be
    // released; a new vector could even reuse the old address and size and so pass for the old
    // one.
    LanguageChanged();
    mLocDic = {};
    mLanguageDic.clear();
    GameRes* game = GameRes::Instance();
    if (!game)
        return;
    GameRes& res = *game;
    if (res.LoadData<Localization, LocalizationItem>("Localization", "mID", false, false)) {
        if (auto rows = res.GetData<LocalizationItem>())
            mLocDic = std::move(*rows);
    }
    for (const auto& [id, lang] : mLocDic) {
        if (lang->menabled() <= 0)
            continue;
        // A language whose table fails to load gets no entry in mLanguageDic, and that absence is
        // what sends GetText to English.
        if (!res.LoadData<Language, LanguageItem>(lang->mlanguage(), "mID", false, false))
            continue;
        // Every language table replaces the previous one in the store: take the rows now.
        auto rows = res.GetData<LanguageItem>();
        if (!rows)
            continue;
        std::vector<LanguagePtr> list;
        list.reserve(rows->size());
        for (const auto& [key, row] : *rows)
            list.push_back(row);
        mLanguageDic[id] = std::move(list);
    }
    Announce(nullptr);
}

std::optional<std::string> LocManager::GetText(int key, bool isUseLocalLanguage) const {
    int lang = KEY_EN;
    if (isUseLocalLanguage) {
        const int current = GetLanguage();
        // With 4 chosen but no French texts loaded, lang stays 1 and the English rows are
        // searched.
        if (mLanguageDic.count(current))
            lang = current;
    }
    if (!mLanguageDic.count(lang))
        return std::nullopt;
    if (const LanguageItem* row = Find(lang, key))
        return row->mvalue();
    return std::nullopt;
}

const LanguageItem* LocManager::Find(int lang, int key) const {
    auto rows = mLanguageDic.find(lang);
    if (rows == mLanguageDic.end())
        return nullptr;
    TextIndex& index = textIndex_[lang];
    // Address and size together tell whether the index was built from this vector. A new TextIndex
    // holds null and 0, so the first lookup in a language with rows builds it.
    if (index.rows != rows->second.data() || index.size != rows->second.size()) {
        index.byKey.clear();
        for (const auto& row : rows->second)
            if (row)
                index.byKey.emplace(row->mid(), row.get());  // the first row of a key wins
        index.rows = rows->second.data();
        index.size = rows->second.size();
    }
    auto it = index.byKey.find(key);
    return it == index.byKey.end() ? nullptr : it->second;
}

void LocManager::LanguageChanged() const {
    languageCache_.valid = false;
    textIndex_.clear();
}

std::string LocManager::T(int key) {
    LocManager* loc = Instance();
    return loc ? loc->GetText(key, true).value_or("") : std::string();
}

int LocManager::LanguageForDevice(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return KEY_CN;
        case SystemLanguage::ChineseTraditional:
            return KEY_ZH_TW;
        case SystemLanguage::French:
            return KEY_FR;
        case SystemLanguage::German:
            return KEY_DE;
        case SystemLanguage::Indonesian:
            return KEY_ID;
        case SystemLanguage::Japanese:
            return KEY_JP;
        case SystemLanguage::Korean:
            return KEY_KR;
        case SystemLanguage::Portuguese:
            return KEY_PT;
        case SystemLanguage::Russian:
            return KEY_RU;
        case SystemLanguage::Spanish:
            return KEY_SP;
        default:
            return KEY_EN;
    }
}

int LocManager::GetLanguage() const {
    // Both counters are read before the values they guard: a change arriving in between leaves an
    // older count in the cache, so the next call reads again.
    const std::uint64_t prefs = engine::PlayerPrefs::ChangeCount();
    const std::uint64_t device = engine::Device::LanguageChangeCount();
    LanguageCache& c = languageCache_;
    if (c.valid && c.prefsChanges == prefs && c.deviceChanges == device)
        return c.language;
    const int stored = LanguageSetting::Read();
    c.language = stored > 0 ? stored : LanguageForDevice(engine::Device::GetLanguage());
    c.prefsChanges = prefs;
    c.deviceChanges = device;
    c.valid = true;
    return c.language;
}

void LocManager::SetLanguage(int id) {
    LanguageSetting::Write(id);
}

void LocManager::LanguageConfigChange(int iSrc, int iDst) {
    LanguageChanged();
    const EventArgs_LanguageConfigChangeInfo info(iSrc, iDst);
    Announce(&info);
}

void LocManager::ChooseLanguage(int id) {
    // Taken before the store is written, since afterwards GetLanguage may already answer the new
    // id. Going from 1 to 4 announces iSrc 1 and iDst 4.
    const int old = GetLanguage();
    SetLanguage(id);
    LanguageConfigChange(old, id);
}

std::vector<LocManager::LocalizationPtr> LocManager::GetAllLanguageList() const {
    std::vector<LocalizationPtr> out;
    for (const auto& [id, lang] : mLocDic)
        if (lang->menabled() > 0)
            out.push_back(lang);
    return out;
}

LocManager::LocalizationPtr LocManager::GetLocalizationItem(int id) const {
    return mLocDic.Find(id);
}

}  // namespace Tessaro

namespace Tessaro {

void LocManager::Announce(const EventArgs_LanguageConfigChangeInfo* info) {
    if (GlobalEventManager* events = GlobalEventManager::Instance())
        events->SetEvent(EVENT_LANGUAGE_CONFIG_CHANGE, info);
}

}  // namespace Tessaro
