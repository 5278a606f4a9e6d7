/*
 * Keeps integer preferences in memory, backed by a JSON object on disk. The constructor loads the
 * file once, reads are then served from the map, and each actual change rewrites the whole file.
 * Problems with the file are logged and not thrown, leaving defaults in use. Load sets a flag when
 * parsed content can't be taken in full, and the next Save acts on it.
 */
#include "engine/io/prefs.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/io/files.h"
#include "engine/io/json_text.h"

namespace eng {

PrefsStore::PrefsStore(std::string filePath) : path_(std::move(filePath)) {
    Load();
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    // Setting an unchanged value costs no disk write. A new key is saved even when its value
    // equals the caller's default.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    Save();
}

bool PrefsStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) Save();
}

void PrefsStore::DeleteAll() {
    values_.clear();
    Save();
}

void PrefsStore::Load() {
    values_.clear();
    if (!FileExists(path_)) return;
    std::string error;
    auto text = ReadAllText(path_, &error, kMaxFileBytes);
    if (!text) {
        LogError("preferences: " + error + "; using defaults");
        return;
    }
    auto doc = ParseJsonText(*text, JsonLimits{kMaxFileBytes, 8}, &error);
    if (doc && !doc->is_object()) error = "not a JSON object";
    if (!doc || !doc->is_object()) {
        LogError("preferences: " + path_ + " is unusable (" + error + "); using defaults");
        keepAside_ = true;
        return;
    }
    bool complete = true;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const auto& v = it.value();
        // Fractions, strings and integers outside the int range are skipped one by one; the other
        // keys still load.
        if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int>::max()) {
            values_[it.key()] = static_cast<int>(v.get<int64_t>());
        } else {
            LogWarning("preferences: ignoring \"" + EscapeForLog(it.key()) + "\" in " + path_ + " (not an int)");
            complete = false;
        }
    }
    // The next write would drop what was ignored.
    if (!complete) keepAside_ = true;
}

void PrefsStore::Save() {
    // A file the store could not take in full is kept under another name
    // before this write replaces it.
    if (keepAside_) {
        // Cleared first, so the move is tried once per load; the write below goes ahead even if it
        // fails.
        keepAside_ = false;
        std::string error;
        if (auto aside = MoveAside(path_, &error)) {
            LogWarning("preferences: the unusable file is kept as " + *aside);
        } else {
            LogError("preferences: cannot keep the unusable file aside: " + error);
        }
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    std::string error;
    // The replace handler substitutes invalid UTF-8 in a key, where the default one would throw.
    if (!WriteAllText(path_, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n", &error)) {
        LogError("preferences: " + error);
    }
}

PrefsStore& Prefs() {
    static std::unique_ptr<PrefsStore> store;
    const std::string path = PersistentDataPath() + "/prefs.json";
    // A changed data folder builds a new store and destroys the old one, so callers shouldn't hold
    // on to the returned reference.
    if (!store || store->FilePath() != path) store = std::make_unique<PrefsStore>(path);
    return *store;
}

}  // namespace eng
