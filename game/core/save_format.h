#pragma once
// The save file's binary layout: SaveData as an NRBF object graph, each record
// a class of its own name in the library below, lists and dictionaries laid
// out as the .NET runtime lays out List<T> and Dictionary<string, T>.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/core/save_records.h"

// The library our files name for the record classes. Files naming any other
// library are read all the same.
inline constexpr const char* kSaveLibrary = "GameRecords, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Decoding builds at most this many bytes of records and text per byte of
// the file, and never more than the cap: a graph may reference one long text
// or one list from thousands of places.
inline constexpr size_t kDecodedBytesPerFileByte = 64;
inline constexpr size_t kMaxDecodedSaveBytes = 64u * 1024u * 1024u;

std::vector<uint8_t> EncodeSaveData(const SaveData& data);

struct SaveDecodeResult {
    std::unique_ptr<SaveData> data;     // empty on failure
    std::string error;                  // why the bytes are not a save record
    std::vector<std::string> warnings;  // members that were missing or had to be repaired
};

SaveDecodeResult DecodeSaveData(std::span<const uint8_t> bytes);
