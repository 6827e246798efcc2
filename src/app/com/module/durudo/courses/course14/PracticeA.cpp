#include "com/module/durudo/courses/course14/Course.hpp"

// The prompt is spoken in art/voices/findpt_prompts.tsv.
namespace course14 {

PracticeAUI::PracticeAUI()
    : FindNumberPractice({14, 'A', {1, 2, 3, 4, 5}, "小朋友，从左往右数，请按第", "个按钮。"}, {1, 2, 3, 4, 5}) {}

}  // namespace course14
