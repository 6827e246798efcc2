// The ranking of a practice against the embedded service: rows from the recorded times of its
// accounts, ten a page, paging limits, a failed page, and the reply reader on broken replies.
#include <gtest/gtest.h>

#include "com/module/durudo/others_ui/RankList_ui.hpp"
#include "com/module/durudo/others_ui/RankPage.hpp"
#include "com/module/durudo/others_ui/GiftShow_ui.hpp"
#include "com/module/durudo/taskModule/CourseOver_ui.hpp"
#include "com/module/durudo/taskModule/MyRank_ui.hpp"
#include "engine_fixture.hpp"

namespace enginetest {
namespace {

// Runs the ranking screen against the embedded service: times go straight into the service's
// store, the screen is opened and clicked through its clips, and `proxy_` counts the requests it
// sends. The cell and row helpers take rows 0 to 9, the numbers in the clip names "p0_mc" to
// "p9_mc".
class RankListTest : public EngineTest {
 protected:
  // `count` other accounts with times 1000, 1100, ... ms in practice `id`.
  void accountsWithTimes(long long id, int count) {
    // The login has to come before the record, because the time is stored under the account that
    // `GlobalData::UID` names at that moment.
    for (int k = 0; k < count; ++k) {
      login();
      store().recordTime(svc::TimeKind::Practice, std::stoll(GlobalData::UID), id, 1000 + 100 * k,
                         "2026-12-25 09:00:00");
    }
    // This account gets no time, so the ranking holds exactly `count` rows. It also gives the
    // count of 0 a logged-in user.
    login();  // the child looking at the ranking
  }
  // Uses EXPECT because gtest's ASSERT macros only work in functions returning void. Tests that
  // need a built screen therefore assert `isBuilt()` themselves.
  std::shared_ptr<RankList_ui> open(unsigned id) {
    auto list = rt::make<RankList_ui>(id);
    EXPECT_TRUE(pumpUntil([&] { return list->isBuilt(); }));
    return list;
  }
  bool rowShown(const std::shared_ptr<RankList_ui>& l, int r) {
    return find(l->uiClip(), "p" + std::to_string(r) + "_mc")->visible();
  }
  std::string cell(const std::shared_ptr<RankList_ui>& l, int r, const char* field) {
    return find<rt::TextField>(find<rt::MovieClip>(l->uiClip(), "p" + std::to_string(r) + "_mc"), field)->text();
  }
  bool shown(const std::shared_ptr<RankList_ui>& l, const char* name) { return find(l->uiClip(), name)->visible(); }
};

// 13 times at ten a page make two pages, the second with three rows.
TEST_F(RankListTest, PagesThroughTheRecordedTimesTenAtATime) {
  accountsWithTimes(4, 13);
  auto list = open(4);
  ASSERT_TRUE(list->isBuilt());
  EXPECT_EQ(list->pageNum(), 2u);
  EXPECT_FALSE(shown(list, "s_btn"));
  EXPECT_TRUE(shown(list, "x_btn"));
  // Times are stored in milliseconds and shown in seconds without a trailing zero: 1000 gives "1"
  // and 1100 gives "1.1".
  EXPECT_EQ(cell(list, 0, "time"), "1");
  EXPECT_EQ(cell(list, 1, "time"), "1.1");
  EXPECT_EQ(cell(list, 0, "playTime"), "2026-12-25 09:00:00");
  EXPECT_TRUE(rowShown(list, 9));
  EXPECT_EQ(proxy_->seen("practicePaihang").size(), 1u);

  click(find(list->uiClip(), "x_btn"));
  ASSERT_TRUE(pumpUntil([&] { return proxy_->seen("practicePaihang").size() == 2 && rowShown(list, 0); }));
  EXPECT_EQ(list->page(), 2u);
  EXPECT_EQ(find<rt::MovieClip>(list->uiClip(), "mc_mc")->currentFrame(), 2);
  // Row 2 of page 2 is account 10 + 2 counted from zero: 1000 + 100 * 12 = 2200 ms.
  EXPECT_EQ(cell(list, 2, "time"), "2.2");  // the 13th account
  EXPECT_FALSE(rowShown(list, 3));  // a short last page shows only its rows
  EXPECT_FALSE(shown(list, "x_btn"));
  EXPECT_TRUE(shown(list, "s_btn"));
  EXPECT_NE(proxy_->seen("practicePaihang").back().body.find("<Page>2</Page>"), std::string::npos);

  click(find(list->uiClip(), "s_btn"));
  // The third request shows that going back asks the service again instead of reusing the first
  // page.
  ASSERT_TRUE(pumpUntil([&] { return proxy_->seen("practicePaihang").size() == 3 && list->page() == 1; }));
  // The tenth row of page 1 is k = 9: 1000 + 900 = 1900 ms.
  ASSERT_TRUE(pumpUntil([&] { return cell(list, 9, "time") == "1.9"; }));
  EXPECT_FALSE(shown(list, "s_btn"));
  EXPECT_TRUE(shown(list, "x_btn"));
}

// The two passes use practices 7 and 10, so the times recorded for one cannot appear in the other.
TEST_F(RankListTest, ASinglePageOrAnEmptyRankingShowsNoPagingButton) {
  for (int others : {0, 3}) {
    accountsWithTimes(7 + others, others);
    auto list = open(7 + others);
    ASSERT_TRUE(list->isBuilt()) << others;
    EXPECT_FALSE(shown(list, "s_btn")) << others;
    EXPECT_FALSE(shown(list, "x_btn")) << others;
    EXPECT_EQ(rowShown(list, 0), others > 0) << others;
    click(find(list->uiClip(), "close_btn"));
    EXPECT_FALSE(list->uiClip()->parent());
  }
}

// 12 times make two pages, so the next button is there to click. The failure is armed after the
// screen opens so that it hits page 2 and not page 1.
TEST_F(RankListTest, AFailedPageLeavesItsRowsEmptyAndPagingBackFetchesAgain) {
  accountsWithTimes(5, 12);
  auto list = open(5);
  ASSERT_TRUE(list->isBuilt());
  proxy_->breakNext("practicePaihang", 1);
  click(find(list->uiClip(), "x_btn"));
  // The failed request still counts as seen. Waiting for the count as well as for the idle loader
  // keeps the check from passing before the request has gone out.
  ASSERT_TRUE(pumpUntil([&] { return !list->resourceLoader()->batchRunning() && proxy_->seen("practicePaihang").size() == 2; }));
  EXPECT_EQ(list->page(), 2u);
  // The rows of page 1 must be hidden too, or they would pass for the rows of page 2.
  for (int r = 0; r < 10; ++r) EXPECT_FALSE(rowShown(list, r)) << r;
  click(find(list->uiClip(), "s_btn"));
  ASSERT_TRUE(pumpUntil([&] { return rowShown(list, 0); }));
  EXPECT_EQ(list->page(), 1u);
}

// Each round closes the ranking before the next click, since the ranks screen is off the stage
// while a ranking is open.
TEST_F(RankListTest, TheRanksScreenOpensTheRankingOfEachPracticeAndComesBack) {
  login();
  GlobalData::i = 2;
  auto ranks = rt::make<MyRank_ui>();
  ASSERT_TRUE(pumpUntil([&] { return ranks->isBuilt(); }));
  for (unsigned k = 1; k <= 3; ++k) {
    click(find(ranks->uiClip(), "rankList" + std::to_string(k) + "_btn"));
    EXPECT_FALSE(ranks->uiClip()->parent());
    auto list = ranks->rankList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(pumpUntil([&] { return list->isBuilt(); }));
    // Course 2 holds practices (2 - 1) * 3 + k, so k = 1 to 3 gives ids 4 to 6.
    const std::string id = "<Gameid>" + std::to_string(3 + k) + "</Gameid>";
    EXPECT_NE(proxy_->seen("practicePaihang").back().body.find(id), std::string::npos) << k;
    click(find(list->uiClip(), "close_btn"));
    EXPECT_TRUE(ranks->uiClip()->parent());
  }
}

TEST_F(RankListTest, TheSummaryShowsTheGiftOfTheCourseAndComesBack) {
  login();
  GlobalData::i = 37;
  auto summary = rt::make<CourseOver_ui>(10, 20, 30);
  ASSERT_TRUE(pumpUntil([&] { return summary->isBuilt(); }));
  click(find(summary->uiClip(), "gift_btn"));
  EXPECT_FALSE(summary->uiClip()->parent());
  auto gift = summary->giftScreen();
  ASSERT_TRUE(gift);
  ASSERT_TRUE(pumpUntil([&] { return gift->isBuilt(); }));
  auto box = find<rt::MovieClip>(gift->uiClip(), "giftBox_mc");
  ASSERT_TRUE(box);
  // The box holds exactly one child once the screen is built: the gift's picture.
  ASSERT_EQ(box->numChildren(), 1);
  EXPECT_EQ(GiftShow_ui::pictureAddress(37), Mark::PNAME_LIB + "/swf/gifts/37.art");
  click(find(gift->uiClip(), "close_btn"));
  EXPECT_FALSE(gift->uiClip()->parent());
  EXPECT_TRUE(summary->uiClip()->parent());
}

// Needs no service or login, as the reader and the time text are static functions working on their
// arguments alone.
TEST(RankPageReader, BrokenRepliesReadAsEmptyOrZeroAndTimesAreCut) {
  struct Case {
    const char* xml;
    unsigned pageNum;
    size_t rows;
  };
  // A page count that is negative or too large for an unsigned reads as 0, while spaces around the
  // number are accepted. Only List elements count as rows, even without attributes, and Toplist
  // may stand before PageNum.
  const Case cases[] = {
      {"<root><PageNum>3</PageNum><Toplist><List Userbabyname=\"a\" Time=\"1\"/></Toplist></root>", 3, 1},
      {"<root><PageNum>-1</PageNum></root>", 0, 0},
      {"<root><PageNum>99999999999</PageNum><Toplist/></root>", 0, 0},
      {"<other/>", 0, 0},
      {"<root><Toplist><List/><Other/><List/></Toplist><PageNum> 2 </PageNum></root>", 2, 2},
  };
  for (const auto& c : cases) {
    pugi::xml_document d;
    d.load_string(c.xml);
    const RankPage p = RankPage::read(d);
    EXPECT_EQ(p.pageNum, c.pageNum) << c.xml;
    EXPECT_EQ(p.rows.size(), c.rows) << c.xml;
  }
  // A reply with 25 rows is cut to ten, the number of row clips on the screen.
  std::string many = "<root><Toplist>";
  for (int k = 0; k < 25; ++k) many += "<List/>";
  pugi::xml_document d;
  d.load_string((many + "</Toplist></root>").c_str());
  EXPECT_EQ(RankPage::read(d).rows.size(), 10u);

  // Times are cut to a tenth and not rounded: 8399.9 ms gives "8.3", where rounding would give
  // "8.4". Negative, non-numeric, empty and overflowing values such as 1e400 give an empty text.
  const std::pair<const char*, const char*> times[] = {
      {"1234", "1.2"}, {"5000", "5"}, {"0", "0"}, {"8399.9", "8.3"}, {"-5", ""}, {"abc", ""}, {"1e400", ""}, {"", ""}};
  for (const auto& [ms, text] : times) EXPECT_EQ(RankPage::secondsText(ms), text) << ms;
}

}  // namespace
}  // namespace enginetest
