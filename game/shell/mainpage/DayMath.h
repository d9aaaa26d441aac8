#pragma once
// Calendar arithmetic on local dates for the calendar pages.

#include <chrono>
#include <string>

namespace Tessaro {

class DayMath {
public:
    using Date = std::chrono::year_month_day;

    // Day 1 of the date's month.
    static Date FirstMonthDay(const Date& date);
    // The first day of the next month, minus one day.
    static Date LastMonthDay(const Date& date);
    // Sunday 0 ... Saturday 6.
    static int Weekday(const Date& date);
    // The first day of the week (Sunday 0 ... Saturday 6) where the game's chosen language is
    // spoken, as ICU's calendar data has it (Monday in German, Sunday in English).
    static int FirstWeekdayInGameLanguage();
    // The column (0 ... 6) of a weekday in a week starting on `firstWeekday`.
    static int Column(int weekday, int firstWeekday) {
        return ((weekday - firstWeekday) % 7 + 7) % 7;
    }
    static Date AddDays(const Date& date, int days);
    // The same day `months` calendar months later (earlier when negative), clamped to the
    // length of the month it lands in.
    static Date AddMonths(const Date& date, int months);
    // Whole days from a to b (negative when b is earlier).
    static int DaysBetween(const Date& a, const Date& b);
    // The date written with an ICU pattern ("MMMM" the month's full name, "MMMM dd" with a
    // two-digit day) in the device's language.
    static std::string Format(const std::string& pattern, const Date& date);
    // A date in the game's chosen language, written with that language's own pattern for an
    // ICU skeleton ("MMMMd": month and day; "LLLL": the month's stand-alone name).
    static std::string FormatInGameLanguage(const std::string& skeleton, const Date& date);
};

}  // namespace Tessaro
