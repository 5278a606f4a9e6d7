#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void LogAt(LogLevel level, std::string_view line) {
    std::string text = std::string(Prefix(level)) + std::string(line);
    bool quiet = false;
    for (LogCapture* c : Captures()) {
        c->lines_.push_back(text);
        quiet = quiet || c->quiet_;
    }
    if (!quiet) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void Log(std::string_view line) {
    LogAt(LogLevel::Info, line);
}
void LogWarning(std::string_view line) {
    LogAt(LogLevel::Warning, line);
}
void LogError(std::string_view line) {
    LogAt(LogLevel::Error, line);
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& v = Captures();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

size_t LogCapture::Count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

}  // namespace eng
