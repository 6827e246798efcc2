/*
 * Runs a left or right choice over four scenes. Init refills the prompts and the frame list, each
 * start shows the frame tied to the prompt asked, and a click is judged by its sign.
 */
#include "com/module/durudo/courses/course13/Course.hpp"

namespace course13 {

PracticeAUI::PracticeAUI()
    : ChoicePractice(13, 'A', std::vector<Prompt>{{"tip1_1.mp3", "1Sound", "点一点在房子左边的大脚怪。"},
                                                  {"tip1_2.mp3", "2Sound", "点一点在房子右边的大脚怪。"},
                                                  {"tip1_3.mp3", "3Sound", "点一点在大树左边的大脚怪。"},
                                                  {"tip1_4.mp3", "4Sound", "点一点在大树右边的大脚怪。"}}) {}

void PracticeAUI::AbstractPracticeInit() {
  startRoundPrompts();
  _frames = {1, 2, 3, 4};
}

void PracticeAUI::AbstractPracticeStart() {
  auto mc = clip("mc");
  // Without the scene clip nothing is asked, and frame 0 ends the start early.
  const int frame = mc ? askTied() : 0;
  if (frame == 0) return;
  mc->gotoAndStop(frame);
  addScriptToEffect(child(mc, "effect"));
}

void PracticeAUI::AbstractClickEvent(rt::Event& e) {
  // Zero is a click on no answer and is ignored.
  if (const int choice = choiceOf(e)) judge(choice > 0, child(clip("mc"), "effect"));
}

}  // namespace course13
