#include "com/module/durudo/courses/course15/Course.hpp"

// The prompt is spoken in art/voices/findpt_prompts.tsv.
namespace course15 {

PracticeBUI::PracticeBUI()
    : FindNumberPractice({15, 'B', {6, 7, 8, 9, 10}, "小朋友，请帮小猪按下", "楼的按钮。"}, {6, 7, 8, 9, 10}) {}

}  // namespace course15
