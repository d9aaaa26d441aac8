/*
 * Answers questions about the machine from environment variables, system files and uname, and
 * keeps one piece of state, the language override. The override is guarded by a mutex and paired
 * with an atomic change counter that can be polled without the lock. GetLanguage and LocaleName
 * both look at the override first and then search the environment in the same order, one returning
 * the language and the other the locale name.
 */
#include "engine/services/device/Device.h"

#include <atomic>
#include <sys/utsname.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

std::mutex g_mutex;
std::atomic<std::uint64_t> g_languageChanges{0};
std::optional<std::string> g_override;

// The first locale name of the usual variables that names a language, as written.
std::string FirstLocale(const Device::EnvReader& env) {
    auto read = [&](const char* name) -> const char* {
        return env ? env(name) : std::getenv(name);
    };
    if (const char* list = read("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const std::string_view item = rest.substr(0, colon);
            if (SystemLanguageFromLocale(item) != SystemLanguage::Unknown)
                return std::string(item);
            // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would drop nothing and
            // an unusable last entry would be examined forever.
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = read(name))
            if (SystemLanguageFromLocale(value) != SystemLanguage::Unknown)
                return value;
    }
    return "";
}

// A file that cannot be opened gives an empty string, which callers treat as not known.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

}  // namespace

SystemLanguage Device::LanguageFromEnvironment(const EnvReader& env) {
    auto read = [&](const char* name) -> const char* {
        return env ? env(name) : std::getenv(name);
    };
    // LANGUAGE is a priority list ("pt_BR:pt:en"); its first entry that names a language counts.
    if (const char* list = read("LANGUAGE")) {
        std::string_view rest(list);
        // With "pt_BR:pt:en" the first colon is at 5, so "pt_BR" is tried first; if it names no
        // language, `rest` becomes "pt:en" and the next round tries "pt".
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const auto lang = SystemLanguageFromLocale(rest.substr(0, colon));
            if (lang != SystemLanguage::Unknown)
                return lang;
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = read(name)) {
            const auto lang = SystemLanguageFromLocale(value);
            if (lang != SystemLanguage::Unknown)
                return lang;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Device::GetLanguage() {
    {
        std::lock_guard lock(g_mutex);
        // A set override is final: if it names no language the answer is Unknown, and the
        // environment is not consulted.
        if (g_override)
            return SystemLanguageFromLocale(*g_override);
    }
    return LanguageFromEnvironment({});
}

void Device::SetLanguageOverride(std::optional<std::string> locale) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(locale);
    // Counts every call, even one that sets the same locale again. Relaxed order is enough for a
    // plain counter, since the override itself is read under the mutex.
    g_languageChanges.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Device::LanguageChangeCount() {
    return g_languageChanges.load(std::memory_order_relaxed);
}

std::string Device::LocaleName() {
    std::string locale;
    {
        std::lock_guard lock(g_mutex);
        if (g_override)
            locale = *g_override;
    }
    // Unlike in GetLanguage, an empty override falls through to the environment here.
    if (locale.empty())
        locale = FirstLocale({});
    // Cuts at whichever mark comes first: "pt_BR.UTF-8" and "pt_BR@euro" both become "pt_BR".
    // Without a mark the whole name stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    return locale.empty() ? "en_US" : locale;
}

std::string Device::OperatingSystem() {
    std::string pretty;
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0)
            continue;
        // "PRETTY_NAME=" is 12 characters long. The size check below keeps a lone quote from
        // counting as both the opening and the closing one.
        pretty = line.substr(12);
        if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"')
            pretty = pretty.substr(1, pretty.size() - 2);
        break;
    }
    utsname un{};
    std::string kernel;
    if (uname(&un) == 0)
        kernel = std::string(un.sysname) + " " + un.release;
    // Either part may be missing: the kernel alone, the distribution name alone, or both joined by
    // "; ", with "Linux" when neither is known.
    if (pretty.empty())
        return kernel.empty() ? "Linux" : kernel;
    return kernel.empty() ? pretty : pretty + "; " + kernel;
}

std::string Device::Model() {
    const std::string vendor = ReadFirstLine("/sys/class/dmi/id/sys_vendor");
    const std::string product = ReadFirstLine("/sys/class/dmi/id/product_name");
    std::string model = vendor;
    // The space goes in only when a vendor was read, so a product on its own has no leading blank.
    if (!product.empty())
        model += (model.empty() ? "" : " ") + product;
    return model.empty() ? "PC" : model;
}

bool Device::ApplyCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
        // The first usable option wins and the scan stops. A bare "--lang" as the last argument
        // has no value, so it is passed over and the override stays as it was.
        if (arg == "--lang" && i + 1 < argc) {
            SetLanguageOverride(std::string(argv[i + 1]));
            return true;
        }
        if (arg.substr(0, 7) == "--lang=") {
            SetLanguageOverride(std::string(arg.substr(7)));
            return true;
        }
    }
    return false;
}

}  // namespace engine
