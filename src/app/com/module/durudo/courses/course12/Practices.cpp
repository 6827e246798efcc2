#include "com/module/durudo/courses/course12/Course.hpp"

namespace course12 {

namespace {
constexpr int kHoles = 6;
constexpr int kUp = 19;      // a mole that has come up rests here
constexpr int kTapped = 40;  // a tapped mole rests here
}  // namespace

PracticeCUI::PracticeCUI()
    : ChoicePractice(12, 'C',
                     std::vector<Prompt>{{"tip3_1.mp3", "$tip1Sound", "点一点在小熊前面的小地鼠。"},
                                         {"tip3_2.mp3", "$tip2Sound", "点一点在小熊后面的小地鼠。"}},
                     true) {}

std::shared_ptr<rt::MovieClip> PracticeCUI::hole(int h) const { return clip("mc" + std::to_string(h)); }

void PracticeCUI::AbstractPracticeInit() {
  dropHooks();
  for (int h = 1; h <= kHoles; ++h) {
    auto mc = hole(h);
    if (!mc) continue;
    std::weak_ptr<rt::MovieClip> weak = mc;
    auto rest = [weak] {
      if (auto c = weak.lock()) c->stop();
    };
    hook(mc, kUp, rest);
    hook(mc, kTapped, rest);
  }
  addScriptToEffect(clip("effect"));
  startRoundPrompts();
}

void PracticeCUI::AbstractPracticeStart() {
  for (int h = 1; h <= kHoles; ++h)
    if (auto mc = hole(h)) mc->gotoAndStop(1);
  // One mole in front of the mascot, one behind it.
  for (const int h : {drawBetween(1, 3), drawBetween(4, 6)})
    if (auto mc = hole(h)) mc->gotoAndPlay(2);
  askNext();
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  auto* target = targetOf(e);
  if (!target || target->name() != "btn") return;
  auto mc = holderOf(e);
  const std::string name = mc ? mc->name() : std::string();
  const int number = name.size() == 3 && name.rfind("mc", 0) == 0 ? name[2] - '0' : 0;
  if (number < 1 || number > kHoles) return;
  // Only the row counts: any hole in front answers "in front".
  judge(fits(number <= 3 ? 1 : 2), clip("effect"));
  mc->gotoAndPlay("animation");
}

}  // namespace course12
