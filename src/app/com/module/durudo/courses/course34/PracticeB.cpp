#include "com/module/durudo/courses/course34/Course.hpp"

// The prompt is spoken in art/voices/findpt_prompts.tsv.
namespace course34 {

PracticeBUI::PracticeBUI()
    : ScenePromptsPractice(34, 'B', {
                           "小朋友，哪件商品的价钱是5角？",
                           "小朋友，哪件商品的价钱是8角？",
                           "小朋友，哪件商品的价钱是6角？",
                           "小朋友，哪件商品的价钱是7角？",
                           }) {}

}  // namespace course34
