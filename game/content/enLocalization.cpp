/*
 * Maps a language id to its enumerator's spelling through a switch, handing out string literals
 * that the caller may keep and must not free.
 */
#include "game/content/enLocalization.h"

namespace Tessaro {

const char* ToString(enLocalization id) {
    switch (id) {
        case KEY_EN:
            return "KEY_EN";
        case KEY_CN:
            return "KEY_CN";
        case KEY_ZH_TW:
            return "KEY_ZH_TW";
        case KEY_FR:
            return "KEY_FR";
        case KEY_DE:
            return "KEY_DE";
        case KEY_JP:
            return "KEY_JP";
        case KEY_KR:
            return "KEY_KR";
        case KEY_PT:
            return "KEY_PT";
        case KEY_SP:
            return "KEY_SP";
        case KEY_RU:
            return "KEY_RU";
        case KEY_ID:
            return "KEY_ID";
        case KEY_HI:
            return "KEY_HI";
    }
    // Reached by a number cast to the enumeration that has no member, such as 0 or 13.
    return "";
}

}  // namespace Tessaro
