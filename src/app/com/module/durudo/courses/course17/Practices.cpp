/*
 * Runs three practices on odd and even counts, each with five rounds and two alternating prompts.
 * A and C draw scene and prompt apart and judge a click by the prompt index in _index; B draws
 * them together and judges by the parity of the frame on screen. Clicks on anything but the two
 * answer buttons are ignored.
 */
#include "com/module/durudo/courses/course17/Course.hpp"

namespace course17 {

namespace {
// Sizes the frame list and the prompt list as well as the round count, so changing it also needs
// that many scene frames in the art.
constexpr unsigned kRounds = 5;

// The same sentences are spoken in art/voices/dirpt_prompts.tsv.
const char* const kOddAnimals = "小朋友，点一点只数是单数的那一群小动物。";
const char* const kEvenAnimals = "小朋友，点一点只数是双数的那一群小动物。";
const char* const kOddTree = "小朋友，点一点结了单数个桃子的那棵桃树。";
const char* const kEvenTree = "小朋友，点一点结了双数个桃子的那棵桃树。";
const char* const kOddCount = "数一数，点一点只数是单数的小动物。";
const char* const kEvenCount = "数一数，点一点只数是双数的小动物。";

// The slot letter becomes the number in the file name: 'B' gives tip2_1.mp3 and tip2_2.mp3. The
// odd prompt comes first, which byPrompt relies on.
std::vector<courses::PromptedPractice::Sound> twoPrompts(char slot) {
  const std::string s = std::to_string(slot - 'A' + 1);
  return {{"tip" + s + "_1.mp3", "$tip1Sound"}, {"tip" + s + "_2.mp3", "$tip2Sound"}};
}

// dan_btn answers an odd count, asked by the even prompt indexes; shuang_btn the even count.
// None for any other element.
std::optional<bool> byPrompt(const std::string& name, unsigned promptIndex) {
  // With index 2 asked, dan_btn gives true and shuang_btn false.
  if (name == "dan_btn") return promptIndex % 2 == 0;
  if (name == "shuang_btn") return promptIndex % 2 == 1;
  return std::nullopt;
}
}  // namespace

// ---- A: little animals, an effect clip in each scene ---------------------------------------------

PracticeAUI::PracticeAUI() : PromptedPractice(17, 'A', twoPrompts('A')) {}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  _frames = oneTo(kRounds);
  alternatePrompts(kOddAnimals, kEvenAnimals, kRounds);
}

void PracticeAUI::AbstractPracticeStart() {
  drawScene();
  // The effect clip belongs to the scene, so it is looked up after the scene is drawn, and again
  // each round.
  addScriptToEffect(sceneClip("effect"));
  askPrompt();
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  const auto isRight = byPrompt(nameOf(e), _index);
  // An empty result means no answer was clicked, which differs from a result of false.
  if (!isRight) return;
  if (*isRight) right(sceneClip("effect"));
  else wrong(sceneClip("effect"));
}

// ---- B: peach trees, the scene tied to the prompt ------------------------------------------------

PracticeBUI::PracticeBUI() : PromptedPractice(17, 'B', twoPrompts('B')) {}

void PracticeBUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  _frames = oneTo(kRounds);
  alternatePrompts(kOddTree, kEvenTree, kRounds);
  addScriptToEffect(artClip("effect"));
}

void PracticeBUI::AbstractPracticeStart() {
  drawSceneWithPrompt();
  askPrompt(false);
}

void PracticeBUI::AbstractClickEvent(rt::Event& e) {
  const std::string name = nameOf(e);
  // Without this check any other element would count as shuang_btn in the comparison below.
  if (name != "dan_btn" && name != "shuang_btn") return;
  auto mc = scene();
  const bool oddFrame = mc && mc->currentFrame() % 2 == 1;
  // Both sides must agree: on frame 4 oddFrame is false, so dan_btn is wrong and shuang_btn is
  // right.
  if ((name == "dan_btn") == oddFrame) right(artClip("effect"));
  else wrong(artClip("effect"));
}

// ---- C: little animals that pair off after a right answer ----------------------------------------

PracticeCUI::PracticeCUI() : PromptedPractice(17, 'C', twoPrompts('C')) {}

void PracticeCUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  _frames = oneTo(kRounds);
  alternatePrompts(kOddCount, kEvenCount, kRounds);
  addScriptToEffect(artClip("effect"));
}

void PracticeCUI::AbstractPracticeStart() {
  drawScene();
  askPrompt();
  // Puts the pairing clip back to its first frame, since a right answer in an earlier round may
  // have played it.
  if (auto pairs = sceneClip("mc")) pairs->gotoAndStop(1);
}

void PracticeCUI::AbstractClickEvent(rt::Event& e) {
  const auto isRight = byPrompt(nameOf(e), _index);
  if (!isRight) return;
  if (*isRight) {
    right(artClip("effect"));
    if (auto pairs = sceneClip("mc")) pairs->gotoAndPlay(2);
  } else {
    wrong(artClip("effect"));
  }
}

}  // namespace course17
