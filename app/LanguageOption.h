#pragma once

#include <string>

namespace Tessaro {

// A language asked for at start (the command line's --lang, a page's ?lang=), for this run
// only: the stored choice is left as it is. An id 1..12 picks that language; Hindi in any
// spelling ("hi", "hi_IN", "hi-IN") picks Hindi, which no device language maps to; any other
// locale name ("ru", "zh_TW", "pt-BR") stands in for the device's. Empty does nothing.
void ApplyLanguageOption(const std::string& lang);

}  // namespace Tessaro
