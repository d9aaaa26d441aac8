#include "game/content/LanguageSetting.h"

namespace Tessaro {
namespace {
int g_languageType = 0;
}

int LanguageSetting::Read() {
    return g_languageType;
}
void LanguageSetting::Write(int id) {
    g_languageType = id;
}

}  // namespace Tessaro
