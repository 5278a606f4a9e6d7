/*
 * Turns level text into a MapData and back. Loading goes through stages, and each can stop it:
 * find the file and bound its size, parse the JSON under limits, copy the tree with MapReader,
 * then let ReviewLevel judge the values. The result holds either a map with its warnings or an
 * error that names the file. Load and LoadFile also log the outcome, while Parse and ParseShape
 * leave that to the caller. ToJson writes the same keys that MapReader reads, so a written record
 * comes back through the same path.
 */
#include "game/match3/level_loader.h"

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/json_text.h"
#include "game/core/asset_text.h"
#include "game/match3/level_validator.h"

namespace {

using Json = nlohmann::ordered_json;

// The UTF-8 mark, three bytes long. WriteFile puts it in front of the JSON.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLevelExtension = ".txt";

// Names come from the file system or the command line: escaped, but kept whole.
std::string Printable(std::string_view name) {
    // The limit is the name's own length, raised to 1 for an empty name so that a limit of zero is
    // never passed.
    return eng::EscapeForLog(name, std::max<size_t>(name.size(), 1));
}

// Gives every rejection one form: the name "maps/map3" with the fault "is a folder" becomes "Level
// file maps/map3 rejected: is a folder".
std::string Rejected(std::string_view name, std::string_view fault) {
    return "Level file " + Printable(name) + " rejected: " + std::string(fault);
}

// A level is a few KB; the size limit is checked before anything is read, so a huge file
// costs nothing. The byte-order mark does not count against the text's limit.
constexpr size_t kMaxLevelFileBytes = eng::kSmallJsonLimits.maxBytes + kByteOrderMark.size();

// Holds the text on success, otherwise the error. The error is the bare fault; the caller adds the
// file's name through Rejected.
struct LevelText {
    std::optional<std::string> text;
    std::string error;
};

LevelText ReadLevelText(const std::filesystem::path& file) {
    std::error_code ec;
    // With the error code this call does not throw. A path whose status cannot be read is neither
    // a folder nor a regular file, so it ends as "file not found" below.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) {
        return {std::nullopt, "is a folder"};
    }
    if (!std::filesystem::is_regular_file(status)) {
        return {std::nullopt, "file not found"};
    }
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // If the size cannot be read, this check is passed over. The read below gets the same limit,
    // which also covers a file that grows in between.
    if (!ec && size > kMaxLevelFileBytes) {
        return {std::nullopt, "larger than " + std::to_string(eng::kSmallJsonLimits.maxBytes) + " bytes"};
    }
    std::string error;
    std::optional<std::string> text = eng::ReadAllText(file.string(), &error, kMaxLevelFileBytes);
    if (!text) {
        return {std::nullopt, eng::EscapeForLog(error, std::max<size_t>(error.size(), 1))};
    }
    return {std::move(text), {}};
}

// Reads, parses and logs: a rejection as an error, each accepted oddity as a warning.
LevelLoadResult LoadAndLog(const std::filesystem::path& file, std::string_view name) {
    // A rejected result has no warnings, so a load logs either one error or the warnings of an
    // accepted level.
    LevelText read = ReadLevelText(file);
    LevelLoadResult result = read.text ? LevelLoader::Parse(*read.text, name)
                                       : LevelLoadResult{std::nullopt, Rejected(name, read.error), {}};
    if (!result.ok()) {
        eng::LogError(result.error);
    }
    for (const std::string& warning : result.warnings) {
        eng::LogWarning("Level file " + Printable(name) + ": " + warning);
    }
    return result;
}

// Copies the JSON tree into a MapData, checking only the shape of each value: integers
// where integers belong, arrays of integers or of objects. Missing keys keep the new-record
// value. The rules about the values themselves are FindLevelFault's.
class MapReader {
public:
    explicit MapReader(const Json& root) : root_(root) {}

    // The fields are read in this fixed order and the first fault stops the rest, so the fault
    // reported is the first in this list, not in the file. After a fault `m` is only partly filled
    // and must be dropped.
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
    // The parser keeps non-negative numbers as unsigned, so these are compared as unsigned before
    // any narrowing: 4294967297 is refused rather than cut down to 1. A number written as 3.0 is a
    // float and is refused too. On false, `out` is left untouched.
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

    // Keeps the first fault; later ones are ignored.
    void Fail(std::string fault) {
        if (!fault_) {
            fault_ = std::move(fault);
        }
    }

    // `key` is looked up, `where` only names the value in the message. A missing key leaves `out`
    // as it was, but a key present with null is a fault.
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

    // Null means an absent key, a wrong type or an earlier fault. Callers just return in all three
    // cases, since fault_ already tells them apart.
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

