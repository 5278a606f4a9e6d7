#include "engine/io/prefs.h"

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/io/files.h"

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
    auto text = ReadAllText(path_, &error, 1024 * 1024);
    if (!text) {
        LogError("preferences: " + error + "; using defaults");
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogError("preferences: " + path_ + " is not a JSON object; using defaults");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int>::max()) {
            values_[it.key()] = static_cast<int>(v.get<int64_t>());
        } else {
            LogWarning("preferences: ignoring \"" + it.key() + "\" in " + path_ + " (not an int)");
        }
    }
}

void PrefsStore::Save() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [k, v] : values_) doc[k] = v;
    std::string error;
    if (!WriteAllText(path_, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n", &error)) {
        LogError("preferences: " + error);
    }
}

PrefsStore& Prefs() {
    static std::unique_ptr<PrefsStore> store;
    const std::string path = PersistentDataPath() + "/prefs.json";
    if (!store || store->FilePath() != path) store = std::make_unique<PrefsStore>(path);
    return *store;
}

}  // namespace eng
