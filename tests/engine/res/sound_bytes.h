#pragma once
// Builds small sound files byte by byte for the loader's tests.
#include <cstdint>
#include <string>
#include <string_view>

namespace test {

inline void PutLE(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xFF);
}

inline std::string Chunk(std::string_view id, std::string_view body) {
    std::string c(id);
    PutLE(c, body.size(), 4);
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

// A PCM WAV: `frames` silent frames, with an odd-sized LIST chunk before the data.
inline std::string MakeWav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames) {
    const uint16_t blockAlign = uint16_t(channels * bits / 8);
    std::string fmt;
    PutLE(fmt, 1, 2);
    PutLE(fmt, channels, 2);
    PutLE(fmt, rate, 4);
    PutLE(fmt, uint64_t(rate) * blockAlign, 4);
    PutLE(fmt, blockAlign, 2);
    PutLE(fmt, bits, 2);
    const std::string body = "WAVE" + Chunk("fmt ", fmt) + Chunk("LIST", "INFOx") +
        Chunk("data", std::string(size_t(frames) * blockAlign, '\0'));
    std::string wav = "RIFF";
    PutLE(wav, body.size(), 4);
    return wav + body;
}

// One Ogg page: header, a single segment, then the packet.
inline std::string OggPage(uint32_t serial, int64_t granule, std::string_view packet) {
    std::string page = "OggS";
    page += '\0';  // version
    page += '\0';  // header type
    PutLE(page, uint64_t(granule), 8);
    PutLE(page, serial, 4);
    PutLE(page, 0, 4);  // sequence
    PutLE(page, 0, 4);  // checksum (not checked)
    page += char(1);
    page += char(packet.size());
    return page + std::string(packet);
}

inline std::string VorbisIdHeader(uint32_t rate) {
    std::string id = "\x01vorbis";
    PutLE(id, 0, 4);  // version
    id += char(2);    // channels
    PutLE(id, rate, 4);
    id += std::string(12, '\0');  // bitrates
    id += char(0xB8);             // block sizes
    id += char(1);                // framing
    return id;
}

}  // namespace test
