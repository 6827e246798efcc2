#pragma once
// One sound with a function to call when a playback of it ends (prompts and feedback).
// Each play starts a new playback and the unit keeps only the latest; an earlier one plays on.
// A stopped playback calls nothing, and nothing is called once the unit is gone.
#include <functional>
#include <memory>
#include "rt/core/guard.hpp"

namespace rt {
class Sound;
class SoundChannel;
}  // namespace rt

class SoundUnit {
 public:
  explicit SoundUnit(std::shared_ptr<rt::Sound> sou, std::function<void()> fun = nullptr);
  ~SoundUnit();
  SoundUnit(const SoundUnit&) = delete;
  SoundUnit& operator=(const SoundUnit&) = delete;

  // Starts at startTime ms, repeated `circulation` more times.
  void play(double startTime = 0, int circulation = 0);
  // Stops the latest playback without calling the end function.
  void stop();

  const std::shared_ptr<rt::SoundChannel>& channel() const { return channel_; }
  const std::shared_ptr<rt::Sound>& sound() const { return sound_; }

 private:
  std::shared_ptr<rt::Sound> sound_;
  std::function<void()> fun_;
  std::shared_ptr<rt::SoundChannel> channel_;
  rt::Guard guard_;  // disconnects its callbacks when it goes
};
