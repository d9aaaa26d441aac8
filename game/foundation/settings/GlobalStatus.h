#pragma once
// Process-wide status shared by every page for the life of the process. The object that
// carries it sits in each screen's scene (a singleton component); the values are class-wide.

#include <chrono>

#include "game/foundation/core/Singleton.h"

namespace Tessaro {

class GlobalStatus : public Singleton<GlobalStatus> {
public:
    // Makes "GlobalStatus" known to scenes and templates.
    static void RegisterComponent();

    // The local calendar day at this moment, moved by m_dayShift.
    static std::chrono::year_month_day Today();
    // Days added to the clock's date: tests live through later days with it. 0 in the game.
    static inline int m_dayShift = 0;

    // The welcome screen of the main page has been shown in this process.
    static inline bool m_splashShowed = false;
    // The calendar day against which the next finished game is recorded: today when the
    // process starts; the main page and the calendar's day dialog set it.
    static inline std::chrono::year_month_day m_playDate = Today();
    // The next game is the board of the day of m_playDate (its challenge) instead of the next
    // level: set by the calendar's day dialog, cleared when a game is chosen from the main page
    // and by the game once the challenge is over.
    static inline bool m_playChallenge = false;
    // The start-up sequence has run in this process.
    static inline bool m_inited = false;

    // The start-up sequence: settings, content, tables and player data are loaded, analytics
    // reported and advertisements enabled, once per process. It sits above this library, with
    // the managers it starts: defined in game/shell (tessaro_shell).
    static void Init();
    // What runs when the global status object is set up; the shell installs Init here.
    static inline void (*s_onSetUp)() = nullptr;

protected:
    void OnAwake() override {
        if (s_onSetUp) s_onSetUp();
    }
};

}  // namespace Tessaro
