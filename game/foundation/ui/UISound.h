#pragma once

namespace Tessaro {

// The click every button plays before it acts (the sound player, when one exists).
class UISound {
public:
    static void Click();
};

}  // namespace Tessaro
