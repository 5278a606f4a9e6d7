#pragma once
// Integer preferences by string key, kept in a small JSON file. Every change
// is written through at once (atomically). A missing or corrupt file logs a
// line and reads as empty, so every key gives its default; a corrupt file
// (or one with entries that are not ints) is moved aside as
// "prefs.json.<stamp>.bad" just before the next write, which would destroy it.
#include <cstddef>
#include <map>
#include <string>

namespace eng {

class PrefsStore {
public:
    explicit PrefsStore(std::string filePath);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& FilePath() const { return path_; }

private:
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    void Load();
    void Save();

    std::string path_;
    std::map<std::string, int> values_;
    bool keepAside_ = false;  // the file read at start is moved aside before the first write
};

// The game's preferences: "prefs.json" in the persistent data folder. The
// store follows the folder: when its root changes, the next call reads the
// file of the new folder.
PrefsStore& Prefs();

}  // namespace eng
