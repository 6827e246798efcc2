/*
 * Runs three direction games of four rounds each, all following the same path: init sets the
 * prompts and their sounds, start puts a question, and a click ends in right or wrong. The gem
 * game knows its answer by button name; the animal and house games turn the button name into a
 * prompt index and compare it with the current one.
 */
#include "com/module/durudo/courses/course27/Course.hpp"

#include <array>

namespace course27 {

namespace {
constexpr unsigned kRounds = 4;

// The same sentences are spoken in art/voices/dirpt_prompts.tsv.
const std::vector<std::string> kGemPrompts = {
    "小朋友，宝石藏在圆圆南边的第三格，点一点那一格。", "小朋友，宝石藏在圆圆北边的第五格，点一点那一格。",
    "小朋友，宝石藏在圆圆东边的第四格，点一点那一格。", "小朋友，宝石藏在圆圆西边的第六格，点一点那一格。"};
// Here and in the house prompts the order must stay north, south, west, east, as directionOf
// numbers the buttons that way. The gem prompts run south, north, east, west and do not pass
// through it.
const std::vector<std::string> kAnimalPrompts = {
    "小朋友，点一点在小猪北边的小动物。", "小朋友，点一点在小猪南边的小动物。", "小朋友，点一点在小猪西边的小动物。",
    "小朋友，点一点在小猪东边的小动物。"};
const std::vector<std::string> kHousePrompts = {
    "小朋友，点一点在学校北边的房子。", "小朋友，点一点在学校南边的房子。", "小朋友，点一点在学校西边的房子。",
    "小朋友，点一点在学校东边的房子。"};
}  // namespace

// The position in the table is the result: "xi_btn" gives 2, which matches the third prompt, the
// one about the west.
int directionOf(const std::string& name) {
  static const std::array<const char*, 4> buttons = {"bei_btn", "nan_btn", "xi_btn", "dong_btn"};
  for (std::size_t k = 0; k < buttons.size(); ++k)
    if (name == buttons[k]) return static_cast<int>(k);
  return -1;
}

// ---- A: the gem on the grid ----------------------------------------------------------------------

PracticeAUI::PracticeAUI() : PromptedPractice(27, 'A', fourPrompts('A', "$tipSound", "")) {}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  setPrompts(kGemPrompts, soundIds());
  addScriptToEffect(artClip("effect"));
}

void PracticeAUI::AbstractPracticeStart() {
  const int k = drawPrompt();
  // Prompts count from 0 and frames from 1: k = 2, the fourth cell to the east, shows frame 3.
  if (auto mc = scene()) mc->gotoAndStop(k + 1);
  // Back to rest, or the gem revealed by an earlier right answer could still be showing.
  if (auto gem = sceneClip("bh")) gem->gotoAndStop(1);
  askPrompt(false);
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d) return;
  // Tested before isButton, so that the right cell is not caught by the general case for wrong
  // buttons.
  if (d->name() == "rightBtn") {
    if (auto gem = sceneClip("bh")) gem->gotoAndPlay(2);
    right(artClip("effect"));
  } else if (isButton(d)) {
    wrong(artClip("effect"));
  }
}

// ---- B: the animals round the piglet -------------------------------------------------------------

PracticeBUI::PracticeBUI() : PromptedPractice(27, 'B', fourPrompts('B', "$tipSound", "")) {}

void PracticeBUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  _frames = oneTo(kRounds);
  setPrompts(kAnimalPrompts, soundIds());
}

void PracticeBUI::AbstractPracticeStart() {
  drawSceneWithPrompt();
  // The effect is part of the scene, so it is wired after the draw; A and C wire theirs once in
  // init.
  addScriptToEffect(sceneClip("effect"));
  askPrompt(false);
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const int direction = directionOf(nameOf(e));
  // Other objects give -1 and leave the round open instead of counting as wrong.
  if (direction < 0) return;
  if (direction == static_cast<int>(_index)) right(sceneClip("effect"));
  else wrong(sceneClip("effect"));
}

// ---- C: the houses round the school --------------------------------------------------------------

PracticeCUI::PracticeCUI() : PromptedPractice(27, 'C', fourPrompts('C', "$tipSound", "")) {}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  setPrompts(kHousePrompts, soundIds());
  addScriptToEffect(artClip("effect"));
}

void PracticeCUI::AbstractPracticeStart() { askPrompt(); }

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  const int direction = directionOf(nameOf(e));
  if (direction < 0) return;
  if (direction == static_cast<int>(_index)) right(artClip("effect"));
  else wrong(artClip("effect"));
}

}  // namespace course27
