#include "com/module/durudo/courses/course16/Course.hpp"

// The prompt is spoken in art/voices/findpt_prompts.tsv.
namespace course16 {

PracticeCUI::PracticeCUI() : OnePromptPractice(16, 'C', "小朋友，哪只小狮子身上的数字能填进空格里？点一点它。") {}

}  // namespace course16
