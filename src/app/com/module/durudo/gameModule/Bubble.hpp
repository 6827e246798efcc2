#pragma once
// One bubble of the question-bubble game: a container that lets touches through, holding the art's
// bubble clip (Bub: frames 1 to 24 float, "burst" from frame 25 with the plate gone, 61 ends it
// with "burstOver"), falling `_vy` points a display frame. Its question comes into view (`vis`)
// when the plate's text crosses the stage's top edge; reaching the bottom line reports
// "0x0004" and the bubble starts again at the top with a new question, as it does after a burst.
#include <memory>
#include <string>

#include "rt/display/movie_clip.hpp"

class Bubble : public rt::Sprite {
 public:
  static constexpr double kBottomLine = 680;
  static constexpr int kFloatLast = 24;
  static constexpr int kBurstLast = 61;
  static constexpr const char* BURST_OVER = "burstOver";

  // getState: the difficulty the bubbles' questions follow ("cheng", "chu", anything else mixes).
  explicit Bubble(std::shared_ptr<rt::MovieClip> bub);
  ~Bubble() override;

  static inline std::string getState;

  void startMovement();
  void stopMovement();
  void explosion();
  void clear();
  // One display frame of the fall (the frame listener calls it).
  void step();

  bool burst() const { return _burst; }
  bool vis() const { return _vis; }
  bool falling() const { return _lock; }
  unsigned answer() const { return _answer; }
  double vy() const { return _vy; }
  const std::shared_ptr<rt::MovieClip>& bub() const { return _bub; }
  std::string question() const;

 private:
  void reset();
  void listenFrames(bool on);
  void onFrame(rt::Event& e);
  void onBurstOver(rt::Event& e);
  std::shared_ptr<rt::MovieClip> plate() const;

  std::shared_ptr<rt::MovieClip> _bub;
  double _vy = 1;
  unsigned _answer = 0;
  bool _burst = false;
  bool _vis = false;
  bool _lock = false;
  bool framing_ = false;
  bool cleared_ = false;
};
