#pragma once
// Game 3 of the park, item sum (id 1003): a row of items, each with its value as its frame's label,
// two at first and one more after each right sum, up to six. The child types the sum on the keypad
// and confirms it; a right sum scores the sum itself, a wrong one costs a lamp and keeps the items.
#include <memory>

#include "com/module/durudo/gameModule/AbstractGame.hpp"

class Game3UI : public AbstractGame {
 public:
  static constexpr unsigned _totalNum = 6;
  static constexpr unsigned kLargestTyped = 100000;

  explicit Game3UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);

  unsigned rightAnswer() const { return _rightAnswer; }
  unsigned currentAnswer() const { return _currentAnswer; }
  unsigned currentNum() const { return _currentNum; }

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
  void drawItems();
  void showItems(bool on);
  void onKey(rt::Event& e);
  void miss();
  void typed(unsigned v);
  void removeCharacterScripts();
  std::shared_ptr<rt::MovieClip> item(unsigned k) const;

  unsigned _rightAnswer = 0;
  unsigned _currentAnswer = 0;
  unsigned _currentNum = 2;
  std::shared_ptr<rt::MovieClip> boy_, dc_, lamps_, jsq_;
};
