/*
 * Gives the shared prompt practice its questions for slots A, B and C. The three lists run in the
 * same order, spring, summer, autumn, winter, so the third entry concerns autumn in each. No
 * answer is written here; the constructors pass on the questions alone.
 */
#include "com/module/durudo/courses/course41/Course.hpp"

// The prompts are spoken in art/voices/findpt_prompts.tsv.
namespace course41 {

PracticeAUI::PracticeAUI()
    : ScenePromptsPractice(41, 'A', {
                           "小朋友，哪一组是春天的月份？",
                           "小朋友，哪一组是夏天的月份？",
                           "小朋友，哪一组是秋天的月份？",
                           "小朋友，哪一组是冬天的月份？",
                           }) {}

PracticeBUI::PracticeBUI()
    : ScenePromptsPractice(41, 'B', {
                           "小朋友，哪幅图画的是春天？",
                           "小朋友，哪幅图画的是夏天？",
                           "小朋友，哪幅图画的是秋天？",
                           "小朋友，哪幅图画的是冬天？",
                           }) {}

PracticeCUI::PracticeCUI()
    : ScenePromptsPractice(41, 'C', {
                           "小朋友，春天常常能看到哪种小动物？",
                           "小朋友，夏天常常能看到哪种小动物？",
                           "小朋友，秋天常常能看到哪种小动物？",
                           "小朋友，冬天常常能看到哪种小动物？",
                           }) {}

}  // namespace course41
