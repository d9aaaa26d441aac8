#pragma once
// Language ids: the mID of the rows of the "Localization" table.

namespace Tessaro {

enum enLocalization : int {
    KEY_EN = 1,     // English, the fallback
    KEY_CN = 2,     // simplified Chinese
    KEY_ZH_TW = 3,  // traditional Chinese
    KEY_FR = 4,
    KEY_DE = 5,
    KEY_JP = 6,
    KEY_KR = 7,
    KEY_PT = 8,
    KEY_SP = 9,  // Spanish
    KEY_RU = 10,
    KEY_ID = 11,  // Indonesian
    KEY_HI = 12,  // Hindi
};

// The member name ("KEY_ZH_TW"), or "" for an id the enumeration does not name.
const char* ToString(enLocalization id);

}  // namespace Tessaro
