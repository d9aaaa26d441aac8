#pragma once
// The platform log: one line per message, with a level. By default lines go to standard
// error; a sink may take them instead (tests capture them, the diagnostics page keeps some).

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

const char* ToString(LogLevel level);

}  // namespace engine
