/*
 * Maps resource paths to files under the loader's asset roots and reads them whole. Read goes
 * through Resolve and then ReadFile, while a caller that already has a file path enters at
 * ReadFile and skips the path check. Failures come back as a reason in the result; nothing is
 * logged here.
 */
#include "game/core/asset_text.h"

#include <system_error>

#include "engine/io/files.h"
#include "engine/res/resource_path.h"
#include "engine/res/resources.h"

// The resource loader's roots are the one place that says where assets live
// (the built-in tree, or --assets), and its path rules the one place that says
// which resource paths are acceptable.

void AssetText::SetRoot(std::filesystem::path root) {
    eng::Res().SetAssetRoot(std::move(root));
}

const std::filesystem::path& AssetText::Root() {
    // Root returns a reference, so the case of no roots needs a path that outlives the call.
    static const std::filesystem::path none;
    const auto& roots = eng::Res().AssetRoots();
    return roots.empty() ? none : roots.front();
}

std::optional<std::filesystem::path> AssetText::Resolve(std::string_view resourcePath, std::string_view extension) {
    if (!eng::IsValidResourcePath(resourcePath)) {
        return std::nullopt;
    }
    std::string name(resourcePath);
    name += extension;
    const auto& roots = eng::Res().AssetRoots();
    for (const std::filesystem::path& root : roots) {
        std::error_code ec;
        // The first root that has the file wins. With the error code, a failed lookup counts as a
        // miss instead of throwing.
        if (std::filesystem::exists(root / name, ec)) return root / name;
    }
    // Without a hit the path under the first root is still returned, so ReadFile is the one to
    // report a missing file.
    return Root() / name;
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
    std::string error;
    std::optional<std::string> text = eng::ReadAllText(file.string(), &error);
    if (!text) {
        return {false, {}, error};
    }
    return {true, std::move(*text), {}};
}
