#include "rt/audio/sound_system.hpp"

#include <map>
#include <vector>

#include "rt/audio/audio_backend.hpp"
#include "rt/audio/sound.hpp"
#include "rt/core/loop.hpp"

namespace rt {
namespace {

// Set once the state below is destroyed at exit. A channel or player held by a static made
// before the state (the application's shared music, say) is let go after it; from then on the
// system tracks nothing and loads through a fresh null output. Trivially destructible, so it
// outlives every other static.
bool gStateGone = false;

struct State {
  std::shared_ptr<AudioBackend> backend;
  std::shared_ptr<AudioBackend> silent;  // keeps time for playbacks the device cannot take
  uint64_t nextSerial = 1;
  std::map<uint64_t, std::shared_ptr<SoundChannel>> playing;  // declared last: goes first
  ~State() {
    // Channels still playing stop their voices on the outputs while those exist.
    auto last = std::move(playing);
    playing.clear();
    last.clear();
    gStateGone = true;
  }
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void SoundSystem::init(bool allowDevice) {
  if (gStateGone) return;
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
  if (gStateGone) return;
  std::vector<std::shared_ptr<SoundChannel>> all;
  for (auto& [serial, ch] : state().playing) all.push_back(ch);
  for (auto& ch : all) ch->stop();
}

size_t SoundSystem::playingCount() { return gStateGone ? 0 : state().playing.size(); }

std::shared_ptr<AudioBackend> SoundSystem::backend() {
  if (gStateGone) return makeNullAudioBackend();
  if (!state().backend) init(false);
  return state().backend;
}

std::shared_ptr<AudioBackend> SoundSystem::silentBackend() {
  if (gStateGone) return makeNullAudioBackend();
  if (!state().silent) init(false);
  return state().silent;
}

void SoundSystem::track(const std::shared_ptr<SoundChannel>& ch) {
  if (gStateGone) return;
  ch->serial_ = state().nextSerial++;
  state().playing[ch->serial_] = ch;
}

void SoundSystem::untrack(uint64_t serial) {
  if (gStateGone) return;
  // Released after this tick: the caller may be the channel itself.
  auto it = state().playing.find(serial);
  if (it == state().playing.end()) return;
  std::shared_ptr<void> keep = std::move(it->second);
  state().playing.erase(it);
  if (Loop::hasCurrent()) Loop::current().releaseLater(std::move(keep));
}

std::shared_ptr<SoundChannel> SoundSystem::take(uint64_t serial) {
  if (gStateGone) return nullptr;
  auto it = state().playing.find(serial);
  if (it == state().playing.end()) return nullptr;
  auto ch = std::move(it->second);
  state().playing.erase(it);
  return ch;
}

}  // namespace rt
