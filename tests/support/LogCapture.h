#pragma once
// Collects log lines for the lifetime of the object, so a test can check what was logged.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        previous_ = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view text) {
                lines_.push_back({level, std::string(text)});
            });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    // Number of lines whose text equals `text` exactly.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines_) n += l.text == text ? 1 : 0;
        return n;
    }
    // Whether some line contains `part`.
    bool Contains(const std::string& part) const {
        for (const auto& l : lines_)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    void Clear() { lines_.clear(); }

private:
    engine::Log::Sink previous_;
    std::vector<Line> lines_;
};

}  // namespace testing_support
