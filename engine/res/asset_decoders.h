#pragma once
// Turns a resource file's bytes into its asset. A file that cannot be
// decoded gives a null pointer and one log line naming the file.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/res/assets.h"

namespace eng {

// Drops a leading UTF-8 byte-order mark.
std::string_view StripUtf8Bom(std::string_view text);

template <class T>
std::shared_ptr<const T> DecodeAsset(const std::string& path, const std::filesystem::path& file, std::string&& bytes);

}  // namespace eng
