#pragma once
// Logic game 3, the tangram: each round shows a figure as seven outlines ("kuang1".."kuang7",
// inside the round's effect clip) and seven pieces ("dragObj1".."dragObj7"), all in the frame's
// `container`. A piece released within maxDist of its own outline on both axes snaps onto it;
// when all seven sit in place at once the round is right. There is no wrong answer.
#include <memory>
#include <vector>

#include "com/module/durudo/logicModule/AbstractLogicGame.hpp"

class Digit;

namespace logicGame3 {

class LogicGameUI : public AbstractLogicGame {
 public:
  static constexpr double maxDist = 10;
  static constexpr unsigned _totalDragNum = 7;

  explicit LogicGameUI(unsigned level);
  ~LogicGameUI() override;

  unsigned level() const { return _level; }
  const std::shared_ptr<rt::MovieClip>& currentMC() const { return _currentMC; }
  std::shared_ptr<rt::MovieClip> container() const;
  unsigned placedCount() const { return _currentDragNum; }
  // The dragger of a piece of the current figure, or none.
  Digit* dragger(const std::string& pieceName) const;
  // The outline's origin in the container's coordinates: where the piece snaps to.
  rt::Point targetOf(const std::string& pieceName) const;

 protected:
  std::optional<std::string> getRightSoundURL() override;
  void AbstractAdd() override;
  void AbstractPracticeInit() override;
  void AbstractPracticeStart() override;
  void AbstractClickEvent(rt::Event&) override {}
  void practiceClear() override;

 private:
  void onTest(rt::Event& e);
  void clearDraggers();

  unsigned _level;
  std::shared_ptr<rt::MovieClip> _currentMC;
  unsigned _currentDragNum = 0;
  std::shared_ptr<rt::MovieClip> _currentDragObj;
  std::vector<std::shared_ptr<Digit>> _ary;
  std::vector<std::shared_ptr<Digit>> round_;  // the draggers of the current figure
};

}  // namespace logicGame3
