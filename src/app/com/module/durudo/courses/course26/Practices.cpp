/*
 * Supplies the prompts of three date practices, five to each, through their constructors; the
 * rounds themselves are run by the base class.
 */
#include "com/module/durudo/courses/course26/Course.hpp"

// The prompts are spoken in art/voices/findpt_prompts.tsv.
namespace course26 {

// The answers are the 1st, 4th, 4th, 9th and 19th, so two different questions lead to the 4th.
PracticeAUI::PracticeAUI()
    : ScenePromptsPractice(26, 'A', {
                           "小朋友，1925年8月2日的前一天是几日？",
                           "小朋友，1925年8月3日的后一天是几日？",
                           "小朋友，1925年8月5日的前一天是几日？",
                           "小朋友，1925年8月8日的后一天是几日？",
                           "小朋友，1925年8月20日的前一天是几日？",
                           }) {}

// The first answer is 12; the four months asked about have 31 days each.
PracticeBUI::PracticeBUI()
    : ScenePromptsPractice(26, 'B', {
                           "小朋友，一年有几个月？",
                           "小朋友，三月有多少天？",
                           "小朋友，五月有多少天？",
                           "小朋友，八月有多少天？",
                           "小朋友，十二月有多少天？",
                           }) {}

// 29 February is a real date here, 2012 being a leap year.
PracticeCUI::PracticeCUI()
    : ScenePromptsPractice(26, 'C', {
                           "小朋友，哪一页日历是2010年1月20日？",
                           "小朋友，哪一页日历是2011年2月20日？",
                           "小朋友，哪一页日历是2011年10月20日？",
                           "小朋友，哪一页日历是2012年2月29日？",
                           "小朋友，哪一页日历是2012年2月19日？",
                           }) {}

}  // namespace course26
