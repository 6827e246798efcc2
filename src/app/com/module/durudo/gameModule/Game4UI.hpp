#pragma once
// Game 4 of the park, missing digit (id 1004): an addition or subtraction with one number of at
// most 9 replaced by an empty slot; the child drags one of nine digit tiles onto it. A right tile
// scores 10 and pauses the countdown while the frog reacts; right or wrong, the slot then shows the
// right number and the frog's reaction (frames 2-34 wrong, 36-64 right) brings the next equation.
#include <memory>
#include <vector>

#include "com/module/durudo/gameModule/AbstractGame.hpp"

class Digit;

class Game4UI : public AbstractGame {
 public:
  static constexpr int kEmptySlot = 19;
  static constexpr int kWrongFirst = 2, kWrongLast = 34, kRightFirst = 36, kRightLast = 64;

  explicit Game4UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~Game4UI() override;

  unsigned rightAnswer() const { return _rightAnswer; }
  const std::shared_ptr<rt::MovieClip>& dropTarget() const { return _fo; }
  const std::vector<std::shared_ptr<Digit>>& tiles() const { return _ary; }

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
  void equation();
  void showEquation(bool on);
  void onTest(rt::Event& e);
  void onNext(rt::Event& e);
  void clearTiles();
  void removeHeadScripts();
  std::shared_ptr<rt::MovieClip> tile(int k) const;
  std::shared_ptr<rt::MovieClip> number(int k) const;

  unsigned _rightAnswer = 0;
  std::shared_ptr<rt::MovieClip> _fo;
  std::vector<std::shared_ptr<Digit>> _ary;
  std::shared_ptr<rt::MovieClip> dc_, head_, fh_;
};
