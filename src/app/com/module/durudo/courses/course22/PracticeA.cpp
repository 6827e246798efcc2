#include "com/module/durudo/courses/course22/Course.hpp"

// The prompt is spoken in art/voices/findpt_prompts.tsv.
namespace course22 {

PracticeAUI::PracticeAUI() : OnePromptPractice(22, 'A', "小朋友，哪扇门是长方形的？点一点它。") {}

}  // namespace course22
