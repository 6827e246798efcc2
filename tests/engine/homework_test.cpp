// The homework run against the embedded service: the school checks and their messages, the
// assigned course's teaching watched twice, the review replayed in free mode and left in the
// middle, the stored learning state afterwards, and school replies that fail or make no sense.
#include <gtest/gtest.h>

#include "com/core/Dialog.hpp"
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/AbstractTeaching.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/module/durudo/taskModule/ScoreOverUI.hpp"
#include "com/module/durudo/taskModule/SimpleOverUI.hpp"
#include "com/module/school/SchoolLearnOver.hpp"
#include "com/module/school/SchoolLearnStart.hpp"
#include "com/module/school/SchoolReply.hpp"
#include "engine_fixture.hpp"

namespace enginetest {
namespace {

// Each test logs in its own user, puts that user's school and learning state into the service, and
// drives the run by clicking the named buttons. The menu holds the run while it is open, so a null
// homework() means that it has been given up.
class HomeworkTest : public EngineTest {
 protected:
  // The base set-up goes first because the login needs the running service. uid_ then keys the
  // school and learning records, and the name set here is the one txtName has to show.
  void SetUp() override {
    EngineTest::SetUp();
    uid_ = login();
    GlobalData::userBbName = "小明";
  }

  // Writes the user's whole school record. A zero assignment or review means none is set, and an
  // assignment of 0 also gets an empty name.
  void school(const std::string& schoolId, const std::string& classId, unsigned assignment, unsigned review) {
    svc::School s;
    s.schoolId = schoolId;
    s.classId = classId;
    s.schoolName = "阳光幼儿园";
    s.className = "中一班";
    s.assignment = assignment;
    s.assignmentName = assignment ? "数一数 1到5" : "";
    s.review = review;
    service_->core().setSchool(uid_, s);
  }

  // Waits for the menu as well as the map, since openHomework clicks a button inside the menu.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  std::shared_ptr<Map1UI> openMap() {
    auto map = rt::make<Map1UI>(nullptr);
    EXPECT_TRUE(pumpUntil([&] { return map->isBuilt() && map->menu() && map->menu()->isBuilt(); }));
    return map;
  }
  // Opens the homework run from the menu and waits for it to settle (shown, or closed).
  std::shared_ptr<SchoolLearnStart> openHomework(const std::shared_ptr<Map1UI>& map) {
    // The run must exist as soon as the click returns; only its building is waited for. The
    // returned pointer keeps the run alive after the menu drops it, so a test can still ask
    // isClosed().
    click(find(map->menu()->uiClip(), "BtnZuoYe"));
    auto run = map->menu()->homework();
    EXPECT_TRUE(run);
    if (run) {
      // Closing counts as settled too, because a failed school check or a lost reply ends the run
      // before it is ever built.
      EXPECT_TRUE(pumpUntil([&] { return run->isBuilt() || run->isClosed(); }));
    }
    return run;
  }
  // The message box's text, when one shows on the root.
  std::string message() {
    // The field is looked up only when the BTN clip is there, so a txt field of some other screen
    // is not taken for a message. Empty text therefore means that no box is showing.
    auto box = find<rt::MovieClip>(root_, "BTN") ? find<rt::TextField>(root_, "txt") : nullptr;
    return box ? box->text() : "";
  }
  std::string text(const std::shared_ptr<SchoolLearnStart>& run, const char* name) {
    return find<rt::TextField>(run->uiClip(), name)->text();
  }
  // Reads the button's own flag: an unavailable button is hidden but stays in the clip, so the
  // lookup still finds it.
  bool shown(const std::shared_ptr<SchoolLearnStart>& run, const char* name) {
    return find(run->uiClip(), name)->visible();
  }

  long long uid_ = 0;
};

// One map serves all the cases, so each case also shows that the refusal before it left the map
// usable.
TEST_F(HomeworkTest, TheSchoolChecksCloseTheRunWithTheirMessageOverTheLiveMap) {
  struct Case {
    const char* what;
    const char* schoolId;
    const char* classId;
    unsigned assignment, review;
    const char* message;
  };
  // The order matters: the null case stores no record and must run before any school is set. The
  // rest get one check further each time: 0/0 stops at the school, 7/0 at the class, and 7/2 with
  // no work at the last check.
  const Case cases[] = {
      {"no school at all", nullptr, nullptr, 0, 0, SchoolLearnStart::kNoSchoolInfo},
      {"school and class 0: the school's message", "0", "0", 3, 0, SchoolLearnStart::kNoSchool},
      {"no class", "7", "0", 3, 0, SchoolLearnStart::kNoClass},
      {"nothing assigned", "7", "2", 0, 0, SchoolLearnStart::kNothingToDo},
  };
  auto map = openMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.schoolId) school(c.schoolId, c.classId, c.assignment, c.review);
    auto run = openHomework(map);
    ASSERT_TRUE(run);
    ASSERT_TRUE(pumpUntil([&] { return !message().empty(); }));
    EXPECT_EQ(message(), c.message);
    EXPECT_TRUE(run->isClosed());
    EXPECT_FALSE(map->menu()->homework());
    EXPECT_TRUE(map->uiClip()->parent());  // live beneath the message
    // The box must go at once, or the next case would read this case's message as its own.
    click(find(root_, "btnExit"));
    EXPECT_EQ(message(), "");
  }
  // Four openings make four requests, so the school is asked for afresh each time and no earlier
  // answer is reused.
  EXPECT_EQ(proxy_->seen("getSchoolInfo").size(), 4u);
  EXPECT_EQ(proxy_->seen("getSchoolInfo")[0].path, "/school.ashx");
}

