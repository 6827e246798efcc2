/*
 * Gives the shared prompt practice four weekday questions for each of the slots A, B and C. The
 * code holds no weekday as an answer, so a question is identified by its place in the list, and
 * reordering a list changes which question stands at which position.
 */
#include "com/module/durudo/courses/course42/Course.hpp"

// The prompts are spoken in art/voices/findpt_prompts.tsv.
namespace course42 {

PracticeAUI::PracticeAUI()
    : ScenePromptsPractice(42, 'A', {
                           "小朋友，小火箭星期几到达火星？",
                           "小朋友，小火箭星期几到达土星？",
                           "小朋友，小火箭星期几到达海王星？",
                           "小朋友，小火箭星期几到达天王星？",
                           }) {}

PracticeBUI::PracticeBUI()
    : ScenePromptsPractice(42, 'B', {
                           "小朋友，小牛校长星期几带大家跳舞？",
                           "小朋友，小牛校长星期几带大家荡秋千？",
                           "小朋友，小牛校长星期几给大家讲故事？",
                           "小朋友，小牛校长星期几和大家玩跷跷板？",
                           }) {}

PracticeCUI::PracticeCUI()
    : ScenePromptsPractice(42, 'C', {
                           "小朋友，星期几上数学课？",
                           "小朋友，星期几上阅读课？",
                           "小朋友，星期几上体育课？",
                           "小朋友，星期几上美术课？",
                           }) {}

}  // namespace course42
