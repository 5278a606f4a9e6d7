#pragma once
// Whole-file helpers for the persistent and application data folders.
// Writes are atomic: the data goes to a temporary file in the same folder,
// is flushed to disk, then renamed over the destination, so a crash or a
// full disk never leaves a half-written file behind. Each write creates its
// own temporary file under a fresh name and never opens an existing one, so
// two writers do not mix their data and a link planted there is not followed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Reads refuse files larger than this unless the caller passes its own limit.
inline constexpr size_t kDefaultMaxReadBytes = 64u * 1024u * 1024u;

bool FileExists(const std::string& path);  // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);

// Creates the folder and its missing parents. True when the folder exists afterwards.
bool CreateDirectories(const std::string& path, std::string* error = nullptr);

// Why a read failed: the file is not there, the path is something else (a
// folder), the file is larger than allowed, or the system could not open or
// read it (permissions, an I/O error). Only the first and third say anything
// about the file's content.
enum class ReadFault { None, Missing, NotAFile, TooLarge, Io };

std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path, std::string* error = nullptr,
                                                 size_t maxBytes = kDefaultMaxReadBytes, ReadFault* fault = nullptr);
std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr,
                                       size_t maxBytes = kDefaultMaxReadBytes);

// Atomic replace through a new "<path>.tmp-XXXXXX" file. On failure the old
// file is untouched and the temporary file is removed.
bool WriteAllBytes(const std::string& path, std::span<const uint8_t> data, std::string* error = nullptr);
bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);

// Renames a file (same file system). Fails when `to` already exists.
bool MoveFile(const std::string& from, const std::string& to, std::string* error = nullptr);
bool RemoveFile(const std::string& path, std::string* error = nullptr);

// Moves a file whose content could not be used out of the way, so that the
// next write does not destroy it: "<path>.<yyyymmdd-hhmmss>.bad" (local
// time; ".2", ".3"… when taken). Returns the new name, or nothing (and why).
std::optional<std::string> MoveAside(const std::string& path, std::string* error = nullptr);

}  // namespace eng
