#pragma once
// Texts of the shell's pages in the player's language.

#include <string>

#include "game/content/enLanguage.h"

namespace Tessaro {

struct ShellText {
    // The text of `key` in the current language; "" when it has none.
    static std::string T(int key);
    // The same with every backslash-n pair turned into a line break.
    static std::string Lines(int key);
};

}  // namespace Tessaro
