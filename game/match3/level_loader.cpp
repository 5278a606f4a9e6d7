#include "game/match3/level_loader.h"

#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "game/core/asset_text.h"
#include "game/match3/level_validator.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLevelExtension = ".txt";

std::string Rejected(std::string_view name, std::string_view fault) {
    return "Level file " + std::string(name) + " rejected: " + std::string(fault);
}

// Copies the JSON tree into a MapData, checking only the shape of each value: integers
// where integers belong, arrays of integers or of objects. Missing keys keep the new-record
// value. The rules about the values themselves are FindLevelFault's.
class MapReader {
public:
    explicit MapReader(const Json& root) : root_(root) {}

    std::optional<std::string> Read(MapData& m) {
        Int(root_, "mode", "mode", m.mode);
        Int(root_, "width", "width", m.width);
        Int(root_, "height", "height", m.height);
        Int(root_, "move", "move", m.move);
        Int(root_, "difficulty", "difficulty", m.difficulty);
        Targets(m.targets);
        Creators(m.creators);
        Ints("boradData", m.boradData);
        Ints("groundData", m.groundData);
        Elements("objBoxes", m.objBoxes);
        Elements("objObstacles", m.objObstacles);
        Elements("objCage", m.objCage);
        Elements("objPaoPao", m.objPaoPao);
        Elements("objFloor", m.objFloor);
        Elements("objGrass", m.objGrass);
        Elements("objRubber", m.objRubber);
        Elements("objIce", m.objIce);
        Elements("objTp", m.objTp);
        Elements("objSetup", m.objSetup);
        return fault_;
    }

private:
    static bool AsInt(const Json& value, int& out) {
        if (!value.is_number_integer()) {
            return false;
        }
        if (value.is_number_unsigned()) {
            const uint64_t u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT32_MAX)) {
                return false;
            }
            out = static_cast<int>(u);
            return true;
        }
        const int64_t v = value.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }

    void Fail(std::string fault) {
        if (!fault_) {
            fault_ = std::move(fault);
        }
    }

    void Int(const Json& object, const char* key, const std::string& where, int& out) {
        if (fault_) return;
        auto it = object.find(key);
        if (it == object.end()) {
            return;
        }
        if (!AsInt(*it, out)) {
            Fail(where + " is not a 32-bit integer");
        }
    }

    const Json* Array(const char* key) {
        if (fault_) return nullptr;
        auto it = root_.find(key);
        if (it == root_.end()) {
            return nullptr;
        }
        if (!it->is_array()) {
            Fail(std::string(key) + " is not an array");
            return nullptr;
        }
        return &*it;
    }

    const Json* Object(const Json& array, const char* key, size_t i) {
        const Json& value = array[i];
        if (!value.is_object()) {
            Fail(std::string(key) + "[" + std::to_string(i) + "] is not an object");
            return nullptr;
        }
        return &value;
    }

    static std::string Field(const char* key, size_t i, const char* field) {
        return std::string(key) + "[" + std::to_string(i) + "]." + field;
    }

    void Ints(const char* key, std::vector<int>& out) {
        const Json* array = Array(key);
        if (array == nullptr) return;
        out.reserve(array->size());
        for (size_t i = 0; i < array->size(); ++i) {
            int value = 0;
            if (!AsInt((*array)[i], value)) {
                Fail(std::string(key) + "[" + std::to_string(i) + "] is not a 32-bit integer");
                return;
            }
            out.push_back(value);
        }
    }

    void Targets(std::vector<Target>& out) {
        const Json* array = Array("targets");
        if (array == nullptr) return;
        for (size_t i = 0; i < array->size() && !fault_; ++i) {
            const Json* o = Object(*array, "targets", i);
            if (o == nullptr) return;
            Target t;
            Int(*o, "type", Field("targets", i, "type"), t.type);
            Int(*o, "num", Field("targets", i, "num"), t.num);
            out.push_back(t);
        }
    }

    void Creators(std::vector<Creator>& out) {
        const Json* array = Array("creators");
        if (array == nullptr) return;
        for (size_t i = 0; i < array->size() && !fault_; ++i) {
            const Json* o = Object(*array, "creators", i);
            if (o == nullptr) return;
            Creator c;
            Int(*o, "k", Field("creators", i, "k"), c.k);
            Int(*o, "v", Field("creators", i, "v"), c.v);
            out.push_back(c);
        }
    }

    void Elements(const char* key, std::vector<ObjElement>& out) {
        const Json* array = Array(key);
        if (array == nullptr) return;
        for (size_t i = 0; i < array->size() && !fault_; ++i) {
            const Json* o = Object(*array, key, i);
            if (o == nullptr) return;
            ObjElement e;
            Int(*o, "kind", Field(key, i, "kind"), e.kind);
            Int(*o, "type", Field(key, i, "type"), e.type);
            Int(*o, "level", Field(key, i, "level"), e.level);
            Int(*o, "x", Field(key, i, "x"), e.x);
            Int(*o, "y", Field(key, i, "y"), e.y);
            out.push_back(e);
        }
    }

    const Json& root_;
    std::optional<std::string> fault_;
};

