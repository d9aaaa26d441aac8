/*
 * Does date arithmetic with the C++20 calendar types and leaves names and the start of the week to
 * the device. Day steps go through sys_days, a plain count of days that carries over month and
 * year ends; month steps keep the day number and can land on a date that does not exist. The two
 * functions for the game's language fall back to English when there is no LocManager.
 */
#include "game/shell/mainpage/DayMath.h"

#include "engine/services/device/Device.h"
#include "game/content/LocManager.h"
#include "game/content/ui/TextLanguage.h"

namespace Tessaro {

using namespace std::chrono;

DayMath::Date DayMath::FirstMonthDay(const Date& date) {
    return Date{date.year(), date.month(), day{1}};
}

DayMath::Date DayMath::LastMonthDay(const Date& date) {
    // Going through the next month needs no table of lengths or leap years: for February 2024, 1
    // March minus one day is the 29th, and December rolls into the next year.
    Date next = FirstMonthDay(date) + months{1};
    return Date{sys_days{next} - days{1}};
}

int DayMath::Weekday(const Date& date) {
    return static_cast<int>(weekday{sys_days{date}}.c_encoding());
}

DayMath::Date DayMath::AddDays(const Date& date, int n) {
    return Date{sys_days{date} + days{n}};
}

DayMath::Date DayMath::AddMonths(const Date& date, int n) {
    Date moved = date + months{n};
    // 31 January plus one month is 31 February, which is not ok() and becomes the 28th or 29th.
    // The clamp is not undone on the way back: one month earlier then gives 28 or 29 January, not
    // the 31st.
    if (!moved.ok())
        moved = Date{moved.year() / moved.month() / last};
    return moved;
}

int DayMath::DaysBetween(const Date& a, const Date& b) {
    return static_cast<int>((sys_days{b} - sys_days{a}).count());
}

std::string DayMath::Format(const std::string& pattern, const Date& date) {
    return engine::Device::FormatDate(pattern, static_cast<int>(date.year()),
                                      static_cast<int>(static_cast<unsigned>(date.month())),
                                      static_cast<int>(static_cast<unsigned>(date.day())));
}

}  // namespace Tessaro

namespace Tessaro {

std::string DayMath::FormatInGameLanguage(const std::string& skeleton, const Date& date) {
    LocManager* loc = LocManager::Instance();
    const std::string tag = TextLanguage::TagOf(loc ? loc->GetLanguage() : KEY_EN);
    return engine::Device::FormatDateSkeleton(
        skeleton, static_cast<int>(date.year()),
        static_cast<int>(static_cast<unsigned>(date.month())),
        static_cast<int>(static_cast<unsigned>(date.day())), tag);
}

int DayMath::FirstWeekdayInGameLanguage() {
    LocManager* loc = LocManager::Instance();
    return engine::Device::FirstDayOfWeek(TextLanguage::TagOf(loc ? loc->GetLanguage() : KEY_EN));
}

}  // namespace Tessaro
