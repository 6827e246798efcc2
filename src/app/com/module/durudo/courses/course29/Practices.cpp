/*
 * Configures three number practices by constructor data alone.
 */
#include "com/module/durudo/courses/course29/Course.hpp"

// The prompts are spoken in art/voices/findpt_prompts.tsv.
namespace course29 {

PracticeAUI::PracticeAUI()
    : FindNumberPractice({29, 'A', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}, "小朋友，请选出数字是“", "”的按钮。"},
                         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {}

// The two strings enclose the number asked for, and each triple holds the group sizes of one
// scene.
PracticeBUI::PracticeBUI()
    : SceneNumberPractice({29, 'B', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20}, "小朋友，请选出有", "只的那一群小动物。"},
                          {{9, 12, 14}, {20, 15, 9}, {15, 7, 18}, {16, 13, 4}}) {}

// The triples are heights in centimetres, between 12 and 17.
PracticeCUI::PracticeCUI()
    : SceneNumberPractice({29, 'C', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "小朋友，请选出身高是", "厘米的小动物。"},
                          {{15, 17, 12}, {13, 12, 17}, {15, 14, 12}, {13, 14, 15}}) {}

}  // namespace course29
