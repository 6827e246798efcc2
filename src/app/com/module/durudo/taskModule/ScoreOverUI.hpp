#pragma once
// The practice score screens: the score in `score_txt` and `score2_txt` ("分"), the time in
// `time_txt` ("秒"), a bar `score_mc` growing by 1/100 every 40 ms up to score / 100 with
// `score_txt` riding on its top, a random picture of `effects` (frames 1 to 4) and the screen's
// sound played once.
#include <memory>
#include <string>

#include "com/module/durudo/taskModule/StageOverUI.hpp"

class SoundUnit;

class ScoreOverUI : public StageOverUI {
 public:
  ~ScoreOverUI() override;
  unsigned barSteps() const { return steps_; }

 protected:
  // `time` in seconds; `artUrl` as for StageOverUI (empty: the course path's own screen).
  ScoreOverUI(std::string file, std::string soundUrl, std::string soundId, unsigned score, double time,
              std::string artUrl = {});
  void AbstractAdd() override;
  void AbstractIndeControl() override;
  void stopAll() override;
  virtual void onClick(rt::Event& e) = 0;

  unsigned score_;
  double time_;

 private:
  bool grow();
  void place();
  std::string soundUrl_, soundId_;
  std::shared_ptr<SoundUnit> sound_;
  unsigned steps_ = 0;
};

class PracticePass_ui : public ScoreOverUI {
 public:
  static constexpr const char* BTN_PASS = "btn_pass";
  PracticePass_ui(unsigned num, unsigned score, double time);

 protected:
  void AbstractIndeControl() override;
  void onClick(rt::Event& e) override;

 private:
  unsigned num_;
};

class PracticeFailed_ui : public ScoreOverUI {
 public:
  static constexpr const char* BTN_PLAYAGAIN = "btn_playAgain";
  static constexpr const char* BTN_TEACHINGAGAIN = "btn_teachingAgain";
  PracticeFailed_ui(unsigned score, double time);

 protected:
  void AbstractIndeControl() override;
  void onClick(rt::Event& e) override;
};
