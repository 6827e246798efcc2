#pragma once
// Plays sounds from an indexed list: one entry once (PlayOne), or a run of entries in order with a
// pause before and after each (Play, PlayMulti). Reports "SOUND_COMPLETE" when a single sound ends
// or a run moves past an entry, and "soundComplete" when a run ends. The background music is one.
//
// A count of 0 given to PlayMulti means the rest of the list, from any start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/event.hpp"
#include "rt/core/loop.hpp"
#include "rt/core/guard.hpp"

namespace rt {
class Sound;
class SoundChannel;
}  // namespace rt

class SoundPlayer : public rt::EventDispatcher {
 public:
  SoundPlayer();
  ~SoundPlayer() override;

  // Pauses in whole seconds; key "" files the entry under its index written as text.
  void AddSound(std::shared_ptr<rt::Sound> sound, int pauseBefore = 0, int pauseAfter = 0, const std::string& key = "");
  std::shared_ptr<rt::Sound> GetSound(int index) const;
  int GetSoundCount() const { return static_cast<int>(entries_.size()); }
  std::shared_ptr<rt::Sound> GetLastSound() const { return last_; }

  void PlayOne(int index);
  void PlayKey(const std::string& key);
  void Play();
  void PlayMulti(int start, int count = 0);
  void PlayMultiKey(const std::string& key, int count = 0);
  void Stop();
  void Clear();

  // Whether a sound is playing now (single or run).
  bool playing() const;
  int currentIndex() const { return current_; }

 private:
  int indexOfKey(const std::string& key) const;
  void afterPauseBefore();
  void afterEntryPlayed();
  void afterPauseAfter();
  void cancelTimers();

  struct Entry {
    std::shared_ptr<rt::Sound> sound;
    int before = 0, after = 0;
    std::string key;
  };
  std::vector<Entry> entries_;
  int current_ = 0;
  int rangeEnd_ = 0;
  std::shared_ptr<rt::Sound> last_;
  std::shared_ptr<rt::SoundChannel> run_, single_;
  rt::Loop::TimerId beforeTimer_ = 0, afterTimer_ = 0;
  rt::Guard guard_;  // disconnects its callbacks when it goes
};
