#include "game/core/asset_text.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "assets";
    return root;
}

bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') {
        return false;
    }
    if (path.size() >= 2 && path[1] == ':') {  // a drive letter
        return false;
    }
    if (path.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}
}  // namespace

void AssetText::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& AssetText::Root() { return RootPath(); }

std::optional<std::filesystem::path> AssetText::Resolve(std::string_view resourcePath,
                                                        std::string_view extension) {
    if (!IsSafeResourcePath(resourcePath)) {
        return std::nullopt;
    }
    std::string name(resourcePath);
    name += extension;
    return RootPath() / name;
}

AssetTextResult AssetText::Read(std::string_view resourcePath, std::string_view extension) {
    std::optional<std::filesystem::path> file = Resolve(resourcePath, extension);
    if (!file) {
        return {false, {}, "not a valid resource path"};
    }
    return ReadFile(*file);
}

AssetTextResult AssetText::ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return {false, {}, "file not found"};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {false, {}, "file cannot be opened"};
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return {false, {}, "file cannot be read"};
    }
    return {true, std::move(text), {}};
}
