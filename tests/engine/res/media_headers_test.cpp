/*
 * Checks the readers that take an image's pixel size or a sound's length from the raw bytes of a
 * file. Each test builds its input in memory, as a literal or with the helpers of sound_bytes.h,
 * and compares the result with a value worked out by hand. Unusable input has to give an empty
 * optional, and where a reason string is passed in, the tests look at that too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/res/image_size.h"
#include "engine/res/sound_length.h"
#include "sound_bytes.h"

namespace {

using eng::PixelSize;

TEST(SvgSize, ReadsTheRootElementLikeTheRenderer) {
    struct Case {
        const char* svg;
        std::optional<PixelSize> expected;
    };
    // A side without a usable width or height comes from the viewBox: "100%" by "50%" over "0 0 30
    // 40" gives 30x40, and width -5 gives way to 8 while height 5 stays. Units become pixels at 96
    // to the inch, so 72pt and 1in are both 96. Fractions round up, 10.2px to 11. An svg tag
    // inside a comment or below another root does not count, while a namespace prefix on the root
    // does no harm.
    const std::vector<Case> cases = {
        {R"(<svg width="64" height="32"/>)", PixelSize{64, 32}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 80"></svg>)", PixelSize{120, 80}},
        {R"(<svg viewBox="-10,-10 , 50.5,20" width="100"></svg>)", PixelSize{100, 20}},
        {R"(<svg width="100%" height="50%" viewBox="0 0 30 40"/>)", PixelSize{30, 40}},
        {R"(<svg width='10.2px' height=' 7 '/>)", PixelSize{11, 7}},
        {R"(<svg width="72pt" height="1in"/>)", PixelSize{96, 96}},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"/> -->\n"
         "<!DOCTYPE svg [ <!ENTITY a \"b\"> ]>\n<svg:svg height=\"5\" width=\"6\"/>",
         PixelSize{6, 5}},
        {R"(<svg width="64"/>)", std::nullopt},          // no height anywhere
        {R"(<svg viewBox="0 0 0 10"/>)", std::nullopt},  // empty viewBox
        {R"(<svg width="1e9" height="1e9"/>)", std::nullopt},
        {R"(<svg width="-5" height="5" viewBox="0 0 8 9"/>)", PixelSize{8, 5}},
        {R"(<html><svg width="1" height="1"/></html>)", std::nullopt},
        {R"(<svg width="64" height="32)", std::nullopt},  // cut short
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<PixelSize> size = eng::ReadSvgSize(c.svg, &why);
        EXPECT_EQ(size, c.expected) << c.svg;
        if (!c.expected) {
            EXPECT_FALSE(why.empty()) << c.svg;
        }
    }
}

TEST(PngSize, ReadsTheHeaderAndRefusesOtherBytes) {
    // The length is passed because the literal contains NUL bytes: 8 of signature, 4 of chunk
    // length, 4 of chunk name, then big-endian width and height. 01 2c is 1 * 256 + 44 = 300.
    const std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x05", 24);
    EXPECT_EQ(eng::ReadPngSize(header), (PixelSize{300, 5}));
    std::string why;
    // One byte short of the full height, so nothing is read.
    EXPECT_FALSE(eng::ReadPngSize(header.substr(0, 23), &why));
    EXPECT_EQ(why, "not a PNG file");
    std::string zeroWidth = header;
    // Bytes 16 to 19 hold the width; clearing the last two turns 300 into 0.
    zeroWidth[18] = zeroWidth[19] = '\0';
    EXPECT_FALSE(eng::ReadPngSize(zeroWidth, &why));
    // At 36 bytes this is long enough, so the signature alone has to refuse it.
    EXPECT_FALSE(eng::ReadPngSize(std::string("GIF89a") + std::string(30, '\0'), &why));
}

TEST(WavLength, CountsTheDataChunkAtTheFormatsRate) {
    // The last argument counts frames: 11025 at 22050 per second last half a second, and two
    // channels do not halve the 3 seconds below.
    EXPECT_DOUBLE_EQ(*eng::ReadWavLength(test::MakeWav(22050, 1, 16, 11025)), 0.5);
    EXPECT_DOUBLE_EQ(*eng::ReadWavLength(test::MakeWav(44100, 2, 16, 44100 * 3)), 3.0);

    // A data chunk that claims more than the file holds is cut to what is there.
    std::string cut = test::MakeWav(8000, 1, 8, 8000);
    // The header still claims 8000 one-byte samples, but 4000 remain: 4000 / 8000 = 0.5.
    cut.resize(cut.size() - 4000);
    EXPECT_DOUBLE_EQ(*eng::ReadWavLength(cut), 0.5);

    std::string why;
    std::string noData = test::MakeWav(8000, 1, 8, 0);
    noData.resize(noData.size() - 8);  // drop the empty data chunk header
    EXPECT_FALSE(eng::ReadWavLength(noData, &why));
    EXPECT_EQ(why, "WAV file without a \"data\" chunk");
    EXPECT_FALSE(eng::ReadWavLength(std::string("RIFF\x10\0\0\0WAVEfmt ", 16), &why));  // cut inside a chunk header
    EXPECT_FALSE(eng::ReadWavLength("OggS", &why));
}

TEST(OggLength, ReadsVorbisFromTheLastPage) {
    // A position of -1 marks a page on which no packet ends, so the length comes from the page
    // before it: 88200 / 44100 = 2.
    const std::string ogg = test::OggPage(7, 0, test::VorbisIdHeader(44100)) + test::OggPage(7, 0, "comments") +
        test::OggPage(7, 44100, "audio") + test::OggPage(7, 88200, "audio") + test::OggPage(7, -1, "continued");
    EXPECT_DOUBLE_EQ(*eng::ReadOggVorbisLength(ogg), 2.0);

    std::string why;
    EXPECT_FALSE(eng::ReadOggVorbisLength(test::OggPage(7, 0, "OpusHead........"), &why));
    EXPECT_EQ(why, "Ogg file without a Vorbis identification header");
}

}  // namespace
