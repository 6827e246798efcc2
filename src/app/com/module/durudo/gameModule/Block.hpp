#pragma once
// One cell of the number-block grid: its clip (frames 1 to 3 its looks, 4 chosen, 5 cleared, with
// `num_txt` its number and `fen_txt` the points it scored), a hover glow, and a 100 ms timer that
// fades the points away in 20 steps. A tap goes to Controller::onBlockClick.
#include <memory>

#include "rt/core/timer.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

class Block {
 public:
  static constexpr int kChosenFrame = 4;
  static constexpr int kClearedFrame = 5;
  static constexpr int kFadeTicks = 20;

  explicit Block(std::shared_ptr<rt::MovieClip> mc);
  ~Block();
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  void reset();
  void onClick();
  void recovery();
  void right(unsigned points);
  // Takes off the clip's three listeners and stops the fade.
  void clear();

  const std::shared_ptr<rt::MovieClip>& mc() const { return _mc; }
  bool isDown() const { return _isDown; }
  bool isCleared() const { return cleared_; }
  unsigned number() const;
  int lastFrame() const { return _lastFrame; }
  const std::shared_ptr<rt::Timer>& fadeTimer() const { return _time; }

 private:
  void draw();
  void glow(bool on);
  void onOver(rt::Event& e);
  void onOut(rt::Event& e);
  void onTap(rt::Event& e);
  void onFade(rt::Event& e);
  std::shared_ptr<rt::TextField> field(const char* name) const;

  std::shared_ptr<rt::MovieClip> _mc;
  int _lastFrame = 1;
  bool _isDown = false;
  bool cleared_ = false;
  bool listening_ = false;
  std::shared_ptr<rt::Timer> _time;
};
