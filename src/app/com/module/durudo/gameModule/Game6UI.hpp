#pragma once
// Game 6 of the park, falling answer (id 1006): four children with a multiplication or division
// each; a number falls over one of them and is steered onto the child whose question it answers.
// A right landing scores 10, a wrong one lights a lamp; 60 seconds, or every lamp, end play. The
// countdown stands still from a landing until the child's reaction ends ("upData").
#include <memory>
#include <vector>

#include "com/module/durudo/gameModule/AbstractGame.hpp"
#include "com/module/durudo/gameModule/Answer.hpp"

class Game6UI : public AbstractGame {
 public:
  static constexpr int kRightFrame = 30;
  static constexpr int kWrongFrame = 80;
  static constexpr int kIdleLast = 29;
  static constexpr int kRightLast = 79;
  static constexpr double kCenters[4] = {215, 475, 775, 1044};

  explicit Game6UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~Game6UI() override;

  const std::vector<unsigned>& testArray() const { return _testArray; }
  const Answer::Kids& kids() const { return kids_; }
  Answer* answer() const { return _answer.get(); }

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
  void getTopic();
  void showQuestion(const Answer::Kid& kid, bool on);
  void updateState(rt::Event& e);
  void upData(rt::Event& e);
  void onSteer(rt::Event& e);
  void listenKids(bool on);
  void removeKidScripts();
  void dropAnswer();

  std::vector<unsigned> _testArray;
  std::unique_ptr<Answer> _answer;
  std::shared_ptr<rt::MovieClip> _fo;
  std::shared_ptr<rt::TextField> answerText_;
  std::shared_ptr<rt::MovieClip> lamps_;
  Answer::Kids kids_;
};
