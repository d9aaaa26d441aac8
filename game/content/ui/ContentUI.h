#pragma once

namespace Tessaro {

// The foundation's interface (FoundationUI::Install) with the localized parts: registers
// UILocText, keeps the text engine's language with the game's, and labels message boxes in
// the current language. Call once before templates load; again does nothing harmful.
class ContentUI {
public:
    static void Install();
};

}  // namespace Tessaro
