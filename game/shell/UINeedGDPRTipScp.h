#pragma once
// The consent reminder ("UIPrefab/UINeedGDPRPage"): a small page shown while not all three
// privacy clauses are accepted; a tap on it brings the consent pages back. Made once on first
// use and kept; closing hides it.

#include "game/foundation/core/QelSingleton.h"

namespace Tessaro {

class UINeedGDPRTipScp : public QelSingleton<UINeedGDPRTipScp> {
public:
    static constexpr const char* kPrefab = "UIPrefab/UINeedGDPRPage";

    // Nothing when all three clauses are accepted; else makes the reminder if needed and shows it.
    static void Open();
    // Hides the reminder if it exists, then opens the consent pages.
    static void Close();
    static bool IsShowing();
    // Hides the reminder without opening the consent pages (while a game is played, where it
    // would cover the game's buttons).
    static void Hide();
    void OnTapClick();

    static void RegisterComponent();
};

}  // namespace Tessaro