Json ElementsJson(const std::vector<ObjElement>& list) {
    Json array = Json::array();
    for (const ObjElement& e : list) {
        Json o = Json::object();
        o["kind"] = e.kind;
        o["type"] = e.type;
        o["level"] = e.level;
        o["x"] = e.x;
        o["y"] = e.y;
        array.push_back(std::move(o));
    }
    return array;
}

}  // namespace

std::string LevelLoader::ResourcePath(int level) {
    return "maps/map" + std::to_string(level);
}

LevelLoadResult LevelLoader::Parse(std::string_view text, std::string_view name) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        return {std::nullopt, Rejected(name, "malformed JSON near byte " + std::to_string(e.byte))};
    } catch (const Json::exception&) {
        return {std::nullopt, Rejected(name, "malformed JSON")};
    }
    if (!root.is_object()) {
        return {std::nullopt, Rejected(name, "the text is not one JSON object")};
    }
    MapData map;
    if (std::optional<std::string> fault = MapReader(root).Read(map)) {
        return {std::nullopt, Rejected(name, *fault)};
    }
    if (std::optional<std::string> fault = FindLevelFault(map)) {
        return {std::nullopt, Rejected(name, *fault)};
    }
    return {std::move(map), {}};
}

namespace {
std::filesystem::path& OverrideFile() {
    static std::filesystem::path file;
    return file;
}
}  // namespace

void LevelLoader::SetFileOverride(std::filesystem::path file) {
    OverrideFile() = std::move(file);
}

const std::filesystem::path& LevelLoader::FileOverride() {
    return OverrideFile();
}

LevelLoadResult LevelLoader::Load(int level) {
    if (!OverrideFile().empty()) return LoadFile(OverrideFile());
    const std::string path = ResourcePath(level);
    AssetTextResult asset = AssetText::Read(path, kLevelExtension);
    LevelLoadResult result =
        asset.ok ? Parse(asset.text, path) : LevelLoadResult{std::nullopt, Rejected(path, asset.error)};
    if (!result.ok()) {
        eng::LogError(result.error);
    }
    return result;
}

LevelLoadResult LevelLoader::LoadFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    AssetTextResult asset = AssetText::ReadFile(file);
    LevelLoadResult result =
        asset.ok ? Parse(asset.text, name) : LevelLoadResult{std::nullopt, Rejected(name, asset.error)};
    if (!result.ok()) {
        eng::LogError(result.error);
    }
    return result;
}

std::string LevelLoader::ToJson(const MapData& m) {
    Json root = Json::object();
    root["mode"] = m.mode;
    root["width"] = m.width;
    root["height"] = m.height;
    root["move"] = m.move;
    root["difficulty"] = m.difficulty;
    Json targets = Json::array();
    for (const Target& t : m.targets) {
        Json o = Json::object();
        o["type"] = t.type;
        o["num"] = t.num;
        targets.push_back(std::move(o));
    }
    root["targets"] = std::move(targets);
    Json creators = Json::array();
    for (const Creator& c : m.creators) {
        Json o = Json::object();
        o["k"] = c.k;
        o["v"] = c.v;
        creators.push_back(std::move(o));
    }
    root["creators"] = std::move(creators);
    root["boradData"] = m.boradData;
    root["groundData"] = m.groundData;
    root["objBoxes"] = ElementsJson(m.objBoxes);
    root["objObstacles"] = ElementsJson(m.objObstacles);
    root["objCage"] = ElementsJson(m.objCage);
    root["objPaoPao"] = ElementsJson(m.objPaoPao);
    root["objFloor"] = ElementsJson(m.objFloor);
    root["objGrass"] = ElementsJson(m.objGrass);
    root["objRubber"] = ElementsJson(m.objRubber);
    root["objIce"] = ElementsJson(m.objIce);
    root["objTp"] = ElementsJson(m.objTp);
    root["objSetup"] = ElementsJson(m.objSetup);
    return root.dump();
}

bool LevelLoader::WriteFile(const std::filesystem::path& file, const MapData& map, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = "Level file " + file.string() + " not written: " + why;
        }
        return false;
    };
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return fail("cannot create its folder (" + ec.message() + ")");
        }
    }
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string text = std::string(kByteOrderMark) + ToJson(map);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return fail("cannot write the file");
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        const std::string why = "cannot replace the file (" + ec.message() + ")";
        std::filesystem::remove(temp, ec);
        return fail(why);
    }
    return true;
}