    // Names a nested value for messages: "targets", 2 and "num" give "targets[2].num".
    static std::string Field(const char* key, size_t i, const char* field) {
        return std::string(key) + "[" + std::to_string(i) + "]." + field;
    }

    // Appends to `out`, so the list has to come in empty. It stops at the first value that does
    // not fit.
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
        // An item with a bad field is still pushed, but the loop then ends on fault_ and
        // ParseShape throws the whole map away.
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

    // Serves all ten obj lists, which share one item layout. The key doubles as the label, as in
    // "objTp[0].x is not a 32-bit integer".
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

    // A reference, not a copy: the tree must outlive the reader. ParseShape uses the reader as a
    // temporary while its tree is alive.
    const Json& root_;
    std::optional<std::string> fault_;
};

// The counterpart of MapReader::Elements: a field added to one belongs in the other too. The
// ordered JSON type keeps the keys in the order they are set here.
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

// Level 12 gives "maps/map12". The extension is not part of it; Load passes that separately when
// it resolves the path.
std::string LevelLoader::ResourcePath(int level) {
    return "maps/map" + std::to_string(level);
}

// The value rules run only on a record whose shape was accepted, so ReviewLevel gets a fully read
// map. A fault there drops the map and returns no warnings.
LevelLoadResult LevelLoader::Parse(std::string_view text, std::string_view name) {
    LevelLoadResult shape = ParseShape(text, name);
    if (!shape.map) return shape;
    LevelReview review = ReviewLevel(*shape.map);
    if (review.fault) {
        return {std::nullopt, Rejected(name, *review.fault), {}};
    }
    return {std::move(shape.map), {}, std::move(review.warnings)};
}

// Stops before the value rules, so an accepted result may still be a level that Parse would
// reject.
LevelLoadResult LevelLoader::ParseShape(std::string_view text, std::string_view name) {
    // The byte-order mark is skipped by the parser; size and nesting are bounded before it runs.
    std::string error;
    std::optional<Json> root = eng::ParseJsonText<Json>(text, eng::kSmallJsonLimits, &error);
    if (!root) {
        return {std::nullopt, Rejected(name, error), {}};
    }
    // Looking up a key in an array or a number finds nothing, so without this test the text []
    // would pass as a record with every key missing.
    if (!root->is_object()) {
        return {std::nullopt, Rejected(name, "the text is not one JSON object"), {}};
    }
    MapData map;
    if (std::optional<std::string> fault = MapReader(*root).Read(map)) {
        return {std::nullopt, Rejected(name, *fault), {}};
    }
    return {std::move(map), {}, {}};
}

namespace {
// One path for the whole process; empty means no override.
std::filesystem::path& OverrideFile() {
    static std::filesystem::path file;
    return file;
}
}  // namespace

// Passing an empty path turns the override off again.
void LevelLoader::SetFileOverride(std::filesystem::path file) {
    OverrideFile() = std::move(file);
}

const std::filesystem::path& LevelLoader::FileOverride() {
    return OverrideFile();
}

LevelLoadResult LevelLoader::Load(int level) {
    // The override wins for every level number; `level` is then not looked at.
    if (!OverrideFile().empty()) return LoadFile(OverrideFile());
    const std::string path = ResourcePath(level);
    std::optional<std::filesystem::path> file = AssetText::Resolve(path, kLevelExtension);
    if (!file) {
        // Logged here because this way out never reaches LoadAndLog.
        LevelLoadResult result{std::nullopt, Rejected(path, "not a valid resource path"), {}};
        eng::LogError(result.error);
        return result;
    }
    // Messages name the resource path, not the place on disk that it resolved to.
    return LoadAndLog(*file, path);
}

LevelLoadResult LevelLoader::LoadFile(const std::filesystem::path& file) {
    return LoadAndLog(file, file.string());
}

// Writes every key even when its list is empty, so a written record does not lean on the reader's
// values for missing keys.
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

// Writes the map as it stands, without running the level rules on it. Returns false on failure and
// fills `error` if the caller gave one; null is allowed.
bool LevelLoader::WriteFile(const std::filesystem::path& file, const MapData& map, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) {
            *error = "Level file " + Printable(file.string()) + " not written: " + why;
        }
        return false;
    };
    // A bare file name has no parent folder, so there is nothing to create.
    if (file.has_parent_path()) {
        std::string why;
        if (!eng::CreateDirectories(file.parent_path().string(), &why)) {
            return fail(why);
        }
    }
    // Flushed to disk and renamed over the old file, so a crash never leaves half a level.
    std::string why;
    if (!eng::WriteAllText(file.string(), std::string(kByteOrderMark) + ToJson(map), &why)) {
        return fail(why);
    }
    return true;
}
