// The save reader on arbitrary bytes: it must fail cleanly or give a graph
// that the writer can write and the reader read back the same way; a save
// record it accepts must survive an encode and decode unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/io/nrbf_reader.h"
#include "engine/io/nrbf_writer.h"
#include "game/core/save_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    eng::nrbf::ReadResult read = eng::nrbf::Read(input);
    if (read.document) {
        try {
            const auto once = eng::nrbf::Write(*read.document);
            eng::nrbf::ReadResult again = eng::nrbf::Read(once);
            if (!again.document) std::abort();  // the writer wrote something the reader refuses
            if (eng::nrbf::Write(*again.document) != once) std::abort();
        } catch (const eng::nrbf::FormatError&) {
            // A graph the writer cannot lay out (a value type holding itself): refused, not crashed.
        }
    }
    SaveDecodeResult save = DecodeSaveData(input);
    if (save.data) {
        SaveDecodeResult back = DecodeSaveData(EncodeSaveData(*save.data));
        if (!back.data || !(*back.data == *save.data)) std::abort();
    }
    return 0;
}
