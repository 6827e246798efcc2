#pragma once
// The intro titles: an animation stage whose only own work is to queue its art.
#include "com/module/durudo/AbstractAnimation.hpp"

class TitlesAnimationUI : public AbstractAnimation {
 public:
  TitlesAnimationUI();
  ~TitlesAnimationUI() override;

 protected:
  void AbstractAdd() override;
};
