#pragma once
// Game 2 of the park, bat shooting (id 1002): six numbered bats fly about; a question "a+b=?" is
// shown and the child taps the bat with its answer. A hit scores 1 and brings a fresh bat and a new
// question for all six; a bat with another number costs a lamp, and the last lamp ends play.
// Every tap on the screen during play sounds a shot, except the tap that starts, resumes or
// switches the music.
#include <memory>
#include <vector>

#include "com/module/durudo/gameModule/AbstractGame.hpp"

class Prey;

class Game2UI : public AbstractGame {
 public:
  static constexpr unsigned _totalNum = 6;

  explicit Game2UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~Game2UI() override;

  const std::vector<std::shared_ptr<Prey>>& liveBats() const { return _ary; }
  const std::vector<std::shared_ptr<Prey>>& dyingBats() const { return _residual; }
  unsigned rightAnswer() const { return _rightAnswer; }
  bool shotArmed() const { return _allow; }
  unsigned shotsFired() const { return shots_; }

 protected:
  void AbstractAdd() override;
  void AbstractGameInit() override;
  void AbstractGameStart() override;
  void AbstractGameSuspend() override;
  void AbstractGameContinue() override;
  void AbstractGameAgain() override;
  void AbstractGameOver() override;
  void AbstractGameCleared() override;
  void onHorn(rt::Event& e) override;
  void modExit(rt::Event& e) override;

 private:
  void newBat();
  void question();
  void listenPlay(bool on);
  void onBatTap(rt::Event& e);
  void onBatOver(rt::Event& e);
  void onBatOut(rt::Event& e);
  void shooting(rt::Event& e);
  void onMove(rt::Event& e);
  void onDelete(rt::Event& e);
  void miss();
  void forget(const std::shared_ptr<Prey>& bat);
  void removeBatScripts();
  std::shared_ptr<Prey> batOf(rt::Event& e) const;

  std::vector<std::shared_ptr<Prey>> _ary, _residual;
  std::vector<std::shared_ptr<rt::MovieClip>> bianfuArr;
  unsigned _rightAnswer = 0;
  bool _allow = false;
  unsigned shots_ = 0;
  std::shared_ptr<rt::MovieClip> container_, gun_, lamps_;
};
