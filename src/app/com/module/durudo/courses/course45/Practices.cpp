/*
 * Runs two route practices that compare the digit in a button's name with the current prompt
 * index. Practice B keeps four effect clips on one screen, while practice C moves a single clip to
 * the frame of the line asked. In both, the outcome plays over the route asked for, not the one
 * touched.
 */
#include "com/module/durudo/courses/course45/Course.hpp"

namespace course45 {

namespace {
constexpr unsigned kRounds = 4;

// The same sentences are spoken in art/voices/dirpt_prompts.tsv.
const std::vector<std::string> kRoutePrompts = {
    "小朋友，点一点从家到学校直直的、不拐弯的路线。", "小朋友，点一点从家到学校拐了五个弯的路线。",
    "小朋友，点一点从家到学校拐了三个弯的路线。", "小朋友，点一点从家到学校拐了一个弯的路线。"};
const std::vector<std::string> kLinePrompts = {
    "小朋友，一号校车从幼儿园出发经过大树，点一点它的路线。", "小朋友，二号校车从幼儿园出发经过小桥，点一点它的路线。",
    "小朋友，三号校车从幼儿园出发经过帐篷，点一点它的路线。", "小朋友，四号校车从幼儿园出发经过蘑菇，点一点它的路线。"};
}  // namespace

std::optional<bool> routeVerdict(const std::string& name, unsigned k) {
  if (name.rfind("btn", 0) != 0) return std::nullopt;
  // The length test comes first, so a bare "btn" counts as a wrong route. For k = 2, "btn2" is
  // true and "btn3" false; k must stay within 0 to 9 to be one digit.
  return name.size() > 3 && name[3] == static_cast<char>('0' + k);
}

// ---- B: straight or with corners -----------------------------------------------------------------

PracticeBUI::PracticeBUI() : PromptedPractice(45, 'B', fourPrompts('B', "", "Sound")) {}

void PracticeBUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  setPrompts(kRoutePrompts, soundIds());
  // The four effects do not depend on the round, so they are scripted once here.
  for (int k = 0; k < 4; ++k) addScriptToEffect(artClip("effect" + std::to_string(k)));
}

void PracticeBUI::AbstractPracticeStart() { askPrompt(); }

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const auto verdict = routeVerdict(nameOf(e), _index);
  if (!verdict) return;
  auto effect = artClip("effect" + std::to_string(_index));
  if (*verdict) right(effect);
  else wrong(effect);
}

// ---- C: the bus lines ----------------------------------------------------------------------------

PracticeCUI::PracticeCUI() : PromptedPractice(45, 'C', fourPrompts('C', "", "Sound")) {}

// The clip is looked up at each call because it belongs to the current frame of `effects`; the
// result is null when `effects` is absent.
std::shared_ptr<rt::MovieClip> PracticeCUI::effect() const {
  auto effects = artClip("effects");
  return effects ? effects->getChild<rt::MovieClip>("effect") : nullptr;
}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  setPrompts(kLinePrompts, soundIds());
}

void PracticeCUI::AbstractPracticeStart() {
  // The prompt is drawn first because the frame label is built from it: k = 2 selects "lable2".
  // The effect on that frame is scripted after the move.
  const int k = drawPrompt();
  if (auto effects = artClip("effects")) effects->gotoAndStop("lable" + std::to_string(k));
  addScriptToEffect(effect());
  askPrompt(false);
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  const auto verdict = routeVerdict(nameOf(e), _index);
  if (!verdict) return;
  if (*verdict) right(effect());
  else wrong(effect());
}

}  // namespace course45
