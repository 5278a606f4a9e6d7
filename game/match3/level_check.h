#pragma once
// What the levelcheck tool does: validate level files, one line per file.
#include <filesystem>
#include <ostream>
#include <vector>

// Writes "OK <file>" or the rejection message for each file to `out`; returns 0 when every
// file was accepted, 1 when any was rejected.
int CheckLevelFiles(const std::vector<std::filesystem::path>& files, std::ostream& out);