TEST_F(HomeworkTest, TheAssignedTeachingPlaysTwiceWithOneStageAndTouchesNoState) {
  school("7", "2", 1, 0);
  // The child stands at course 3, stage 2, while the assignment is course 1. The numbers differ so
  // that a teaching that moved the learning state would be noticed.
  store().setLearning(uid_, {3, 2, std::nullopt});
  GlobalData::i = 3;
  GlobalData::j = 2;
  GlobalData::UserFace = std::make_shared<rt::PixelBuffer>();  // what the login leaves: no picture yet
  auto map = openMap();
  auto run = openHomework(map);
  ASSERT_TRUE(run && run->isBuilt());
  EXPECT_FALSE(map->uiClip()->parent());
  EXPECT_EQ(text(run, "txtName"), "小明");
  EXPECT_EQ(text(run, "txtSchool"), "阳光幼儿园");
  EXPECT_EQ(text(run, "txtClassName"), "中一班");
  EXPECT_EQ(text(run, "txtBody"), "数一数 1到5");
  EXPECT_TRUE(shown(run, "btnStart"));
  EXPECT_FALSE(shown(run, "btnFX"));
  auto holder = find<rt::DisplayObjectContainer>(run->uiClip(), "mcHead");
  // More than one child means a head was added to what the holder already had, and the last child
  // is the topmost one.
  ASSERT_GT(holder->numChildren(), 1);
  EXPECT_GT(holder->getChildAt(holder->numChildren() - 1)->width(), 60);  // the girl's head, fitted in
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::webModule);

  // Drops the requests recorded so far, so the check for upDataLearningState below covers only the
  // teaching.
  proxy_->forget();
  click(find(run->uiClip(), "btnStart"));
  auto teaching = run->teaching();
  ASSERT_TRUE(teaching);
  EXPECT_FALSE(run->uiClip()->parent());  // frozen
  // The first round ends with BtnAgain, which must bring the same teaching object back on display;
  // the second ends with BtnJingJiChang, which gives the teaching up and returns to the run.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(until([&] { return teaching->isBuilt() && teaching->uiClip()->parent(); }));
    ASSERT_TRUE(framesUntil([&] { return run->overScreen() && run->overScreen()->isBuilt(); }, 900));
    EXPECT_EQ(run->teaching(), teaching);
    click(find(run->overScreen()->uiClip(), round == 0 ? "BtnAgain" : "BtnJingJiChang"));
  }
  EXPECT_FALSE(run->teaching());
  EXPECT_TRUE(run->uiClip()->parent());  // live again
  // Gives a late request time to arrive before its absence is checked.
  pumpFor(100);
  EXPECT_TRUE(proxy_->seen("upDataLearningState").empty());
  EXPECT_EQ(GlobalData::i, 3u);
  EXPECT_EQ(GlobalData::j, 2u);

  click(find(run->uiClip(), "BtnClose"));
  EXPECT_TRUE(run->isClosed());
  EXPECT_TRUE(map->uiClip()->parent());
}

