/*
 * Turns the command line into a filled AppOptions, or into nullopt plus an error text. Parse walks
 * the arguments once from left to right: an option that takes a value also consumes the next
 * argument, checks it and stores it over the default. The first bad argument ends the walk, so a
 * caller gets a complete set of options or nothing. When an option is repeated, the last one wins.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace Tessaro {

namespace {

// Succeeds only if the number spans the whole text. from_chars skips no spaces and takes no plus
// sign, so "720" passes while "720px", " 720" and an empty text fail. On "720px" out already holds
// 720, so callers must go by the result.
bool ParseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first separator: "720x1280" gives 720 and 1280, while "1x2x3" fails because "2x3"
// is not a whole integer. The first number may be stored even when the second fails; Parse then
// drops the whole object.
bool ParsePair(std::string_view s, char sep, int& a, int& b) {
    auto at = s.find(sep);
    if (at == std::string_view::npos)
        return false;
    return ParseInt(s.substr(0, at), a) && ParseInt(s.substr(at + 1), b);
}

}  // namespace

const char* AppOptions::Usage() {
    return "usage: tessaro [--size WxH] [--safe-area T,B] [--lang ID] [--data DIR] [--scene NAME]\n"
           "       tessaro --screenshot OUT.png --scene NAME [--after SECONDS] [--size WxH] "
           "[--lang ID] [--data DIR]\n";
}

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--lang --help" sets the language to "--help".
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--size") {
            if (!value(v))
                return std::nullopt;
            if (!ParsePair(v, 'x', o.width, o.height) || o.width < 64 || o.height < 64 ||
                o.width > 8192 || o.height > 8192) {
                error = "--size wants WxH between 64 and 8192, not " + std::string(v);
                return std::nullopt;
            }
        } else if (arg == "--safe-area") {
            if (!value(v))
                return std::nullopt;
            if (!ParsePair(v, ',', o.safeTop, o.safeBottom) || o.safeTop < 0 || o.safeBottom < 0 ||
                o.safeTop > 1000 || o.safeBottom > 1000) {
                error =
                    "--safe-area wants TOP,BOTTOM insets between 0 and 1000, not " + std::string(v);
                return std::nullopt;
            }
        } else if (arg == "--lang") {
            if (!value(v))
                return std::nullopt;
            o.lang = v;
        } else if (arg == "--data") {
            if (!value(v))
                return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--scene") {
            if (!value(v))
                return std::nullopt;
            // Separators and ".." are refused so that the name cannot carry a path: "Main" passes,
            // "../Main" does not.
            if (v.empty() || v.find('/') != std::string_view::npos ||
                v.find('\\') != std::string_view::npos || v.find("..") != std::string_view::npos) {
                error = "--scene wants a scene name such as Main, not " + std::string(v);
                return std::nullopt;
            }
            o.scene = v;
        } else if (arg == "--screenshot") {
            if (!value(v))
                return std::nullopt;
            o.screenshot = v;
        } else if (arg == "--after") {
            if (!value(v))
                return std::nullopt;
            char* end = nullptr;
            std::string s(v);
            double d = std::strtod(s.c_str(), &end);
            // The end check rejects trailing text such as "2s". Writing the lower bound as a
            // negated >= also rejects "nan", which strtod accepts and which compares false with
            // everything.
            if (end != s.c_str() + s.size() || !(d >= 0.0) || d > 3600.0) {
                error = "--after wants seconds between 0 and 3600, not " + s;
                return std::nullopt;
            }
            o.after = d;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace Tessaro
