#pragma once
// Base of the four logic games, on the practice base: a visible clock of whole seconds, looping
// background music (loader id "bgm"), the logic games' own right and wrong sounds and the score
// display. A logic game sets up its level and rounds in AbstractPracticeInit and then calls this
// base's AbstractPracticeInit, which starts the clock and the music.
//
// Scenes are drawn without repetition: drawScene takes an entry out of `_frames` and sends the
// level clip there; with as many frames as rounds every scene comes once per play.
#include <memory>
#include <string>

#include "com/module/durudo/AbstractPractice.hpp"
#include "rt/core/timer.hpp"

class SoundUnit;

class AbstractLogicGame : public AbstractPractice {
 public:
  AbstractLogicGame();
  ~AbstractLogicGame() override;

  // Whole seconds of the play so far; the clock stops at the end of the last round.
  unsigned s() const { return _s; }
  bool musicPlaying() const { return musicOn_; }

 protected:
  std::optional<std::string> getRightSoundURL() override;
  std::optional<std::string> getWrongSoundURL() override;
  // Queues the game's art ("@swf") and music ("bgm"), then the base's sounds.
  void queueGame(const std::string& artPath, const std::string& musicName);
  void AbstractPracticeInit() override;
  void practiceClear() override;
  void showTime(unsigned score) final;
  void modExit(rt::Event& e) override;

  // Takes the level clips off their holder and puts back the one of `level` (1-based).
  std::shared_ptr<rt::MovieClip> chooseLevelClip(const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                                 unsigned level, unsigned levels);
  // Removes a random entry of `_frames` and sends `mc` to that frame; the frame, or 0 when none is left.
  int drawScene(const std::shared_ptr<rt::MovieClip>& mc);
  static double random();

  std::shared_ptr<rt::Timer> _time;
  unsigned _s = 0;
  std::shared_ptr<SoundUnit> _bgm;

 private:
  void onTick(rt::Event& e);
  void stopClockAndMusic();
  std::shared_ptr<rt::MovieClip> levelClips_[3];
  bool musicOn_ = false;
};
