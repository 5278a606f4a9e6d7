#pragma once
// The play length of a sound file, read from its headers.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Length in seconds of a RIFF/WAVE file: the "data" chunk over the rate in
// the "fmt " chunk (a data chunk that claims more than the file holds is cut
// to what is there). On failure returns nothing and says why in `why`.
std::optional<double> ReadWavLength(std::string_view bytes, std::string* why = nullptr);

// Length in seconds of an Ogg Vorbis file: the last page's granule position
// over the sample rate of the identification header. Other Ogg codecs are
// not read (nothing).
std::optional<double> ReadOggVorbisLength(std::string_view bytes, std::string* why = nullptr);

}  // namespace eng
