#pragma once
// Turns a resource file's bytes into its asset. A file that cannot be
// decoded gives a null pointer and one log line naming the file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/json_text.h"
#include "engine/res/assets.h"

namespace eng {

// The bounds on JSON resources (prefabs, scenes, data tables) checked before
// parsing: a prefab may be larger than a level file, but a file of "[[[[…"
// must not exhaust the parser's stack.
inline constexpr JsonLimits kResourceJsonLimits{16u << 20, 128};

// Drops a leading UTF-8 byte-order mark.
std::string_view StripUtf8Bom(std::string_view text);

template <class T>
std::shared_ptr<const T> DecodeAsset(const std::string& path, const std::filesystem::path& file, std::string&& bytes);

}  // namespace eng