TEST_F(HomeworkTest, AReviewLeftInTheMiddlePutsTheLearningStateBackOnBothSides) {
  school("7", "2", 0, 1);  // only a review
  // Service and client both start at course 5, stage 4. The review moves the client to course 1,
  // so the values checked at the end can only come from a restore.
  store().setLearning(uid_, {5, 4, std::nullopt});
  GlobalData::i = 5;
  GlobalData::j = 4;
  auto map = openMap();
  auto run = openHomework(map);
  ASSERT_TRUE(run && run->isBuilt());
  EXPECT_FALSE(shown(run, "btnStart"));
  EXPECT_EQ(text(run, "txtBody"), SchoolLearnStart::kNoAssignmentText);
  ASSERT_TRUE(shown(run, "btnFX"));

  click(find(run->uiClip(), "btnFX"));
  EXPECT_TRUE(run->reviewRunning());
  EXPECT_TRUE(GlobalData::isFree);
  EXPECT_EQ(GlobalData::i, 1u);
  auto c = CourseController::running();
  ASSERT_TRUE(c);
  // Gives false for a stage that is not there yet, so it can be polled before the controller has
  // created the stage.
  const auto built = [&](unsigned code) {
    auto stage = std::dynamic_pointer_cast<AbstractGUI>(c->stage(code));
    return stage && stage->isBuilt();
  };
  // Through the animation and the teaching, then out of practice A by its own exit button.
  ASSERT_TRUE(until([&] { return built(1); }));
  ASSERT_TRUE(framesUntil([&] { return c->currentScreen() && c->currentScreen()->isBuilt(); }, 900));
  click(find(c->currentScreen()->uiClip(), "next_btn"));
  ASSERT_TRUE(until([&] { return built(2); }));
  ASSERT_TRUE(framesUntil([&] {
    return c->currentScreen() && c->currentScreen()->isBuilt() && c->currentScreen()->uiClip()->parent();
  }, 900));
  click(find(c->currentScreen()->uiClip(), "next_btn"));
  std::shared_ptr<AbstractPractice> practice;
  // The cast is repeated on each poll because stage 3 may appear only some time after the click;
  // practice keeps the last result for the steps below.
  ASSERT_TRUE(until([&] {
    practice = std::dynamic_pointer_cast<AbstractPractice>(c->stage(3));
    return practice && practice->isBuilt() && practice->uiClip()->parent();
  }));
  // One answer leaves the practice unfinished. The exit must come after its outcome has played,
  // since the practice ignores clicks until then.
  answer(practice, true);
  click(find(practice->uiClip(), "exit_btn"));

  EXPECT_FALSE(run->reviewRunning());
  EXPECT_FALSE(GlobalData::isFree);
  EXPECT_FALSE(GlobalData::mcFree);
  EXPECT_EQ(GlobalData::i, 5u);
  EXPECT_EQ(GlobalData::j, 4u);
  EXPECT_TRUE(run->uiClip()->parent());  // live again
  // The restored state goes back to the service, which holds it unchanged.
  ASSERT_TRUE(pumpUntil([&] { return proxy_->seen("upDataLearningState").size() == 1; }));
  // Seeing the request does not mean that the service has handled it, so the store is read a
  // little later.
  pumpFor(100);
  const auto stored = store().learning(uid_);
  EXPECT_EQ(stored.course, 5u);
  EXPECT_EQ(stored.stage, 4u);
}

TEST_F(HomeworkTest, SchoolRepliesAreReadAsNumbersAndBrokenOnesNeverCrash) {
  struct Case {
    const char* reply;
    bool ok;
  };
  // The leading number decides and anything but zero is success: 1x reads as 1 and -3 counts,
  // while 00 is zero and x1 has no leading number.
  const Case cases[] = {
      {"<root><Success>1</Success></root>", true},  {"<root><Success>2</Success></root>", true},
      {"<root><Success>1x</Success></root>", true}, {"<root><Success> -3</Success></root>", true},
      {"<root><Success>0</Success></root>", false}, {"<root><Success>00</Success></root>", false},
      {"<root><Success>x1</Success></root>", false}, {"<root><Success></Success></root>", false},
      {"<root/>", false},                            {"", false},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    // The parse result is not looked at: the empty string leaves a document without a root, and
    // that must read as a failure too.
    doc.load_string(c.reply);
    EXPECT_EQ(SchoolReply::succeeded(&doc), c.ok) << c.reply;
  }
  EXPECT_FALSE(SchoolReply::succeeded(nullptr));

  // An assignment naming no course, a review out of range: neither counts.
  school("7", "2", 0, 0);
  // Both replies report success, so only the Chapters values can rule them out: abc gives no
  // number, and 999 lies beyond the last course, 101.
  proxy_->replyNext("getSchoolSX", {"<root><Success>1</Success><Chapters>abc</Chapters></root>"});
  proxy_->replyNext("getSchoolSXFX", {"<root><Success>2</Success><Chapters>999</Chapters></root>"});
  auto map = openMap();
  auto run = openHomework(map);
  ASSERT_TRUE(pumpUntil([&] { return !message().empty(); }));
  EXPECT_EQ(message(), SchoolLearnStart::kNothingToDo);
  click(find(root_, "btnExit"));

  // A lost reply: the run never shows and the map comes back live.
  proxy_->breakNext("getSchoolSXFX", 1);
  // The run settles by closing here, and the map is waited for separately because it may come back
  // later.
  run = openHomework(map);
  ASSERT_TRUE(pumpUntil([&] { return map->uiClip()->parent() != nullptr; }));
  EXPECT_FALSE(map->menu()->homework());
}

}  // namespace
}  // namespace enginetest
