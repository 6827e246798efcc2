#pragma once
// Lengths of mp3 and wav data read from their headers (no decoding), and silent mp3 frames for
// placeholders. Used where no audio device decodes the data for us.
#include <cstdint>
#include <span>
#include <vector>

namespace rt {

enum class AudioFormat { Unknown, Mp3, Wav };

AudioFormat sniffAudioFormat(std::span<const uint8_t> bytes);
// Milliseconds of audio; -1 when the data holds no valid frame (mp3) or no data chunk (wav).
int64_t mp3LengthMs(std::span<const uint8_t> bytes);
int64_t wavLengthMs(std::span<const uint8_t> bytes);
// A valid MPEG-1 layer III stream of silence (44.1 kHz mono, 32 kbit/s) lasting at least ms.
std::vector<uint8_t> silentMp3(int64_t ms);

}  // namespace rt
