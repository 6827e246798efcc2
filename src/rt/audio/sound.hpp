#pragma once
// A loaded sound and the channels its playbacks run on.
//
//   auto s = rt::Sound::load(bytes, &error);          // mp3 or wav
//   auto ch = s->play(0, 2);                          // three times through
//   ch->addEventListener(rt::events::kSoundComplete, ...);  // once, after the last loop
//
// Completion arrives on the loop thread. A stopped channel (stop(), SoundSystem::stopAll())
// reports nothing. A playing channel is kept alive by the sound system until it ends, so dropping
// the handle does not cut the sound.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "rt/core/event.hpp"

namespace rt {

struct AudioClip;
class AudioBackend;

class SoundChannel : public EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
 public:
  ~SoundChannel() override;
  // Ends the playback without "soundComplete". Does nothing once ended.
  void stop();
  bool playing() const { return playing_; }
  double volume() const { return volume_; }
  void setVolume(double v);  // 0..1
  // Milliseconds into the sound of the current loop (by the loop's clock).
  int64_t positionMs() const;

 private:
  friend class Sound;
  friend class SoundSystem;
  SoundChannel() = default;
  void finished();  // played through: report once

  std::weak_ptr<AudioBackend> backend_;
  uint64_t voice_ = 0;
  uint64_t serial_ = 0;
  int64_t startMs_ = 0, startedAt_ = 0, lengthMs_ = 0;
  double volume_ = 1;
  bool playing_ = false;
};

class Sound {
 public:
  // Null (with the reason in *error) when the bytes are no playable mp3 or wav. lengthHintMs is
  // used only when the length cannot be read from the data.
  static std::shared_ptr<Sound> load(std::span<const uint8_t> bytes, std::string* error = nullptr,
                                     int64_t lengthHintMs = 0);
  static std::shared_ptr<Sound> loadFile(const std::string& path, std::string* error = nullptr);

  int64_t lengthMs() const;
  // Plays from startMs, then extraLoops more times from startMs again. Always returns a channel;
  // when the device has no voice left the playback is silent but still ends after its length.
  std::shared_ptr<SoundChannel> play(double startMs = 0, int extraLoops = 0, double volume = 1.0);

 private:
  explicit Sound(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}
  std::shared_ptr<AudioClip> clip_;
};

}  // namespace rt
