/*
 * Makes scene JSON files loadable by name. RegisterSceneFiles gathers names from the asset roots
 * and hands each to RegisterSceneFile, which checks the name and looks for the file before
 * registering a callback with Scenes. The document is read only when that callback runs
 * BuildSceneFile, so a file with bad contents still registers and fails on loading.
 */
#include "engine/prefab/scene_files.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "engine/base/log.h"
#include "engine/prefab/prefab_spec.h"
#include "engine/res/resources.h"
#include "engine/scene/scenes.h"

namespace eng {
namespace {

constexpr std::string_view kSceneFolder = "Scenes/";
constexpr std::string_view kSceneSuffix = ".scene.json";

// The JSON resource path of a scene: "Scenes/game.scene" is looked up as "Scenes/game.scene.json".
std::string ResourceOf(std::string_view name) {
    return std::string(kSceneFolder) + std::string(name) + ".scene";
}
std::string SourceOf(std::string_view name) {
    return std::string(kSceneFolder) + std::string(name);
}

// A slash is refused so that scenes stay directly in the folder, which is also as deep as
// RegisterSceneFiles looks.
bool IsUsableName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && IsValidResourcePath(ResourceOf(name));
}

}  // namespace

bool BuildSceneFile(std::string_view name) {
    const std::string source = SourceOf(name);
    std::shared_ptr<const OrderedJsonAsset> doc = Res().LoadOrderedJson(ResourceOf(name));
    if (!doc) {
        LogError(source + ": the scene file does not load; the scene stays empty");
        return false;
    }
    PrefabError error;
    std::unique_ptr<prefab_detail::TreeSpec> tree = prefab_detail::TreeSpec::ReadScene(doc->root, source, error);
    if (!tree) {
        LogError(error.Text() + " (the scene stays empty)");
        return false;
    }
    tree->Build(nullptr);
    return true;
}

bool RegisterSceneFile(std::string_view name) {
    if (!IsUsableName(name)) {
        LogError("scene files: \"" + std::string(name) + "\" is not a usable scene name");
        return false;
    }
    if (!Res().Find(ResourceKind::Json, ResourceOf(name))) {
        LogError("scene files: no file " + SourceOf(name) + std::string(kSceneSuffix) + " under the asset root");
        return false;
    }
    // The callback owns a copy of the name, since the view may be gone when the scene loads. The
    // result is ignored because BuildSceneFile has logged any failure.
    Scenes::Register(std::string(name), [scene = std::string(name)](Scene&) { BuildSceneFile(scene); });
    return true;
}

int RegisterSceneFiles() {
    // A name found under two roots is registered once, and the order does not depend on the
    // directory listing.
    std::set<std::string> names;
    for (const std::filesystem::path& root : Res().AssetRoots()) {
        std::error_code ec;
        const std::filesystem::path folder = root / std::string(kSceneFolder.substr(0, kSceneFolder.size() - 1));
        // The error-code forms make a root without this folder end the loop instead of throwing.
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const std::u8string file8 = it->path().filename().u8string();
            const std::string file(file8.begin(), file8.end());
            // "game.scene.json" has 15 characters and the suffix 11, which leaves "game". A file
            // called just ".scene.json" would leave no name, so it is skipped.
            if (file.size() <= kSceneSuffix.size() || !file.ends_with(kSceneSuffix)) continue;
            names.insert(file.substr(0, file.size() - kSceneSuffix.size()));
        }
    }
    int count = 0;
    for (const std::string& name : names) {
        if (RegisterSceneFile(name)) ++count;
    }
    return count;
}

}  // namespace eng
