#pragma once
// The debug log: free-text lines, written to stderr and capturable in tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

void Log(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogAt(LogLevel level, std::string_view line);

// While alive, every log line is also recorded here (innermost capture wins
// nothing: all live captures see every line). Set `quiet` to keep lines off stderr.
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void LogAt(LogLevel, std::string_view);
    std::vector<std::string> lines_;
    bool quiet_;
};

}  // namespace eng
