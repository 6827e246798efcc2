#pragma once
// The process-wide sound output. init() chooses the backend: the audio device through SDL2_mixer,
// or (no device, a dummy driver, or allowDevice false as in tests) a null output that plays
// nothing but ends every playback after its length on the loop's clock.
#include <cstddef>
#include <memory>

namespace rt {

class AudioBackend;
class SoundChannel;

class SoundSystem {
 public:
  // Replaces the backend and forgets every channel (none of them reports afterwards). Sounds load
  // through the null output when init was never called.
  static void init(bool allowDevice);
  static bool hasDevice();
  static const char* backendName();
  // Stops every playing channel; none reports "soundComplete".
  static void stopAll();
  static size_t playingCount();

 private:
  friend class Sound;
  friend class SoundChannel;
  static std::shared_ptr<AudioBackend> backend();
  static std::shared_ptr<AudioBackend> silentBackend();
  static void track(const std::shared_ptr<SoundChannel>& ch);
  static void untrack(uint64_t serial);
  static std::shared_ptr<SoundChannel> take(uint64_t serial);
};

}  // namespace rt
