// Dates and numbers in a locale's words in the browser build: the browser's (or node's) Intl
// formatters, which follow the same locale data as ICU's, so the page need not carry ICU's
// formatting code and locale data. A pattern's fields are formatted one by one and its literals kept; a
// skeleton becomes the formatter's options, and the formatter picks the locale's own pattern.
#include "engine/services/device/Device.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

// Returns a malloc'd UTF-8 string (empty when the formatter refuses the locale or the date).
EM_JS(char*, tessaro_js_format_date,
      (const char* pattern, int year, int month, int day, const char* locale, int skeleton), {
    var text = '';
    try {
        var tag = UTF8ToString(locale).split(/[.@]/)[0].replace(/_/g, '-') || 'en-US';
        try {
            Intl.DateTimeFormat.supportedLocalesOf([tag]);
        } catch (e) {
            tag = 'en-US';
        }
        var date = new Date(Date.UTC(year, month - 1, day, 12, 0, 0));
        var p = UTF8ToString(pattern);
        // the options of one field: letter and count as in ICU patterns
        var option = function(letter, n) {
            var text4 = n >= 5 ? 'narrow' : n === 4 ? 'long' : 'short';
            if (letter === 'y') return { year: n === 2 ? '2-digit' : 'numeric' };
            if (letter === 'M' || letter === 'L')
                return { month: n === 1 ? 'numeric' : n === 2 ? '2-digit' : text4 };
            if (letter === 'd') return { day: n === 2 ? '2-digit' : 'numeric' };
            if (letter === 'E') return { weekday: n <= 3 ? 'short' : text4 };
            return null;
        };
        var fields = [];
        var i = 0;
        while (i < p.length) {
            var c = p.charAt(i);
            if (c === "'") {
                var end = p.indexOf("'", i + 1);
                if (end < 0) end = p.length;
                fields.push({ literal: end === i + 1 ? "'" : p.slice(i + 1, end) });
                i = end + 1;
            } else if (/[A-Za-z]/.test(c)) {
                var j = i;
                while (j < p.length && p.charAt(j) === c) j++;
                fields.push({ letter: c, count: j - i });
                i = j;
            } else {
                fields.push({ literal: c });
                i++;
            }
        }
        if (skeleton) {
            var opts = { timeZone: 'UTC' };
            fields.forEach(function(f) {
                var o = f.letter ? option(f.letter, f.count) : null;
                if (o) Object.assign(opts, o);
            });
            text = new Intl.DateTimeFormat(tag, opts).format(date);
        } else {
            fields.forEach(function(f) {
                if (!f.letter) {
                    text += f.literal;
                    return;
                }
                var o = option(f.letter, f.count);
                if (!o) return;
                var type = Object.keys(o)[0];
                o.timeZone = 'UTC';
                var pick = function(opts) {
                    var parts = new Intl.DateTimeFormat(tag, opts).formatToParts(date);
                    var v = '';
                    for (var k = 0; k < parts.length; k++)
                        if (parts[k].type === type) v += parts[k].value;
                    return v;
                };
                if ((f.letter === 'M' || f.letter === 'L') && f.count >= 3) {
                    // a month's name stands alone as the formatter writes it ("сентябрь",
                    // "9月", "九月"); beside a day (M) it takes the form it has there
                    // ("2 сентября") when the language writes it as a word there
                    var alone = new Intl.DateTimeFormat(tag, o).format(date);
                    var inDate = f.letter === 'M' ? pick(Object.assign({ day: 'numeric' }, o)) : '';
                    text += inDate && !/^[0-9]+$/.test(inDate) ? inDate : alone;
                } else {
                    text += pick(o);
                }
            });
        }
    } catch (e) {
        text = '';
    }
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// A number through Intl.NumberFormat (percent: a share of 1); empty when it refuses.
EM_JS(char*, tessaro_js_format_number, (double value, const char* locale, int percent), {
    var text = '';
    try {
        var tag = UTF8ToString(locale).split(/[.@]/)[0].replace(/_/g, '-') || 'en-US';
        try {
            Intl.NumberFormat.supportedLocalesOf([tag]);
        } catch (e) {
            tag = 'en-US';
        }
        text = new Intl.NumberFormat(tag, percent ? { style: 'percent' } : {}).format(value);
    } catch (e) {
        text = '';
    }
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

std::string Number(double value, const std::string& locale, bool percent,
                   const std::string& fallback) {
    char* raw = tessaro_js_format_number(value, locale.c_str(), percent ? 1 : 0);
    std::string out = raw ? raw : "";
    std::free(raw);
    return out.empty() ? fallback : out;
}

std::string Format(const std::string& pattern, int year, int month, int day,
                   const std::string& locale, bool skeleton) {
    char* raw = tessaro_js_format_date(pattern.c_str(), year, month, day, locale.c_str(),
                                       skeleton ? 1 : 0);
    std::string out = raw ? raw : "";
    std::free(raw);
    return out;
}

}  // namespace

std::string Device::FormatDate(const std::string& pattern, int year, int month, int day,
                               const std::string& locale) {
    return Format(pattern, year, month, day, locale.empty() ? LocaleName() : locale, false);
}

std::string Device::FormatDateSkeleton(const std::string& skeleton, int year, int month, int day,
                                       const std::string& locale) {
    return Format(skeleton, year, month, day, locale, true);
}

// The first day of the locale's week, 0 = Sunday (Intl: 1 = Monday ... 7 = Sunday); Sunday when
// the browser does not say.
EM_JS(int, tessaro_js_first_day_of_week, (const char* locale), {
    try {
        var tag = UTF8ToString(locale).split(/[.@]/)[0].replace(/_/g, '-') || 'en-US';
        var loc = new Intl.Locale(tag);
        var info = typeof loc.getWeekInfo === 'function' ? loc.getWeekInfo() : loc.weekInfo;
        var first = info && info.firstDay;
        return first >= 1 && first <= 7 ? first % 7 : 0;
    } catch (e) {
        return 0;
    }
});

int Device::FirstDayOfWeek(const std::string& locale) {
    return tessaro_js_first_day_of_week(locale.c_str());
}

std::string Device::FormatNumber(long long value, const std::string& locale) {
    return Number(static_cast<double>(value), locale, false, std::to_string(value));
}

std::string Device::FormatPercent(int percent, const std::string& locale) {
    return Number(percent / 100.0, locale, true, std::to_string(percent) + "%");
}

}  // namespace engine
