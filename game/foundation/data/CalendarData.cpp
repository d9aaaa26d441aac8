/*
 * Stores and finds day records under a numeric day key. AddScore works on a copy of the day's
 * record and stores it back through the same two accessors.
 */
#include "game/foundation/data/CalendarData.h"

namespace Tessaro {

// 7 March 2024 gives 2024 * 10000 + 3 * 100 + 7 = 20240307.
int CalendarData::DateKey(const std::chrono::year_month_day& date) {
    return DateKey(static_cast<int>(date.year()),
                   static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())));
}

GameDateRecord CalendarData::GetDateRecord(const std::chrono::year_month_day& date) const {
    const GameDateRecord* r = m_dates.Get(DateKey(date));
    return r ? *r : GameDateRecord{};
}

void CalendarData::SetDateRecord(const std::chrono::year_month_day& date,
                                 const GameDateRecord& record) {
    m_dates.Set(DateKey(date), record);
}

int CalendarData::AddScore(const std::chrono::year_month_day& date, int game, int score) {
    GameDateRecord r = GetDateRecord(date);
    r.SetGameScore(game, r.GetGameScore(game) + score);
    SetDateRecord(date, r);
    // Read back from the record instead of summed here, so a game outside the record's range
    // answers 0.
    return r.GetGameScore(game);
}

}  // namespace Tessaro
