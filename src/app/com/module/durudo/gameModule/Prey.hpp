#pragma once
// One bat of the bat shooting game: a container holding the bat clip (art class MoveObj, with its
// number in `wb_txt`), moving by (`_vx`, `_vy`) points a display frame and bouncing 5 points inside
// the stage's edges. The clip sits inside the container so that the container's x..x+width is
// exactly the bat's drawn box.
//
// The distractors of one question are kept class-wide, so the six bats of a question never show
// the same number twice: newTest empties them, updateAnswer draws one more.
#include <functional>
#include <memory>
#include <vector>

#include "rt/display/movie_clip.hpp"

class Prey : public rt::Sprite {
 public:
  Prey(std::shared_ptr<rt::MovieClip> mc, std::function<void(rt::Event&)> fun);
  ~Prey() override;

  // Places itself in the middle of the stage, draws its velocity, adds the clip and moves.
  void init();

  void startMovement();
  void stopMovement();
  bool moving() const { return moving_; }

  static void newTest();
  static const std::vector<unsigned>& testList() { return _testAry; }
  void updateAnswer(unsigned answer);
  void setAnswer(unsigned answer);
  unsigned getAnswer() const { return shown_; }

  void right();
  void wrong();
  void cleared();

  // One display frame of movement (the frame listener calls it).
  void step();

  const std::shared_ptr<rt::MovieClip>& clip() const { return _mc; }
  int vx() const { return _vx; }
  int vy() const { return _vy; }
  void setVelocity(int vx, int vy) { _vx = vx, _vy = vy; }

 private:
  void onFrame(rt::Event& e);
  void onDelete(rt::Event& e);
  void show(unsigned n);
  static int drawSpeed();

  std::shared_ptr<rt::MovieClip> _mc;
  int _vx = 0, _vy = 0;
  std::function<void(rt::Event&)> _fun;
  unsigned shown_ = 0;
  bool moving_ = false;
  bool listening_ = false;
  inline static std::vector<unsigned> _testAry;
};
