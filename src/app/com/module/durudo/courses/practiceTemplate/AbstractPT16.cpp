/*
 * Builds a new DragFeature each round from the drawn scene's sprites and the box, and judges its
 * result only when the confirm button is clicked.
 */
#include "com/module/durudo/courses/practiceTemplate/AbstractPT16.hpp"

void AbstractPT16::AbstractPracticeInit() {
  _totalRoundNum = 4;
  addScriptToEffect(artClip("effect"));
  _frames = oneTo(4);
  setPrompts(tipTexts(), {"1Sound", "2Sound", "3Sound", "4Sound"});
  setTip("");
}

void AbstractPT16::AbstractPracticeStart() {
  // Comes first, since the children collected below are those of the frame just shown.
  drawSceneWithPrompt();
  std::vector<DragFeature::Object> objects;
  if (auto mc = scene())
    for (const auto& child : mc->children())
      if (auto clip = std::dynamic_pointer_cast<rt::Sprite>(child))
        objects.emplace_back(clip, clip->name().size() > 3 && clip->name()[3] == 'R');
  // The old round's drag is cleared before its replacement drops it.
  if (drag_) drag_->cleared();
  drag_ = std::make_unique<DragFeature>(std::move(objects), _ui ? _ui->getChildByName("kuang") : nullptr);
  askPrompt(false);
}

void AbstractPT16::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d || d->name() != "queding" || !drag_) return;
  drag_->getResult() ? right(artClip("effect")) : wrong(artClip("effect"));
}

void AbstractPT16::practiceClear() {
  // The drag is cleared before the base class does its own clearing.
  if (drag_) drag_->cleared();
  PracticeTemplate::practiceClear();
}
