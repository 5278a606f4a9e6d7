#pragma once
// Reads an NRBF stream into a Document. Every length, count, id, reference
// and type is checked against what has been read; anything else fails with a
// message that names the fault and its byte offset (names from the data are
// escaped for the log). Work and memory are bounded by the input size and
// the limits below, whatever the bytes say.
// Any library name is accepted; a library must be announced before a record
// uses its id. Object ids may be in any order and references may point
// forward. Bytes after the end-of-stream record are ignored, as .NET does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/io/nrbf_document.h"

namespace eng::nrbf {

struct ReadLimits {
    size_t maxDepth = 32;        // nesting of inline records
    size_t maxSlots = 1u << 22;  // member values plus array items, in total
};

struct ReadResult {
    std::optional<Document> document;
    std::string error;  // set when document is empty
};

ReadResult Read(std::span<const uint8_t> data, const ReadLimits& limits = {});

}  // namespace eng::nrbf
