/*
 * Asks for one of ten nests a round and judges the card tapped by comparing frames. Init fills the
 * numbers; each start takes one out, so none is asked twice in a play, then redraws the nests and
 * deals the cards. The frame of the nest asked stays in _destFrame for the click handler.
 */
#include "com/module/durudo/courses/course15/Course.hpp"

#include <algorithm>

#include "com/utility/Util.hpp"

namespace course15 {

PracticeAUI::PracticeAUI()
    : NumberPromptPractice(15, 'A', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"从左数，第", "个鸟窝里住着谁？在下面找出它。"}) {}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = 5;
  _nums = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  setPieces();
  for (const char* name : {"effect1", "effect2", "effect3"}) addScriptToEffect(artClip(name));
}

void PracticeAUI::AbstractPracticeStart() {
  if (_nums.empty()) return;
  ask(takeAt(_nums, drawPosition(_nums.size())));
  // Every nest gets an animal anew; several may show the same one, only nest n decides.
  for (int t = 1; t <= 10; ++t)
    if (auto nest = artClip("t" + std::to_string(t))) nest->gotoAndStop(static_cast<int>(Util::getRandom(4) + 1));
  auto asked = artClip("t" + std::to_string(_destNum));
  // Read only after the loop above, because the redraw decides the answer.
  _destFrame = asked ? static_cast<unsigned>(asked->currentFrame()) : 0;
  // Exactly one card shows that animal; the two others two different other animals.
  std::vector<int> cards = oneTo(3);
  std::vector<int> animals = oneTo(5);
  for (int k = 0; k < 3; ++k) {
    const int card = takeAt(cards, drawPosition(cards.size()));
    int animal = static_cast<int>(_destFrame);
    if (k == 0) {
      // Removing the answer first keeps it off the other cards: for frame 3 they draw from 1, 2, 4
      // and 5.
      if (auto at = std::find(animals.begin(), animals.end(), animal); at != animals.end()) animals.erase(at);
    } else {
      animal = takeAt(animals, drawPosition(animals.size()));
    }
    if (auto c = artClip("mc" + std::to_string(card))) c->gotoAndStop(animal);
  }
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  auto* target = clicked(e);
  if (!target || target->name() != "btn") return;
  auto card = parentClip(target);
  if (!card || card->name().size() < 3) return;
  // The third character links card and effect: mc2 plays effect2.
  auto effect = artClip("effect" + card->name().substr(2, 1));
  static_cast<unsigned>(card->currentFrame()) == _destFrame ? right(effect) : wrong(effect);
}

}  // namespace course15
