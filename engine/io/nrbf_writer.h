#pragma once
// Writes a Document as an NRBF stream laid out the way the .NET runtime's
// BinaryFormatter lays it out: the root first, then every object it reaches
// breadth first; strings and value-type (struct) objects inline where they are
// used; the full class record at a class's first object and a ClassWithId for
// the later ones; libraries announced just before their first use; runs of
// null array items collapsed; ids drawn from one counter, as .NET draws them.
// Object ids in the Document only link objects: the stream gets fresh ones.
#include <cstdint>
#include <vector>

#include "engine/io/nrbf_document.h"

namespace eng::nrbf {

// Throws FormatError when the document is inconsistent (a dangling reference,
// a value that does not fit its member's type).
std::vector<uint8_t> Write(const Document& doc);

}  // namespace eng::nrbf
