/*
 * Turns encoded bytes into a clip through the current backend and runs each playback as a
 * SoundChannel. play() registers the channel with SoundSystem, then starts a voice whose callback
 * knows only the channel's serial. When the voice ends, the callback takes the channel out of
 * SoundSystem and finished() dispatches the completion event; stop() takes it out with no event.
 */
#include "rt/audio/sound.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "rt/audio/audio_backend.hpp"
#include "rt/audio/sound_system.hpp"
#include "rt/core/loop.hpp"

namespace rt {

std::shared_ptr<Sound> Sound::load(std::span<const uint8_t> bytes, std::string* error, int64_t lengthHintMs) {
  std::string why;
  auto clip = bytes.empty() ? nullptr : SoundSystem::backend()->decode(bytes, lengthHintMs, why);
  if (!clip) {
    if (error) *error = bytes.empty() ? "empty sound data" : why;
    return nullptr;
  }
  return std::shared_ptr<Sound>(new Sound(std::move(clip)));
}

std::shared_ptr<Sound> Sound::loadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return load(bytes, error);
}

int64_t Sound::lengthMs() const { return clip_->lengthMs; }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int extraLoops, double volume) {
  auto ch = std::shared_ptr<SoundChannel>(new SoundChannel());
  const auto start = static_cast<int64_t>(std::max(0.0, startMs));
  extraLoops = std::max(0, extraLoops);
  volume = std::clamp(volume, 0.0, 1.0);
  SoundSystem::track(ch);  // gives the serial
  const uint64_t serial = ch->serial_;
  // Holds the serial, not the channel, so an end that arrives after the channel was untracked
  // finds nothing and does nothing.
  auto onEnd = [serial] {
    if (auto c = SoundSystem::take(serial)) c->finished();
  };
  auto backend = SoundSystem::backend();
  AudioBackend::VoiceId voice = 0;
  if (clip_->owner == backend.get()) voice = backend->start(clip_, start, extraLoops, volume, onEnd);
  if (voice == 0) {
    // No voice on the device (or a clip of an earlier output): keep time silently.
    backend = SoundSystem::silentBackend();
    voice = backend->start(clip_, start, extraLoops, volume, onEnd);
  }
  ch->backend_ = backend;
  ch->voice_ = voice;
  ch->startMs_ = std::min(start, clip_->lengthMs);
  ch->lengthMs_ = clip_->lengthMs;
  ch->startedAt_ = Loop::current().nowMs();
  ch->volume_ = volume;
  ch->playing_ = true;
  return ch;
}

// playing_ is still set here when SoundSystem drops the channel without stop(), as init() does;
// the voice is then ended here.
SoundChannel::~SoundChannel() {
  if (!playing_) return;
  if (auto b = backend_.lock()) b->stop(voice_);
}

void SoundChannel::stop() {
  if (!playing_) return;
  playing_ = false;
  if (auto b = backend_.lock()) b->stop(voice_);
  SoundSystem::untrack(serial_);  // may release this object: nothing after
}

void SoundChannel::setVolume(double v) {
  volume_ = std::clamp(v, 0.0, 1.0);
  if (!playing_) return;
  if (auto b = backend_.lock()) b->setVolume(voice_, volume_);
}

int64_t SoundChannel::positionMs() const {
  if (!playing_ || !Loop::hasCurrent()) return 0;
  const int64_t span = lengthMs_ - startMs_;
  const int64_t elapsed = std::max<int64_t>(0, Loop::current().nowMs() - startedAt_);
  // Loops restart at startMs_, so elapsed time wraps over the span after it: with length 1000,
  // start 200 and 1700 ms elapsed, 200 + 1700 % 800 = 300. A start at the end leaves a span of 0,
  // which must not reach the modulo.
  return span > 0 ? startMs_ + elapsed % span : startMs_;
}

void SoundChannel::finished() {
  if (!playing_) return;
  // Cleared before the dispatch, so a listener sees the channel as ended and its stop() does
  // nothing.
  playing_ = false;
  Event e(events::kSoundComplete);
  dispatchEvent(e);
}

}  // namespace rt
