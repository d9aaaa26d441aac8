#include "engine/services/device/Device.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

std::mutex g_mutex;
std::optional<std::string> g_override;

}  // namespace

SystemLanguage Device::LanguageFromEnvironment(const EnvReader& env) {
    auto read = [&](const char* name) -> const char* {
        return env ? env(name) : std::getenv(name);
    };
    // LANGUAGE is a priority list ("pt_BR:pt:en"); its first entry that names a language counts.
    if (const char* list = read("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const size_t colon = rest.find(':');
            const auto lang = SystemLanguageFromLocale(rest.substr(0, colon));
            if (lang != SystemLanguage::Unknown) return lang;
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = read(name)) {
            const auto lang = SystemLanguageFromLocale(value);
            if (lang != SystemLanguage::Unknown) return lang;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage Device::GetLanguage() {
    {
        std::lock_guard lock(g_mutex);
        if (g_override) return SystemLanguageFromLocale(*g_override);
    }
    return LanguageFromEnvironment({});
}

void Device::SetLanguageOverride(std::optional<std::string> locale) {
    std::lock_guard lock(g_mutex);
    g_override = std::move(locale);
}

bool Device::ApplyCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] ? argv[i] : "";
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
