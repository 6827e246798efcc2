// The learning-state reply read into GlobalData, and the pure rules of the map and the menu.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "com/data/GlobalData.hpp"
#include "com/module/durudo/LearningState.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"

namespace {

struct StateCase {
  const char* reply;
  unsigned i, j;
  bool over;
};

TEST(LearningState, RepliesMapToCourseStageAndFinishedFlag) {
  const StateCase cases[] = {
      {"<root><Success>1</Success><LearnDays>7</LearnDays><LearnSetup>3</LearnSetup></root>", 7, 3, false},
      {"<root><LearnDays>12</LearnDays><LearnSetup>8</LearnSetup></root>", 12, 8, true},
      {"<root><LearnDays>101</LearnDays><LearnSetup>9</LearnSetup></root>", 101, 9, false},
      {"<root><LearnSetup>2</LearnSetup></root>", 0, 2, false},                          // LearnDays missing
      {"<root><LearnDays>5</LearnDays></root>", 5, 0, false},                            // LearnSetup missing
      {"<root><LearnDays>abc</LearnDays><LearnSetup>x8</LearnSetup></root>", 0, 0, false},  // not numbers
      {"<root><LearnDays> 14 </LearnDays><LearnSetup>-1</LearnSetup></root>", 14, 0, false},
      {"<root><LearnDays>99999999999</LearnDays><LearnSetup></LearnSetup></root>", 0, 0, false},
      {"<root><LearnDays>3</LearnDays><LearnSetup>7</LearnSetup></root>", 3, 7, false},  // unknown code kept
  };
  for (const auto& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.reply));
    GlobalData::currentCourseIsOver = !c.over;
    LearningState::apply(doc);
    EXPECT_EQ(GlobalData::i, c.i) << c.reply;
    EXPECT_EQ(GlobalData::j, c.j) << c.reply;
    EXPECT_EQ(GlobalData::currentCourseIsOver, c.over) << c.reply;
  }
}

TEST(MapRules, PagesAndCourseFrames) {
  struct Case {
    unsigned i, page;
  };
  for (auto c : {Case{1, 0}, Case{13, 0}, Case{14, 1}, Case{28, 1}, Case{29, 2}, Case{45, 2}, Case{46, 3},
                 Case{64, 3}, Case{65, 4}, Case{83, 4}, Case{84, 5}, Case{101, 5}, Case{102, 5},
                 Case{0, Map1UI::kNoPage}})
    EXPECT_EQ(Map1UI::pageOf(c.i), c.page) << c.i;
  EXPECT_EQ(Map1UI::courseFrame(6, 7), 1);
  EXPECT_EQ(Map1UI::courseFrame(7, 7), 2);
  EXPECT_EQ(Map1UI::courseFrame(8, 7), 3);
  EXPECT_EQ(Map1UI::courseFrame(101, 102), 1);
}

TEST(MenuRules, ProgressTextAndDefaultHead) {
  EXPECT_EQ(MenuUI::progressText(7), "07/101");
  EXPECT_EQ(MenuUI::progressText(10), "10/101");
  EXPECT_EQ(MenuUI::progressText(101), "101/101");
  EXPECT_EQ(MenuUI::progressText(0), "00/101");
  // Only 0 is a girl: frame 2 the girl's head, 3 the boy's, for every other value.
  EXPECT_EQ(MenuUI::headFrame(0), 2);
  EXPECT_EQ(MenuUI::headFrame(1), 3);
  EXPECT_EQ(MenuUI::headFrame(2), 3);
  EXPECT_EQ(MenuUI::headFrame(-1), 3);
}

}  // namespace
