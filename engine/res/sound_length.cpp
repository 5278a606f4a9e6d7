/*
 * Works out a sound's play length from bytes already in memory, without decoding any audio. The
 * WAV reader walks the chunks forwards until it has both the format and the data size; the Ogg
 * reader takes the rate from the first page, then searches backwards for the final position. Both
 * leave through one helper on failure, which fills in the reason if the caller asked for one.
 */
#include "engine/res/sound_length.h"

#include <algorithm>
#include <cstdint>

namespace eng {
namespace {

std::optional<double> Fail(std::string* why, std::string_view reason) {
    if (why) {
        *why = std::string(reason);
    }
    return std::nullopt;
}

// Builds the value from the highest byte down, so 44 AC 00 00 (hex) gives 0xAC44 = 44100. It
// checks no bounds: callers must first make sure that all the bytes are there.
uint64_t LittleEndian(std::string_view b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | uint8_t(b[at + static_cast<size_t>(i)]);
    }
    return v;
}

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveFloat = 3;
constexpr uint16_t kWaveExtensible = 0xFFFE;

}  // namespace

std::optional<double> ReadWavLength(std::string_view bytes, std::string* why) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return Fail(why, "not a RIFF/WAVE file");
    }
    bool haveFormat = false;
    uint16_t format = 0, blockAlign = 0;
    uint32_t sampleRate = 0, byteRate = 0;
    std::optional<uint64_t> dataSize;
    uint64_t at = 12;
    // The two chunks may come in either order. Offsets are 64-bit, so a 32-bit chunk size cannot
    // wrap them; an oversized one just ends the loop.
    while (at + 8 <= bytes.size() && !(haveFormat && dataSize)) {
        const std::string_view id = bytes.substr(at, 4);
        const uint64_t size = LittleEndian(bytes, at + 4, 4);
        const uint64_t body = at + 8;
        const uint64_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) {
                return Fail(why, "WAV \"fmt \" chunk too short");
            }
            format = uint16_t(LittleEndian(bytes, body, 2));
            sampleRate = uint32_t(LittleEndian(bytes, body + 4, 4));
            byteRate = uint32_t(LittleEndian(bytes, body + 8, 4));
            blockAlign = uint16_t(LittleEndian(bytes, body + 12, 2));
            haveFormat = true;
        } else if (id == "data") {
            dataSize = std::min(size, available);
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) {
        return Fail(why, "WAV file without a \"fmt \" chunk");
    }
    if (!dataSize) {
        return Fail(why, "WAV file without a \"data\" chunk");
    }
    const bool pcm = format == kWavePcm || format == kWaveFloat || format == kWaveExtensible;
    if (pcm && blockAlign > 0 && sampleRate > 0) {
        // The integer division drops an incomplete last block: 176403 bytes in blocks of 4 count
        // as 44100, one second at 44100 Hz.
        return double(*dataSize / blockAlign) / sampleRate;
    }
    if (byteRate > 0) {
        return double(*dataSize) / byteRate;
    }
    return Fail(why, "WAV file with a zero sample rate");
}

std::optional<double> ReadOggVorbisLength(std::string_view bytes, std::string* why) {
    constexpr size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader || bytes.substr(0, 4) != "OggS") {
        return Fail(why, "not an Ogg file");
    }
    const size_t segments = uint8_t(bytes[26]);
    // The packet starts after the segment table, which has one byte per segment: with one segment,
    // at 28.
    const size_t packet = kPageHeader + segments;
    if (bytes.size() < packet + 16 || bytes.substr(packet, 7) != "\x01vorbis") {
        return Fail(why, "Ogg file without a Vorbis identification header");
    }
    const uint64_t serial = LittleEndian(bytes, 14, 4);
    const uint64_t rate = LittleEndian(bytes, packet + 12, 4);
    if (rate == 0) {
        return Fail(why, "Vorbis stream with a zero sample rate");
    }
    // The last page of the stream that ends a packet carries the total sample count.
    for (size_t at = bytes.rfind("OggS"); at != std::string_view::npos;) {
        // The letters can also turn up inside packet data, and other streams can share the file,
        // so the version byte and the serial must match too.
        if (at + kPageHeader <= bytes.size() && bytes[at + 4] == 0 && LittleEndian(bytes, at + 14, 4) == serial) {
            const int64_t granule = static_cast<int64_t>(LittleEndian(bytes, at + 6, 8));
            // A position of -1 marks a page on which no packet ends; the search then goes on to an
            // earlier page.
            if (granule >= 0) {
                return double(granule) / double(rate);
            }
        }
        // At 0 the subtraction below would wrap round and restart the search from the end,
        // forever.
        if (at == 0) {
            break;
        }
        at = bytes.rfind("OggS", at - 1);
    }
    return Fail(why, "Ogg file without a final granule position");
}

}  // namespace eng
