#pragma once
// Facts about the device the game runs on. The language comes from the process's locale
// settings, read anew on every call, unless an override is set (the command line's --lang, or
// a test).

#include <functional>
#include <optional>
#include <string>

#include "engine/services/device/SystemLanguage.h"

namespace engine {

class Device {
public:
    // Looks up one environment variable; answers null when it is not set.
    using EnvReader = std::function<const char*(const char*)>;

    // The device language: the override if one is set, else the first of LANGUAGE (its first
    // usable entry), LC_ALL, LC_MESSAGES and LANG that names a language.
    static SystemLanguage GetLanguage();

    // The same rule over any environment (the process's own when `env` is empty).
    static SystemLanguage LanguageFromEnvironment(const EnvReader& env);

    // Replaces the locale that the language is read from; std::nullopt goes back to the
    // environment. Takes a locale name such as "pt_BR" or "hi".
    static void SetLanguageOverride(std::optional<std::string> locale);

    // Takes "--lang LOCALE" or "--lang=LOCALE" from a command line as the override.
    // Answers whether the option was there.
    static bool ApplyCommandLine(int argc, const char* const* argv);
};

}  // namespace engine
