#include "com/module/durudo/courses/course25/Course.hpp"

// The prompt is spoken in art/voices/findpt_prompts.tsv.
namespace course25 {

PracticeAUI::PracticeAUI()
    : ScenePromptsPractice(25, 'A', {
                           "小朋友，小明昨天做了什么？",
                           "小朋友，小明今天在做什么？",
                           "小朋友，小明明天要做什么？",
                           "小朋友，小明昨天做了什么？",
                           }) {}

}  // namespace course25
