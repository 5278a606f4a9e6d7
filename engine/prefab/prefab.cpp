#include "engine/prefab/prefab.h"

#include <fstream>
#include <sstream>

#include "engine/prefab/prefab_spec.h"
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
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) return "cannot be read";
    std::string text = bytes.str();
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    try {
        const PrefabJson root = PrefabJson::parse(text);
        if (!root.is_object()) return "a prefab is one node object, not " + DescribeJson(root);
    } catch (const nlohmann::json::exception& e) {
        return std::string("bad JSON: ") + e.what();
    }
    return "cannot be read";
}

// The document at `path`, or null with `error` set.
std::shared_ptr<const PrefabAsset> LoadDocument(std::string_view path, PrefabError& error) {
    error = PrefabError{std::string(path), "", ""};
    if (const std::string_view problem = ResourcePathProblem(path); !problem.empty()) {
        error.message = "bad prefab path: " + std::string(problem);
        return nullptr;
    }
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
