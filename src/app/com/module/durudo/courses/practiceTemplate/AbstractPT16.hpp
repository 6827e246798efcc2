#pragma once
// Drag the right objects into the box, then confirm: 4 rounds, one scene each.
//
// The course supplies: tipTexts() with four texts and the sounds "1Sound" to "4Sound"; scene
// frame k always comes with text k and "kSound".
// Art: `mc` with scene frames 1-4; every child of `mc` on a frame is a draggable clip, and the
// ones that belong in the box carry "R" as the fourth character of their instance name
// ("objR1", "appR"); the box `kuang` and the confirm button `queding` lie outside `mc`; `tip_txt`;
// the effect clip `effect`. `queding` is right when the box holds exactly the "R" objects of the
// scene; other clicks are ignored (presses on the objects are drags).
#include <memory>

#include "com/module/durudo/courses/practiceTemplate/PracticeTemplate.hpp"
#include "com/module/durudo/feature/DragFeature.hpp"

class AbstractPT16 : public PracticeTemplate {
 public:
  // The drag of the round being played, or none.
  const std::unique_ptr<DragFeature>& dragFeature() const { return drag_; }

 protected:
  void AbstractPracticeInit() final;
  void AbstractPracticeStart() final;
  void AbstractClickEvent(rt::Event& e) final;
  void practiceClear() override;

 private:
  std::unique_ptr<DragFeature> drag_;
};
