#pragma once
// Game 7 of the park, question bubbles (id 1007): ten bubbles with a multiplication or division each
// drift down; the child types an answer on the on-screen keypad and submits it, and every bubble in
// view with that answer bursts for a point. A bubble reaching the bottom line lights a lamp; 100
// seconds, or every lamp, end play.
//
// The keypad lives as long as the screen. Its art joins the game clip, below the bubbles, when play
// starts, or when it arrives if play started first; it closes with the game.
#include <memory>
#include <vector>

#include "com/module/durudo/gameModule/AbstractGame.hpp"

class Bubble;
class Keyboard_ui;

class Game7UI : public AbstractGame {
 public:
  static constexpr std::size_t kBubbles = 10;
  static constexpr double kKeypadX = 540, kKeypadY = 404;
  static constexpr double kCursorRestX = 950, kCursorRestY = 583;
  static constexpr double kCharWidth = 26;

  explicit Game7UI(std::shared_ptr<rt::DisplayObject> lastUI = nullptr);
  ~Game7UI() override;

  static const std::string& getState() { return state(); }
  // A new bubble clip of the art that holds `from`.
  static std::shared_ptr<rt::MovieClip> getBub(const rt::DisplayObject* from);

  const std::vector<std::shared_ptr<Bubble>>& bubbles() const { return _bubbles; }
  const std::shared_ptr<Keyboard_ui>& keyboard() const { return keyboard_ui; }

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
  void onDown(rt::Event& e);
  void onMiss(rt::Event& e);
  void onEntryTap(rt::Event& e);
  void onCursor(rt::Event& e);
  void onKeypadShown(rt::Event& e);
  void placeKeypad();
  void dropBubbles();
  void closeKeypad();
  std::shared_ptr<rt::TextField> entry() const;

  std::vector<std::shared_ptr<Bubble>> _bubbles;
  std::shared_ptr<Keyboard_ui> keyboard_ui;
  std::shared_ptr<rt::DisplayObject> cursor_;
  std::shared_ptr<rt::MovieClip> lamps_;
  bool playing_ = false;
};
