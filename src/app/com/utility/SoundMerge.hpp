#pragma once
// A list of sounds played one after another, each followed by its pause, then the end function
// (spoken numbers, voice arithmetic). stop() halts the current sound or pause and keeps the index;
// a later play() starts that sound again from its beginning.
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "rt/core/loop.hpp"
#include "rt/core/guard.hpp"

namespace rt {
class Sound;
class SoundChannel;
}  // namespace rt

class SoundMerge {
 public:
  // Called with `cs` (empty when none was given).
  using EndFunction = std::function<void(const std::any& cs)>;

  SoundMerge(std::vector<std::shared_ptr<rt::Sound>> sou, std::vector<double> delay, EndFunction fun = nullptr,
             std::any cs = {});
  ~SoundMerge();
  SoundMerge(const SoundMerge&) = delete;
  SoundMerge& operator=(const SoundMerge&) = delete;

  void play();
  void stop();
  void reset();
  void setCallBack(EndFunction fun, std::any cs = {});

  std::size_t currentIndex() const { return index_; }
  bool pausing() const { return pauseTimer_ != 0; }
  bool sounding() const;

 private:
  void playCurrent();
  void onSoundEnd();
  void onPauseEnd();

  std::vector<std::shared_ptr<rt::Sound>> sounds_;
  std::vector<double> delays_;
  EndFunction fun_;
  std::any cs_;
  std::size_t index_ = 0;
  long last_ = -1;  // the number of sounds less 1
  std::shared_ptr<rt::SoundChannel> channel_;
  rt::Loop::TimerId pauseTimer_ = 0;
  rt::Loop* timerLoop_ = nullptr;
  rt::Guard guard_;  // disconnects its callbacks when it goes
};
