#pragma once
// The falling number of the falling-answer game: a text field of the game clip that falls 2 points
// a display frame in the column of one of the four children, steered left, right or down, until its
// drawn pixels touch a child's (HitTestAdapter, children tested left to right). The landing stops it
// for good until newPlay, reports "0x0005" with a Landing on the field, and fades it out over 1 s.
#include <array>
#include <memory>
#include <string>

#include "rt/core/timer.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

class Answer {
 public:
  static constexpr double _vy = 2;
  static constexpr double kDownStep = 5;

  // One child of the row: its clip, the centre of its column and the result of its question.
  struct Kid {
    std::shared_ptr<rt::MovieClip> mc;
    double centerX = 0;
    unsigned answer = 0;
  };
  using Kids = std::array<Kid, 4>;
  struct Landing {
    bool isRight = false;
    std::shared_ptr<rt::MovieClip> mc;
  };

  Answer(std::shared_ptr<rt::TextField> text, const Kids& kids);
  ~Answer();
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;

  void goPlay();
  void setText(const std::string& value);
  void startMovement();
  void stopMovement();
  void newPlay();
  void onDown(const std::string& direction);
  void clear();

  bool locked() const { return _lock; }
  bool landed() const { return landed_; }
  // The column's child, 0 to 3.
  int column() const { return column_; }
  const std::shared_ptr<rt::TextField>& text() const { return _text; }
  // One display frame of the fall (the frame listener calls it).
  void step();

 private:
  void reset();
  void placeOver(int k);
  void updating(bool on);
  void comparison(const Kid& kid);
  void onFrame(rt::Event& e);
  void onFade(rt::Event& e);

  std::shared_ptr<rt::TextField> _text;
  const Kids& kids_;
  int column_ = 0;
  bool _lock = false;
  bool landed_ = false;
  bool frozen_ = false;
  bool updating_ = false;
  bool cleared_ = false;
  std::shared_ptr<rt::Timer> fade_;
};
