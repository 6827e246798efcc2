#include "com/module/durudo/courses/course14/Course.hpp"

// The prompt is spoken in art/voices/findpt_prompts.tsv.
namespace course14 {

PracticeCUI::PracticeCUI()
    : FindNumberPractice({14, 'C', {1, 2, 3, 4, 5}, "小朋友，从左往右数，请选出排在第", "位的小动物。"}, {1, 2, 3, 4, 5}) {}

}  // namespace course14
