// Dates, numbers and the week in a locale's words, with ICU (the desktop build).
#include "engine/services/device/Device.h"

#include <memory>

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucal.h>
#include <unicode/unistr.h>

namespace engine {

// Formats with an ICU pattern and gives an empty string as soon as an ICU step fails. An empty
// locale means LocaleName().
std::string Device::FormatDate(const std::string& pattern, int year, int month, int day,
                               const std::string& locale) {
    const std::string name = locale.empty() ? LocaleName() : locale;
    const icu::Locale loc = icu::Locale::createCanonical(name.c_str());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), loc, status);
    if (U_FAILURE(status))
        return "";
    // Noon UTC on that day, shown in UTC, so that no time zone moves the date.
    UCalendar* cal = ucal_open(u"UTC", -1, "en_US", UCAL_GREGORIAN, &status);
    if (U_FAILURE(status))
        return "";
    // ucal_open starts at the current time; without the clear, the milliseconds of now would stay,
    // since ucal_setDateTime sets fields only down to seconds.
    ucal_clear(cal);
    // ICU counts months from 0, so September, 9 here, goes in as 8.
    ucal_setDateTime(cal, year, month - 1, day, 12, 0, 0, &status);
    const UDate when = ucal_getMillis(cal, &status);
    ucal_close(cal);
    if (U_FAILURE(status))
        return "";
    // The formatter starts with the process's default zone; at UTC+13, noon UTC would already read
    // as the next day.
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format.format(when, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Lets ICU choose the locale's field order and separators for the skeleton, then formats through
// FormatDate. Without a generator or a pattern, the skeleton itself serves as the pattern.
std::string Device::FormatDateSkeleton(const std::string& skeleton, int year, int month, int day,
                                      const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(locale.c_str(), status);
    if (U_FAILURE(status) || loc.isBogus()) {
        // ICU calls do nothing when handed a failed status, so it is cleared before the generator
        // uses it.
        status = U_ZERO_ERROR;
        loc = icu::Locale::createCanonical(locale.c_str());
    }
    std::unique_ptr<icu::DateTimePatternGenerator> gen(
        icu::DateTimePatternGenerator::createInstance(loc, status));
    if (U_FAILURE(status) || !gen)
        return FormatDate(skeleton, year, month, day, locale);
    icu::UnicodeString pattern = gen->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    if (U_FAILURE(status))
        return FormatDate(skeleton, year, month, day, locale);
    std::string p;
    pattern.toUTF8String(p);
    return FormatDate(p, year, month, day, loc.getName());
}

// Gives 0 for Sunday through 6 for Saturday, and 0 too when ICU has no usable answer.
int Device::FirstDayOfWeek(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(locale.c_str(), status);
    if (U_FAILURE(status) || loc.isBogus()) {
        status = U_ZERO_ERROR;
        loc = icu::Locale::createCanonical(locale.c_str());
    }
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(loc, status));
    if (U_FAILURE(status) || !calendar)
        return 0;
    UCalendarDaysOfWeek first = calendar->getFirstDayOfWeek(status);
    if (U_FAILURE(status) || first < UCAL_SUNDAY || first > UCAL_SATURDAY)
        return 0;
    // UCAL_SUNDAY is 1, so Monday, 2, becomes 1.
    return static_cast<int>(first) - static_cast<int>(UCAL_SUNDAY);
}

namespace {

// Reads the name as a BCP 47 tag first, and as an ICU or POSIX name when that is refused.
icu::Locale LocaleOf(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(locale.c_str(), status);
    if (U_FAILURE(status) || loc.isBogus())
        loc = icu::Locale::createCanonical(locale.c_str());
    return loc;
}

// Takes ownership of format, also on failure, and checks the status of the create call that made
// it. The fallback stands in for a failed formatter or an empty text.
std::string FormatWith(icu::NumberFormat* format, double value, UErrorCode status,
                       const std::string& fallback) {
    std::unique_ptr<icu::NumberFormat> owned(format);
    if (U_FAILURE(status) || !owned)
        return fallback;
    icu::UnicodeString text;
    owned->format(value, text);
    std::string out;
    text.toUTF8String(out);
    return out.empty() ? fallback : out;
}

}  // namespace

std::string Device::FormatNumber(long long value, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::NumberFormat* format = icu::NumberFormat::createInstance(LocaleOf(locale), status);
    return FormatWith(format, static_cast<double>(value), status, std::to_string(value));
}

std::string Device::FormatPercent(int percent, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    icu::NumberFormat* format = icu::NumberFormat::createPercentInstance(LocaleOf(locale), status);
    // The percent style multiplies by 100, so 45 goes in as 0.45; dividing by an integer 100 would
    // give 0.
    return FormatWith(format, percent / 100.0, status, std::to_string(percent) + "%");
}


}  // namespace engine
