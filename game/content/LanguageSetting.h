#pragma once
// The player's language choice, the integer "LanguageType" of the settings store; 0 or absent
// means that the device language is followed.

namespace Tessaro {

class LanguageSetting {
public:
    static int Read();
    // Stores the player's choice (and ends a language given for this run).
    static void Write(int id);
    // A language for this run only (a command-line option): read instead of the stored choice,
    // never written to the store. 0 ends it.
    static void SetForThisRun(int id);
};

}  // namespace Tessaro
