#pragma once
// The calendar of daily results ("calendar.dat"): one GameDateRecord per day played, under the
// day key year * 10000 + month * 100 + day of the local date.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/serial/OrderedDictionary.h"
#include "game/foundation/data/GameDateRecord.h"

namespace Tessaro {

struct CalendarData {
    static constexpr std::string_view kRecordName = "CalendarData";

    engine::nrbf::OrderedDictionary<std::int32_t, GameDateRecord> m_dates;

    static int DateKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }
    static int DateKey(const std::chrono::year_month_day& date);

    // The stored record of the day, or a new all-zero record that is not stored.
    GameDateRecord GetDateRecord(const std::chrono::year_month_day& date) const;
    void SetDateRecord(const std::chrono::year_month_day& date, const GameDateRecord& record);
    // Adds `score` to the day's entry for `game` and answers the new entry.
    int AddScore(const std::chrono::year_month_day& date, int game, int score);

    template <class V>
    void VisitFields(V& v) {
        v.Field("m_dates", m_dates);
    }

    bool operator==(const CalendarData&) const = default;
};

}  // namespace Tessaro
