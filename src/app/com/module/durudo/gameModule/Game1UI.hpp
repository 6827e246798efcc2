#pragma once
// Game 1 of the park, operator choice (id 1001): an equation with its operator missing; one of
// four operator keys answers it. A right key scores 1 and pauses the countdown while the mascot
// reacts; the mascot's reaction (frames 40-82 right, 83-134 wrong) brings the next question.
#include <string>
#include <vector>

#include "com/module/durudo/gameModule/AbstractGame.hpp"

class Game1UI : public AbstractGame {
 public:
  static constexpr int kIdleLast = 39, kRightFirst = 40, kRightLast = 82, kWrongFirst = 83, kWrongLast = 134;

  explicit Game1UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);

  const std::vector<std::string>& rightButtons() const { return _rightButton; }
  // The accepted buttons of a question (kind 1 times, 2 plus, 3 minus, 4 divide).
  static std::vector<std::string> accepted(int kind, double a, double b, double result);

 protected:
  void AbstractAdd() override;
  void AbstractGameInit() override;
  void AbstractGameStart() override;
  void AbstractGameSuspend() override;
  void AbstractGameContinue() override;
  void AbstractGameAgain() override;
  void AbstractGameOver() override;
  void AbstractGameCleared() override;
  void modExit(rt::Event& e) override;

 private:
  void question();
  void keypadPointer(bool on);
  void onKey(rt::Event& e);
  void onNext(rt::Event& e);
  void removeMascotScripts();

  std::vector<std::string> _rightButton;
  std::shared_ptr<rt::MovieClip> mascot_, jsq_, fh_;
};
