/*
 * Delivers log lines to captures and to stderr, and makes raw text printable. The level functions
 * all pass through LogAt, which adds a prefix, stores the line in each registered LogCapture and
 * then decides whether to print it. Captures are listed by address from construction to
 * destruction. The list and the threshold are shared state without a lock.
 */
#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
// Built on first use, so logging also works while other static objects are being constructed.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
LogLevel& Threshold() {
    static LogLevel threshold = LogLevel::Warning;
    return threshold;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void LogAt(LogLevel level, std::string_view line) {
    std::string text = std::string(Prefix(level)) + std::string(line);
    bool quiet = false;
    // Captures receive lines below the threshold too, and a single quiet one is enough to keep a
    // line off stderr.
    for (LogCapture* c : Captures()) {
        c->lines_.push_back(text);
        quiet = quiet || c->quiet_;
    }
    if (!quiet && level >= Threshold()) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

void SetLogThreshold(LogLevel level) {
    Threshold() = level;
}
LogLevel LogThreshold() {
    return Threshold();
}

void LogDebug(std::string_view line) {
    LogAt(LogLevel::Debug, line);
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

namespace {
// Length of the valid UTF-8 sequence starting at text[i], or 0.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t n = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF, so
    // none of them counts as a start.
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4;
    else
        return 0;
    if (i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        // Continuation bytes have the bit form 10xxxxxx, that is 0x80 to 0xBF.
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    }
    return n;
}
}  // namespace

std::string EscapeForLog(std::string_view text, size_t maxBytes) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    // The limit counts input bytes; the result can be longer, since one byte may become four
    // characters.
    const size_t end = std::min(text.size(), maxBytes);
    size_t i = 0;
    while (i < end) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += static_cast<char>(b);
            ++i;
        } else if (b == '\\') {
            // Doubled, so that a backslash in the text cannot be mistaken for an escape written
            // here.
            out += "\\\\";
            ++i;
        } else if (b == '\n') {
            out += "\\n";
            ++i;
        } else if (b == '\t') {
            out += "\\t";
            ++i;
        } else if (b == '\r') {
            out += "\\r";
            ++i;
        } else if (const size_t n = b >= 0x80 ? Utf8SequenceLength(text, i) : 0; n > 0) {
            // Copied whole even when it crosses the limit, so the output never ends in half a
            // character.
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Other control bytes and invalid UTF-8 end up here: 0x1B is written as \x1b.
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
            ++i;
        }
    }
    if (end < text.size()) out += "\u2026";
    return out;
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
