#pragma once
// The font every text is drawn with: one that has the Chinese characters of
// the game's texts.
#include <string>

namespace eng {

// Names a font file to use instead (TrueType or a TrueType collection).
inline constexpr const char* kFontEnv = "M3_FONT";

// $M3_FONT when it names a font file; else (with a warning when M3_FONT
// names something else) the system font below.
std::string FindTextFont();
// WenQuanYi Micro Hei from Debian's fonts-wqy-microhei (or another CJK font)
// found under the system's font folders. Empty, with a log line, when there
// is none.
std::string FindSystemTextFont();
// The file starts as a TrueType, OpenType or TrueType collection file does.
bool LooksLikeFontFile(const std::string& file);

}  // namespace eng
