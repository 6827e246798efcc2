#include "com/module/durudo/courses/course24/Course.hpp"

// The prompts are spoken in art/voices/findpt_prompts.tsv.
namespace course24 {

PracticeAUI::PracticeAUI() : OnePromptPractice(24, 'A', "小朋友，哪条秘密通道的入口是梯形的？点一点它。") {}

}  // namespace course24
