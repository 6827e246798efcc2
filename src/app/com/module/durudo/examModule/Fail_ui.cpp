/*
 * Gives the base panel its art and sound names, then fill writes the stored score and clock text;
 * 85 shows as "85分".
 */
#include "com/module/durudo/examModule/Fail_ui.hpp"

Fail_ui::Fail_ui(std::string s, int scores)
    : ExamPanel("fail", "正在加载动画效果..", "examFail.mp3", "examFailSound"), clock_(std::move(s)), scores_(scores) {}

void Fail_ui::fill() {
  setText("scores_txt", std::to_string(scores_) + "分");
  setText("time_txt", clock_);
}
