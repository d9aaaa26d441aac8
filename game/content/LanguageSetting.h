#pragma once
// The player's language choice, the integer "LanguageType" of the settings store; 0 or absent
// means that the device language is followed.

namespace Tessaro {

class LanguageSetting {
public:
    static int Read();
    static void Write(int id);
};

}  // namespace Tessaro
