#pragma once
// Logic games 1 and 2: each round shows one picture scene of the level clip, and the child taps
// the right instance ("rightBtn") among wrong ones ("wrongBtn"). Game 1 then marks the right choice
// (`rightMC` frame 2) whichever was tapped; game 2 at level 2 rolls the scene's objects (children
// of `objs_mc`) inside the box `kuang_mc` while the child decides.
#include <map>
#include <memory>

#include "com/module/durudo/logicModule/AbstractLogicGame.hpp"

class PictureChoiceGame : public AbstractLogicGame {
 public:
  static constexpr double minSpeed = 3;
  static constexpr double maxSpeed = 10;
  struct Speed {
    double xSpeed = 0;
    double ySpeed = 0;
  };

  unsigned level() const { return _level; }
  const std::shared_ptr<rt::MovieClip>& currentMC() const { return _currentMC; }
  // The rolling objects' speeds, by object (game 2, level 2).
  const std::map<const rt::DisplayObject*, Speed>& speeds() const { return speeds_; }

 protected:
  PictureChoiceGame(unsigned game, unsigned level, unsigned levels, bool marksRight, bool rolls);

  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;

  unsigned _level;
  std::shared_ptr<rt::MovieClip> _currentMC;
  std::shared_ptr<rt::DisplayObject> _currentRollObject;

 private:
  void onRoll(rt::Event& e);
  void markRight();
  unsigned game_;
  unsigned levels_;
  bool marksRight_;
  bool rolls_;
  std::map<const rt::DisplayObject*, Speed> speeds_;
};

namespace logicGame1 {
// Three levels; the right choice is marked after every answer.
class LogicGameUI : public PictureChoiceGame {
 public:
  explicit LogicGameUI(unsigned level) : PictureChoiceGame(1, level, 3, true, false) {}
};
}  // namespace logicGame1

namespace logicGame2 {
// Two levels; at level 2 the scene's objects roll and bounce inside the box.
class LogicGameUI : public PictureChoiceGame {
 public:
  explicit LogicGameUI(unsigned level) : PictureChoiceGame(2, level, 2, false, level == 2) {}
};
}  // namespace logicGame2
