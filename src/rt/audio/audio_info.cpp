/*
 * Recognises WAV and MP3 data by its leading bytes, works out playing time from headers without
 * decoding samples, and builds silent MP3 data of a wanted length. MP3 time is summed frame by
 * frame, each header giving the distance to the next; WAV time is the data size divided by the
 * byte rate. Both length functions return -1 when they find nothing to measure.
 */
#include "rt/audio/audio_info.hpp"

#include <algorithm>
#include <cstring>

namespace rt {
namespace {

uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

// Size of an ID3v2 tag at the start, 0 when there is none.
size_t id3Size(std::span<const uint8_t> b) {
  if (b.size() < 10 || std::memcmp(b.data(), "ID3", 3) != 0) return 0;
  // The size uses seven bits per byte and leaves out the 10-byte header: bytes 0, 0, 2, 1 mean 2 *
  // 128 + 1 = 257, so 267 in all.
  size_t size = (static_cast<size_t>(b[6] & 0x7F) << 21) | ((b[7] & 0x7F) << 14) | ((b[8] & 0x7F) << 7) | (b[9] & 0x7F);
  size += 10;
  if (b[5] & 0x10) size += 10;  // footer
  return size;
}

struct FrameHeader {
  int bytes = 0;    // whole frame, header included
  int samples = 0;  // samples per channel
  int rate = 0;
};

bool parseFrame(const uint8_t* p, FrameHeader& f) {
  // The sync is eleven set bits. Callers make sure that four bytes are readable at p.
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
  const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  const int padding = (p[2] >> 1) & 1;
  // Reserved codes are refused, and so is bitrate index 0, the free format, because its header
  // does not give the frame size.
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static const int kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int layerIdx = 3 - layer;  // 0: I, 1: II, 2: III
  const int kbps = kBitrates[mpeg1 ? 0 : 1][layerIdx][bitrateIndex];
  // MPEG-2 halves and MPEG-2.5 quarters the MPEG-1 rate: 44100 becomes 22050 or 11025.
  f.rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  if (layerIdx == 0) {
    f.samples = 384;
    f.bytes = (12 * kbps * 1000 / f.rate + padding) * 4;
  } else {
    f.samples = (layerIdx == 2 && !mpeg1) ? 576 : 1152;
    // Truncation is part of the format: 1152 samples at 128 kbit/s and 44100 Hz give 417 bytes, or
    // 418 with padding.
    f.bytes = f.samples / 8 * kbps * 1000 / f.rate + padding;
  }
  return f.bytes >= 4;
}

bool isInfoFrame(std::span<const uint8_t> frame) {
  // The tag follows the side information, whose length varies with version and channels, so the
  // start of the frame is searched instead of one fixed offset.
  const size_t scan = std::min<size_t>(frame.size(), 64);
  for (size_t i = 4; i + 4 <= scan; ++i)
    if (std::memcmp(frame.data() + i, "Xing", 4) == 0 || std::memcmp(frame.data() + i, "Info", 4) == 0) return true;
  return false;
}

}  // namespace

AudioFormat sniffAudioFormat(std::span<const uint8_t> b) {
  if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
    return AudioFormat::Wav;
  size_t at = id3Size(b);
  if (at > 0) return AudioFormat::Mp3;
  FrameHeader f;
  if (b.size() >= 4 && parseFrame(b.data(), f)) return AudioFormat::Mp3;
  return AudioFormat::Unknown;
}

int64_t mp3LengthMs(std::span<const uint8_t> b) {
  size_t at = id3Size(b);
  double seconds = 0;
  int frames = 0;
  // Walk the frames; a stray byte run (another tag, garbage) is skipped by searching the next sync.
  while (at + 4 <= b.size()) {
    FrameHeader f;
    if (parseFrame(b.data() + at, f) && at + static_cast<size_t>(f.bytes) <= b.size()) {
      // The encoder's "Xing"/"Info" frame carries no sound: decoders skip it.
      const bool infoFrame = frames == 0 && isInfoFrame(b.subspan(at, static_cast<size_t>(f.bytes)));
      if (!infoFrame) seconds += static_cast<double>(f.samples) / f.rate;
      ++frames;
      at += f.bytes;
    } else {
      ++at;
    }
  }
  if (frames == 0) return -1;
  return static_cast<int64_t>(seconds * 1000.0 + 0.5);
}

int64_t wavLengthMs(std::span<const uint8_t> b) {
  if (sniffAudioFormat(b) != AudioFormat::Wav) return -1;
  size_t at = 12;
  uint32_t byteRate = 0;
  while (at + 8 <= b.size()) {
    const uint8_t* c = b.data() + at;
    uint32_t size = le32(c + 4);
    if (std::memcmp(c, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= b.size()) {
      byteRate = le32(c + 8 + 8);
    } else if (std::memcmp(c, "data", 4) == 0) {
      // The format chunk has to come before the data; without its byte rate there is no length to
      // compute.
      if (byteRate == 0) return -1;
      uint64_t avail = b.size() - (at + 8);
      uint64_t bytes = size < avail ? size : avail;  // a truncated file plays what it holds
      // The product is 64-bit, so it cannot overflow: 88200 bytes at 176400 bytes per second give
      // 500 ms.
      return static_cast<int64_t>(bytes * 1000 / byteRate);
    }
    at += 8 + size + (size & 1);
  }
  return -1;
}

std::vector<uint8_t> silentMp3(int64_t ms) {
  // MPEG-1 layer III, 32 kbit/s, 44.1 kHz, mono, no CRC: 104-byte frames of 1152 samples. Zeroed
  // side information means no main data: every decoder outputs silence.
  constexpr int kFrameBytes = 104;
  // Rounds up to whole frames: 1000 ms is 44100 samples, which takes 39 frames. Zero or negative
  // lengths still give one frame.
  const int64_t frames = ms <= 0 ? 1 : (ms * 44100 + 1152 * 1000 - 1) / (1152 * 1000);
  std::vector<uint8_t> out(static_cast<size_t>(frames) * kFrameBytes, 0);
  for (int64_t i = 0; i < frames; ++i) {
    uint8_t* f = out.data() + i * kFrameBytes;
    f[0] = 0xFF;
    // These bytes must agree with kFrameBytes: 0x10 below selects bitrate index 1 and rate index 0
    // without padding, for which parseFrame computes 144 * 32000 / 44100 = 104.
    f[1] = 0xFB;
    f[2] = 0x10;
    f[3] = 0xC4;  // mono, original
  }
  return out;
}

}  // namespace rt
