/*
 * Asks for a room by floor and position, then lights the room touched. A round draws a scene with
 * its prompt, resets the rooms and asks; a touch is judged by the button's name.
 */
#include "com/module/durudo/courses/course44/PracticeA.hpp"

namespace course44 {

namespace {
constexpr unsigned kRounds = 4;
constexpr int kRooms = 8;

// The same sentences are spoken in art/voices/dirpt_prompts.tsv.
const std::vector<std::string> kRoomPrompts = {
    "小朋友，点一点地下二层从左边数第三个房间。", "小朋友，点一点地下一层从左边数第二个房间。",
    "小朋友，点一点地下一层从左边数第四个房间。", "小朋友，点一点地下二层从左边数第一个房间。"};
}  // namespace

PracticeAUI::PracticeAUI() : PromptedPractice(44, 'A', fourPrompts('A', "", "Sound")) {}

void PracticeAUI::AbstractPracticeInit() {
  _totalRoundNum = kRounds;
  _frames = oneTo(kRounds);
  setPrompts(kRoomPrompts, soundIds());
  addScriptToEffect(artClip("effect"));
}

void PracticeAUI::AbstractPracticeStart() {
  drawSceneWithPrompt();
  // Rooms go back to frame 1 so that one lit in an earlier round does not stay lit.
  for (int r = 1; r <= kRooms; ++r)
    if (auto room = sceneClip("mc" + std::to_string(r))) room->gotoAndStop(1);
  askPrompt(false);
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  auto* d = clicked(e);
  if (!d || (d->name() != "rightBtn" && d->name() != "wrongBtn")) return;
  if (d->name() == "rightBtn") right(artClip("effect"));
  else wrong(artClip("effect"));
  // The room is found through its button, and it lights from frame 2 for right and wrong answers
  // alike.
  if (auto room = parentClip(d)) room->gotoAndPlay(2);
}

}  // namespace course44
