#pragma once
// A logger for tests: keeps every line with its level.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "base/ILogger.h"

namespace cv::test {

class CapturingLogger : public ILogger {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
        // Written as a line that stays on the device.
        bool Local = false;
    };

    void Write(LogLevel level, std::string_view message, const std::exception* error) override {
        std::lock_guard lock(_mutex);
        std::string text(message);
        if (error) text += std::string(" ") + error->what();
        _lines.push_back({level, std::move(text)});
    }

    void WriteLocal(LogLevel level, std::string_view message) override {
        std::lock_guard lock(_mutex);
        _lines.push_back({level, std::string(message), true});
    }

    std::vector<Line> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    std::vector<std::string> Texts(LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& line : Lines())
            if (line.Level == level) out.push_back(line.Text);
        return out;
    }
    // Whether some line at that level contains the text.
    bool Contains(LogLevel level, std::string_view part) const {
        auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const Line& l) { return l.Level == level && l.Text.find(part) != std::string::npos; });
    }
    // Whether some line written to stay on the device, at that level, contains the text.
    bool ContainsLocal(LogLevel level, std::string_view part) const {
        auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
            return l.Local && l.Level == level && l.Text.find(part) != std::string::npos;
        });
    }
    bool ContainsAny(std::string_view part) const {
        auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.Text.find(part) != std::string::npos; });
    }
    // The index of the first line that contains the text; -1 when none does.
    int IndexOf(std::string_view part) const {
        const auto lines = Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].Text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // Every line, one after the other: the log for a failure's message.
    std::string AllText() const {
        std::string all;
        for (const auto& line : Lines()) all += line.Text + "\n";
        return all;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

}  // namespace cv::test
