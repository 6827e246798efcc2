#pragma once
// Logic game 4: a target and three candidates per scene. At level 1 they pulse between 0.7 and 1,
// at level 2 they turn. A tapped candidate glides towards the target and stops at the first
// overlap of the two bounding boxes: the right one disappears into the target (frame 2), a wrong
// one glides back to its start. The pointer stays off from the tap to the end of the round.
#include <map>
#include <memory>

#include "com/module/durudo/logicModule/AbstractLogicGame.hpp"
#include "rt/display/geometry.hpp"

namespace rt::tween {
class Tween;
}

namespace logicGame4 {

class LogicGameUI : public AbstractLogicGame {
 public:
  static constexpr double kGlideMs = 500;
  static constexpr double kBackMs = 200;

  explicit LogicGameUI(unsigned level);
  ~LogicGameUI() override;

  unsigned level() const { return _level; }
  const std::shared_ptr<rt::MovieClip>& currentMC() const { return _currentMC; }
  double pulseStep() const { return _scale; }

 protected:
  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event& e) override;
  void practiceClear() override;

 private:
  void onMotion(rt::Event& e);
  void onGlideStep(bool arrived);
  void stopGlides();
  std::shared_ptr<rt::MovieClip> part(const std::string& name) const;

  unsigned _level;
  std::shared_ptr<rt::MovieClip> _currentMC;
  double _scale = -0.03;
  double _rotation = 5;
  std::shared_ptr<rt::MovieClip> _currentTarget;
  std::shared_ptr<rt::tween::Tween> _xt;
  std::shared_ptr<rt::tween::Tween> _yt;
  bool testing_ = false;
  // initX, initY of each candidate, by scene frame and name, remembered when first met.
  std::map<std::pair<int, std::string>, rt::Point> starts_;
  int frame_ = 0;
};

}  // namespace logicGame4
