#pragma once
// The player-facing texts that screens look up by key, from the language file
// of the current language ("data/" + the language's resource name). The table
// is loaded on the first lookup and again whenever the language picker asks;
// each load replaces it whole and raises ON_CHANGE_LANGUAGE.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/base_singelton.h"

class LanguageMgr : public BaseSingelton<LanguageMgr> {
public:
    // Resource names of the languages, by SingleData::languageId.
    static constexpr std::array<const char*, 8> kLanguageNames = {
        "英语", "日本语", "中文繁体", "韩语", "西班牙", "德国", "法语", "中文简体"};
    // The only language the game ships: every load switches to it.
    static constexpr int kSimplifiedChinese = 7;

    // None until the first load, then the table of the last load (maybe empty).
    std::optional<std::map<std::string, std::string, std::less<>>> languageDict;

    // The key's text, loading the table first when none is loaded; none when
    // the table is empty or lacks the key.
    std::optional<std::string> GetStringByKey(std::string_view key);
    // Loads the table of the current language and raises ON_CHANGE_LANGUAGE;
    // a file that cannot be read leaves the table empty and raises nothing.
    void LoadLanguage();
};

// The table of a language file's text: the members of the root's first value
// (the root is an object or an array), each a key with its text. A key given
// twice keeps its first text; members that are not texts are left out. Each
// fault is logged under `where`; a text that is no JSON, or whose first value
// is not an object, gives an empty table.
std::map<std::string, std::string, std::less<>> ParseLanguageTable(std::string_view text, std::string_view where);

// The level caption of the start and lose popups: the "level" text, a blank
// and the number ("Level 7" when the table has no "level" text).
std::string LevelCaption(int level);
