#include "com/module/durudo/courses/course33/Course.hpp"

// The prompt is spoken in art/voices/findpt_prompts.tsv.
namespace course33 {

PracticeBUI::PracticeBUI()
    : ScenePromptsPractice(33, 'B', {
                           "小朋友，哪件物品的价钱是1分？",
                           "小朋友，哪件物品的价钱是2分？",
                           "小朋友，哪件物品的价钱是5分？",
                           "小朋友，哪件物品的价钱是6分？",
                           }) {}

}  // namespace course33
