#pragma once
// What a sound output offers the sound system: decoding data into clips and playing voices.
// Internal to rt/audio; screens use Sound, SoundChannel and SoundSystem.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace rt {

class AudioBackend;

// Decoded (or, without a device, merely measured) sound data.
struct AudioClip {
  virtual ~AudioClip() = default;
  const AudioBackend* owner = nullptr;
  int64_t lengthMs = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual bool hasDevice() const = 0;
  // Null with an error text when the data is no sound this backend plays.
  virtual std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, int64_t lengthHintMs,
                                            std::string& error) = 0;
  // Starts a voice that plays the clip from startMs, 1 + extraLoops times. `finished` runs on the
  // loop thread when it has played through, never after stop(). Returns 0 when no voice is free.
  using VoiceId = uint64_t;
  virtual VoiceId start(const std::shared_ptr<AudioClip>& clip, int64_t startMs, int extraLoops, double volume,
                        std::function<void()> finished) = 0;
  virtual void stop(VoiceId id) = 0;
  virtual void setVolume(VoiceId id, double volume) = 0;
};

std::unique_ptr<AudioBackend> makeNullAudioBackend();
// Null when no audio device can be opened (or the driver is a dummy one).
std::unique_ptr<AudioBackend> makeSdlAudioBackend();

}  // namespace rt
