/*
 * Chooses the font file in three stages: the environment's choice if it passes both checks, then
 * one fixed path, then a search of the font folders by name. An empty result means that no font
 * was found.
 */
#include "engine/platform/sdl/font_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

bool IsFile(const fs::path& p) {
    // With an error_code, a missing or unreadable path counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The first file under `root` named `name` (the folders are small).
std::string FindUnder(const fs::path& root, std::string_view name) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return {};
    // An error while walking ends the search of this root, and the caller goes on with the next
    // one.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == name && IsFile(it->path())) return it->path().string();
    }
    return {};
}

}  // namespace

bool LooksLikeFontFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char tag[4] = {};
    // Fails for a file that cannot be opened as well as for one shorter than four bytes.
    if (!in.read(tag, sizeof tag)) return false;
    const std::string_view t(tag, sizeof tag);
    // The explicit length is needed because this tag starts with a zero byte, where a plain
    // literal would end.
    return t == std::string_view("\0\1\0\0", 4) || t == "OTTO" || t == "true" || t == "ttcf";
}

std::string FindTextFont() {
    // A variable that is set but empty counts as unset and gives no warning.
    if (const char* env = std::getenv(kFontEnv); env && *env) {
        if (!IsFile(env)) {
            LogWarning(std::string("text: ") + kFontEnv + "=" + EscapeForLog(env) +
                       " is not a file; using the system font");
        } else if (!LooksLikeFontFile(env)) {
            LogWarning(std::string("text: ") + kFontEnv + "=" + EscapeForLog(env) +
                       " is not a TrueType or OpenType font; using the system font");
        } else {
            return env;
        }
    }
    return FindSystemTextFont();
}

std::string FindSystemTextFont() {
    const fs::path usual = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (IsFile(usual)) return usual.string();

    std::vector<fs::path> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) roots.push_back(fs::path(home) / ".local/share/fonts");
    // Names are the outer loop, so the order of preference beats the order of folders:
    // wqy-zenhei.ttc under HOME wins over NotoSansCJK-Regular.ttc in /usr/share/fonts.
    for (std::string_view name :
         {"wqy-microhei.ttc", "wqy-zenhei.ttc", "NotoSansCJK-Regular.ttc", "DroidSansFallbackFull.ttf"}) {
        for (const fs::path& root : roots) {
            std::string found = FindUnder(root, name);
            if (!found.empty()) return found;
        }
    }
    LogError(std::string("text: no CJK font found (install fonts-wqy-microhei or set ") + kFontEnv +
             "); texts are not drawn");
    return {};
}

}  // namespace eng
