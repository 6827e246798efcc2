#include "rt/audio/sound_system.hpp"

#include <map>
#include <vector>

#include "rt/audio/audio_backend.hpp"
#include "rt/audio/sound.hpp"
#include "rt/core/loop.hpp"

namespace rt {
namespace {

struct State {
  std::shared_ptr<AudioBackend> backend;
  std::shared_ptr<AudioBackend> silent;  // keeps time for playbacks the device cannot take
  uint64_t nextSerial = 1;
  std::map<uint64_t, std::shared_ptr<SoundChannel>> playing;  // declared last: goes first
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void SoundSystem::init(bool allowDevice) {
  State& s = state();
  auto old = std::move(s.playing);
  s.playing.clear();
  old.clear();  // the channels stop their voices on the old output
  s.backend.reset();
  if (allowDevice) s.backend = makeSdlAudioBackend();
  if (!s.backend) s.backend = makeNullAudioBackend();
  s.silent = makeNullAudioBackend();
}

bool SoundSystem::hasDevice() { return backend()->hasDevice(); }
const char* SoundSystem::backendName() { return backend()->name(); }

void SoundSystem::stopAll() {
  std::vector<std::shared_ptr<SoundChannel>> all;
  for (auto& [serial, ch] : state().playing) all.push_back(ch);
  for (auto& ch : all) ch->stop();
}

size_t SoundSystem::playingCount() { return state().playing.size(); }

std::shared_ptr<AudioBackend> SoundSystem::backend() {
  if (!state().backend) init(false);
  return state().backend;
}

std::shared_ptr<AudioBackend> SoundSystem::silentBackend() {
  if (!state().silent) init(false);
  return state().silent;
}

void SoundSystem::track(const std::shared_ptr<SoundChannel>& ch) {
  ch->serial_ = state().nextSerial++;
  state().playing[ch->serial_] = ch;
}

void SoundSystem::untrack(uint64_t serial) {
  // Released after this tick: the caller may be the channel itself.
  auto it = state().playing.find(serial);
  if (it == state().playing.end()) return;
  std::shared_ptr<void> keep = std::move(it->second);
  state().playing.erase(it);
  if (Loop::hasCurrent()) Loop::current().releaseLater(std::move(keep));
}

std::shared_ptr<SoundChannel> SoundSystem::take(uint64_t serial) {
  auto it = state().playing.find(serial);
  if (it == state().playing.end()) return nullptr;
  auto ch = std::move(it->second);
  state().playing.erase(it);
  return ch;
}

}  // namespace rt
