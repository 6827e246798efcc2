// Sound output for machines without an audio device: nothing is heard, but every playback ends
// after its length through loop timers, so the screens waiting for sound ends go on as with sound
// (deterministically under the virtual clock).
#include <algorithm>
#include <map>

#include "rt/audio/audio_backend.hpp"
#include "rt/audio/audio_info.hpp"
#include "rt/core/loop.hpp"

namespace rt {
namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  bool hasDevice() const override { return false; }

  std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, int64_t lengthHintMs, std::string& error) override {
    int64_t ms = -1;
    switch (sniffAudioFormat(bytes)) {
      case AudioFormat::Mp3: ms = mp3LengthMs(bytes); break;
      case AudioFormat::Wav: ms = wavLengthMs(bytes); break;
      case AudioFormat::Unknown: break;
    }
    if (ms < 0 && lengthHintMs > 0) ms = lengthHintMs;
    if (ms < 0) {
      error = "not an mp3 or wav sound";
      return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->owner = this;
    clip->lengthMs = ms;
    return clip;
  }

  VoiceId start(const std::shared_ptr<AudioClip>& clip, int64_t startMs, int extraLoops, double,
                std::function<void()> finished) override {
    Loop& loop = Loop::current();
    const int64_t once = std::max<int64_t>(0, clip->lengthMs - std::max<int64_t>(0, startMs));
    const int64_t total = once * (1 + std::max(0, extraLoops));
    const VoiceId id = state_->next++;
    std::weak_ptr<State> weak = state_;
    auto timer = loop.schedule(loop.nowMs() + total, [weak, id, fn = std::move(finished)] {
      if (auto s = weak.lock()) s->voices.erase(id);
      fn();
    });
    state_->voices[id] = {&loop, timer};
    return id;
  }

  void stop(VoiceId id) override {
    auto it = state_->voices.find(id);
    if (it == state_->voices.end()) return;
    // A voice started on a loop that has since gone has no timer left to cancel.
    if (Loop::hasCurrent() && &Loop::current() == it->second.loop) it->second.loop->cancel(it->second.timer);
    state_->voices.erase(it);
  }

  void setVolume(VoiceId, double) override {}

 private:
  struct Voice {
    Loop* loop;
    Loop::TimerId timer;
  };
  struct State {
    std::map<VoiceId, Voice> voices;
    VoiceId next = 1;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace rt
