/*
 * Loads a prefab by resource path, has its document read into a checked tree description, and
 * builds that into nodes. InstantiatePrefab and CheckPrefab both start with LoadDocument, which
 * puts a load failure into a PrefabError. The first then goes on to BuildPrefab, while the second
 * stops after reading and drops the description. CheckPrefab hands its error back to the caller,
 * where the other two pass theirs to Report.
 */
#include "engine/prefab/prefab.h"

#include <fstream>
#include <sstream>

#include "engine/io/json_text.h"
#include "engine/prefab/prefab_spec.h"
#include "engine/res/asset_decoders.h"
#include "engine/res/resources.h"

namespace eng {
namespace {

using prefab_detail::TreeSpec;

void Report(const PrefabError& e, PrefabError* out) {
    LogError(e.Text());
    if (out) *out = e;
}

// Why a prefab file that exists did not load: the parser's message, or a root that is not a node.
std::string WhyUnreadable(const std::filesystem::path& file) {
    // Reads and parses the file again after a failed load, because the load itself gave back only
    // a null.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Catches a file that did not open. An empty file sets the fail bit on `bytes`, not on `in`,
    // so it reaches the parser as empty text.
    if (!in) return "cannot be read";
    std::string why;
    const std::optional<PrefabJson> root = ParseJsonText<PrefabJson>(bytes.str(), kResourceJsonLimits, &why);
    if (!root) return "bad JSON: " + why;
    if (!root->is_object()) return "a prefab is one node object, not " + DescribeJson(*root);
    return "cannot be read";
}

// The document at `path`, or null with `error` set. A template kept by the
// resource cache is neither looked up on disk nor parsed again.
std::shared_ptr<const PrefabAsset> LoadDocument(std::string_view path, PrefabError& error) {
    error = PrefabError{std::string(path), "", ""};
    if (const std::string_view problem = ResourcePathProblem(path); !problem.empty()) {
        error.message = "bad prefab path: " + std::string(problem);
        return nullptr;
    }
    if (Res().IsCached<PrefabAsset>(path)) return Res().LoadPrefab(path);
    // Looked up before loading so that a missing file and an unreadable one get different
    // messages.
    const std::optional<std::filesystem::path> file = Res().Find(ResourceKind::Prefab, path);
    if (!file) {
        error.message = "no prefab file " + std::string(path) + ".prefab.json under the asset root";
        return nullptr;
    }
    std::shared_ptr<const PrefabAsset> asset = Res().LoadPrefab(path);
    if (!asset) error.message = file->string() + ": " + WhyUnreadable(*file);
    return asset;
}

}  // namespace

Node* BuildPrefab(const PrefabJson& document, std::string_view source, Node* parent, PrefabError* error) {
    PrefabError e;
    std::unique_ptr<TreeSpec> tree = TreeSpec::ReadPrefab(document, std::string(source), e);
    if (!tree) {
        Report(e, error);
        return nullptr;
    }
    return tree->Build(parent);
}

Node* InstantiatePrefab(std::string_view path, Node* parent, PrefabError* error) {
    PrefabError e;
    std::shared_ptr<const PrefabAsset> asset = LoadDocument(path, e);
    if (!asset) {
        Report(e, error);
        return nullptr;
    }
    // BuildPrefab reports its own failure, so nothing is logged here a second time. `asset` keeps
    // the document alive while it is read.
    return BuildPrefab(asset->root, path, parent, error);
}

std::optional<PrefabError> CheckPrefab(std::string_view path) {
    PrefabError e;
    std::shared_ptr<const PrefabAsset> asset = LoadDocument(path, e);
    if (!asset) return e;
    if (!TreeSpec::ReadPrefab(asset->root, std::string(path), e)) return e;
    return std::nullopt;
}

}  // namespace eng
