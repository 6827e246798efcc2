// Sound output through SDL2_mixer. Sounds are decoded into chunks so that many play at once, one
// mixer channel per voice. SDL reports a channel's end on its audio thread; the report only goes
// into a locked queue, and a loop poller delivers it on the loop thread.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "rt/audio/audio_backend.hpp"
#include "rt/core/loop.hpp"

namespace rt {
namespace {

constexpr int kMaxChannels = 256;

// Which voice each mixer channel plays (0: free). Written by the loop thread before a channel
// starts, cleared by the finish callback, so a channel is reused only after its end was reported.
std::array<std::atomic<uint64_t>, kMaxChannels> g_channelVoice{};
std::mutex g_finishedMutex;
std::vector<uint64_t> g_finished;

void onChannelFinished(int channel) {
  if (channel < 0 || channel >= kMaxChannels) return;
  uint64_t voice = g_channelVoice[static_cast<size_t>(channel)].exchange(0);
  if (voice == 0) return;
  std::lock_guard lock(g_finishedMutex);
  g_finished.push_back(voice);
}

struct ChunkClip final : AudioClip {
  Mix_Chunk* chunk = nullptr;
  int frameBytes = 4;  // bytes of one sample frame (all channels)
  int bytesPerMs = 0;
  ~ChunkClip() override {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

class SdlAudioBackend final : public AudioBackend {
 public:
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    frameBytes_ = std::max(1, channels) * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    rate_ = freq;
    allocated_ = Mix_AllocateChannels(16);
    for (auto& v : g_channelVoice) v = 0;
    Mix_ChannelFinished(onChannelFinished);
    open_ = true;
    return true;
  }

  ~SdlAudioBackend() override {
    if (poller_ && Loop::hasCurrent() && &Loop::current() == pollerLoop_) pollerLoop_->removeHook(poller_);
    if (!open_) return;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_)
      if (v.part) Mix_FreeChunk(v.part);
    voices_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "sdl"; }
  bool hasDevice() const override { return true; }

  std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, int64_t, std::string& error) override {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      error = Mix_GetError();
      return nullptr;
    }
    auto clip = std::make_shared<ChunkClip>();
    clip->owner = this;
    clip->chunk = chunk;
    clip->frameBytes = frameBytes_;
    clip->bytesPerMs = frameBytes_ * rate_ / 1000;
    clip->lengthMs = static_cast<int64_t>(chunk->alen) * 1000 / (static_cast<int64_t>(frameBytes_) * rate_);
    return clip;
  }

  VoiceId start(const std::shared_ptr<AudioClip>& clip, int64_t startMs, int extraLoops, double volume,
                std::function<void()> finished) override {
    auto* c = dynamic_cast<ChunkClip*>(clip.get());
    if (!c || c->owner != this) return 0;
    ensurePoller();
    const int channel = freeChannel();
    if (channel < 0) return 0;

    // A start offset plays a view of the chunk's samples from that frame on (loops restart there).
    Mix_Chunk* part = nullptr;
    Mix_Chunk* play = c->chunk;
    if (startMs > 0) {
      int64_t offset = startMs * rate_ / 1000 * frameBytes_;
      if (offset >= c->chunk->alen) {
        // Nothing left to play: end at once, the way a playback past the end does.
        const VoiceId id = next_++;
        voices_[id] = {-1, nullptr, clip, std::move(finished)};
        std::lock_guard lock(g_finishedMutex);
        g_finished.push_back(id);
        return id;
      }
      part = Mix_QuickLoad_RAW(c->chunk->abuf + offset, static_cast<Uint32>(c->chunk->alen - offset));
      if (!part) return 0;
      play = part;
    }
    const VoiceId id = next_++;
    g_channelVoice[static_cast<size_t>(channel)] = id;
    Mix_Volume(channel, toMixVolume(volume));
    if (Mix_PlayChannel(channel, play, std::max(0, extraLoops)) < 0) {
      g_channelVoice[static_cast<size_t>(channel)] = 0;
      if (part) Mix_FreeChunk(part);
      return 0;
    }
    voices_[id] = {channel, part, clip, std::move(finished)};
    return id;
  }

  void stop(VoiceId id) override {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Voice v = std::move(it->second);
    voices_.erase(it);
    // Halting reports the channel's end synchronously; the voice is gone, so the report is dropped.
    if (v.channel >= 0 && g_channelVoice[static_cast<size_t>(v.channel)].load() == id) Mix_HaltChannel(v.channel);
    if (v.part) Mix_FreeChunk(v.part);
  }

  void setVolume(VoiceId id, double volume) override {
    auto it = voices_.find(id);
    if (it != voices_.end() && it->second.channel >= 0) Mix_Volume(it->second.channel, toMixVolume(volume));
  }

 private:
  struct Voice {
    int channel = -1;
    Mix_Chunk* part = nullptr;
    std::shared_ptr<AudioClip> clip;  // the samples stay while the voice plays
    std::function<void()> finished;
  };

  static int toMixVolume(double v) { return static_cast<int>(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME + 0.5); }

  int freeChannel() {
    for (;;) {
      for (int i = 0; i < allocated_; ++i)
        if (g_channelVoice[static_cast<size_t>(i)].load() == 0 && !Mix_Playing(i)) return i;
      if (allocated_ >= kMaxChannels) return -1;
      allocated_ = Mix_AllocateChannels(std::min(kMaxChannels, allocated_ * 2));
    }
  }

  void ensurePoller() {
    if (!Loop::hasCurrent() || (poller_ && pollerLoop_ == &Loop::current())) return;
    pollerLoop_ = &Loop::current();
    poller_ = pollerLoop_->addPoller([this] { deliver(); });
  }

  void deliver() {
    std::vector<uint64_t> done;
    {
      std::lock_guard lock(g_finishedMutex);
      done.swap(g_finished);
    }
    for (uint64_t id : done) {
      auto it = voices_.find(id);
      if (it == voices_.end()) continue;  // stopped meanwhile
      Voice v = std::move(it->second);
      voices_.erase(it);
      if (v.part) Mix_FreeChunk(v.part);
      if (v.finished) v.finished();
    }
  }

  bool open_ = false;
  int frameBytes_ = 4;
  int rate_ = 44100;
  int allocated_ = 0;
  VoiceId next_ = 1;
  std::map<VoiceId, Voice> voices_;
  Loop* pollerLoop_ = nullptr;
  Loop::HookId poller_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSdlAudioBackend() {
  auto backend = std::make_unique<SdlAudioBackend>();
  if (!backend->open()) return nullptr;
  return backend;
}

}  // namespace rt
