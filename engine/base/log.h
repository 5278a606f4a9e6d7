#pragma once
// The log: lines at four levels, written to stderr and capturable in tests.
// Only warnings and errors reach stderr unless the threshold is lowered
// (`--verbose` sets it to Debug); captures record every line at every level.
// Text that came from a file (names, keys, values) goes through
// `EscapeForLog` first, so a hostile file cannot write control characters
// to the terminal.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

void LogDebug(std::string_view line);
void Log(std::string_view line);  // info
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void LogAt(LogLevel level, std::string_view line);

// The lowest level written to stderr (Warning by default).
void SetLogThreshold(LogLevel level);
LogLevel LogThreshold();

// Printable ASCII and UTF-8 pass; control characters, DEL and bytes that are
// not valid UTF-8 become \n, \t, \r, \\ or \xNN; the result is cut after
// `maxBytes` of input with "…" so one huge name cannot flood the log.
std::string EscapeForLog(std::string_view text, size_t maxBytes = 200);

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
