/*
 * Loads the language file into a key to text table and answers lookups from it. A lookup with no
 * table triggers LoadLanguage, which reads the file, has ParseLanguageTable run a streaming reader
 * over it, stores the result and then tells listeners. Faults in the file are logged and cost
 * texts, but never stop the caller.
 */
#include "game/core/language_mgr.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/json_text.h"
#include "game/core/asset_text.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"

namespace {

// Reads the members of the root's first value in file order, so that a
// repeated key can be told apart (a parsed object would keep only one).
class FirstValueTexts : public nlohmann::json::json_sax_t {
public:
    using Json = nlohmann::json;
    std::map<std::string, std::string, std::less<>> table;
    std::vector<std::string> repeated;
    int skipped = 0;
    bool firstIsObject = false;

    bool null() override { return Value(nullptr); }
    bool boolean(bool) override { return Value(nullptr); }
    bool number_integer(Json::number_integer_t) override { return Value(nullptr); }
    bool number_unsigned(Json::number_unsigned_t) override { return Value(nullptr); }
    bool number_float(Json::number_float_t, const std::string&) override { return Value(nullptr); }
    bool string(std::string& s) override { return Value(&s); }
    bool binary(Json::binary_t&) override { return Value(nullptr); }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(std::string& k) override {
        // The key arrives before its value, so it is held here until Add pairs the two.
        if (InTable()) key_ = k;
        return true;
    }
    // Returning false ends the parse and makes sax_parse return false.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // depth_ 1 is the root, 2 the first value's own level; the table is the
    // first value's members, read while the root has seen no other value.
    bool InTable() const { return depth_ == 2 && firstIsObject && rootValues_ == 1; }

    bool Value(std::string* text) {
        if (depth_ == 1) {
            ++rootValues_;  // a scalar as the root's first value: no table
        } else if (InTable()) {
            Add(text);
        }
        return true;
    }
    bool Open(bool object) {
        // The new container is judged at its parent's level, so depth_ rises only at the end. An
        // object nested in the table adds one to skipped, and its own members, at depth 3, are
        // ignored.
        if (depth_ == 1 && ++rootValues_ == 1) firstIsObject = object;
        if (InTable()) Add(nullptr);  // an object or array where a text belongs
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }
    void Add(const std::string* text) {
        if (!text) {
            // emplace does not overwrite, so the first text stays and a repeated key is only
            // noted.
            ++skipped;
        } else if (!table.emplace(key_, *text).second) {
            repeated.push_back(key_);
        }
    }

    // Number of containers open now. In [{"a":"x"}] the array makes it 1 and the object 2, with
    // rootValues_ at 1, so "a" enters the table; a second object in the array makes rootValues_ 2
    // and is ignored.
    int depth_ = 0;
    int rootValues_ = 0;
    std::string key_;
};

}  // namespace

std::map<std::string, std::string, std::less<>> ParseLanguageTable(std::string_view text, std::string_view where) {
    const std::string place(where);
    // The UTF-8 byte order mark is dropped before the shape check and the parser see the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (std::optional<std::string> fault = eng::JsonShapeFault(text, eng::kSmallJsonLimits)) {
        eng::LogError("language: " + place + " is " + *fault + "; no texts");
        return {};
    }
    FirstValueTexts reader;
    // A false return and an exception both end in the same empty table.
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const nlohmann::json::exception&) {
        parsed = false;
    }
    if (!parsed) {
        eng::LogError("language: " + place + " is not JSON; no texts");
        return {};
    }
    // An empty root or one that starts with a scalar, such as [5, {"a":"x"}], also ends here.
    if (!reader.firstIsObject) {
        eng::LogError("language: " + place + " does not start with an object of texts; no texts");
        return {};
    }
    for (const std::string& key : reader.repeated) {
        eng::LogWarning("language: " + place + " gives \"" + eng::EscapeForLog(key) + "\" twice; the first text is kept");
    }
    if (reader.skipped > 0) {
        eng::LogWarning("language: " + place + " has " + std::to_string(reader.skipped) +
                        " members that are not texts; they are left out");
    }
    // The table is a member of a local, so without the move it would be copied.
    return std::move(reader.table);
}

std::optional<std::string> LanguageMgr::GetStringByKey(std::string_view key) {
    if (!languageDict) LoadLanguage();
    const auto it = languageDict->find(key);
    if (it == languageDict->end()) return std::nullopt;
    return it->second;
}

void LanguageMgr::LoadLanguage() {
    // Set before anything can fail: GetStringByKey dereferences it after the load, and an
    // unreadable file is then not tried again on every lookup.
    languageDict.emplace();
    // Only Simplified Chinese ships: whatever the record held, it is the language now.
    SaveManager& save = SaveManager::Instance();
    save.GetSingleData().languageId = kSimplifiedChinese;
    // Saved before the file is read, so the language switches even when its texts cannot be
    // loaded.
    save.SaveGameData();
    const std::string resource = std::string("data/") + kLanguageNames[kSimplifiedChinese];
    const AssetTextResult file = AssetText::Read(resource, ".json");
    if (!file.ok) {
        eng::LogError("language: " + resource + " cannot be read (" + file.error + "); screens keep their own texts");
        return;
    }
    *languageDict = ParseLanguageTable(file.text, resource);
    eng::LogDebug("language: " + std::to_string(languageDict->size()) + " texts");
    // Raised last, because listeners run inside this call and may look up texts from the new
    // table.
    EventMgr::Instance().TriggerEvent(EventType::ON_CHANGE_LANGUAGE);
}

std::string LevelCaption(int level) {
    const std::optional<std::string> word = LanguageMgr::Instance().GetStringByKey("level");
    // An empty text counts as missing, so the caption never starts with the blank.
    return (word && !word->empty() ? *word : std::string("Level")) + " " + std::to_string(level);
}
