// A sample course run through its six stages from the map's task button, against the embedded
// learning service: the requests it received and the state it stored.
#include "engine_fixture.hpp"

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/module/durudo/others_ui/Certificate_ui.hpp"
#include "com/module/durudo/taskModule/CourseOver_ui.hpp"
#include "com/module/durudo/taskModule/MyRank_ui.hpp"
#include "com/module/durudo/taskModule/ScoreOverUI.hpp"
#include "com/module/durudo/taskModule/SimpleOverUI.hpp"
#include "com/module/durudo/taskModule/TaskUI.hpp"
#include "com/utility/Util.hpp"

namespace enginetest {
namespace {

// One maths command as the service received it.
struct Sent {
  std::string command;
  // Child elements of the request by name; if a name came twice, the later text would win.
  std::map<std::string, std::string> fields;
};

// Each test starts with a fresh service and one logged-in account. The helpers drive the running
// course through its stages and read back what went over the wire.
class CourseRunTest : public EngineTest {
 protected:
  // The base set-up must come first: login() needs the service and the direct client it creates.
  void SetUp() override {
    EngineTest::SetUp();
    uid_ = login();
  }

  // Requests come back in the order the proxy recorded them, limited to the named commands. A body
  // that is not XML gives an empty command name and so drops out at the filter.
  std::vector<Sent> sent(const std::set<std::string>& commands) const {
    std::vector<Sent> out;
    for (const auto& s : proxy_->seen()) {
      pugi::xml_document doc;
      doc.load_string(s.body.c_str());
      const std::string command = doc.child("root").attribute("name").value();
      if (!commands.count(command)) continue;
      Sent one{command, {}};
      for (auto f : doc.child("root").children()) one.fields[f.name()] = f.text().get();
      out.push_back(std::move(one));
    }
    return out;
  }

  std::shared_ptr<CourseController> controller() const { return CourseController::running(); }
  // Plays an animation or teaching stage to its end on the frame clock.
  void playThrough(unsigned code) {
    // The sign of completion is a between-stage screen. One that is already up would end the wait
    // at once, so let the stage show before calling this. The limit of 600 frames turns a stalled
    // stage into a failure instead of a hang.
    auto c = controller();
    ASSERT_TRUE(c);
    auto stage = std::dynamic_pointer_cast<AbstractGUI>(c->stage(code));
    ASSERT_TRUE(stage);
    ASSERT_TRUE(framesUntil([&] { return screen() != nullptr; }, 600)) << "stage " << code << " never completed";
  }
  // The first `wrongs` rounds are answered wrongly and the rest rightly, so practise(3, 1) misses
  // round 0 only.
  void practise(unsigned code, int wrongs = 0) {
    auto p = waitStage<AbstractPractice>(code);
    ASSERT_TRUE(p);
    for (unsigned k = 0; k < p->totalRounds(); ++k) answer(p, static_cast<int>(k) >= wrongs);
  }

  // The last child is drawn on top. The count is checked first so that an empty root does not ask
  // for index -1.
  bool onTopIs(const std::shared_ptr<rt::DisplayObject>& d) const {
    return d && root_->numChildren() > 0 && root_->getChildAt(root_->numChildren() - 1) == d;
  }

  // Kept because login() overwrites the ids in GlobalData when a test adds more accounts.
  long long uid_ = 0;
  std::shared_ptr<Map1UI> map_;
};

TEST_F(CourseRunTest, SixStagesFromTheMapRecordProgressAndTimesInTheService) {
  map_ = rt::make<Map1UI>(nullptr);
  // Loading runs in real time, not on the virtual clock, so it is pumped for and not advanced.
  ASSERT_TRUE(pumpUntil([&] { return map_->isBuilt(); }));
  auto mc1 = find<rt::MovieClip>(map_->uiClip(), "mc1");
  ASSERT_TRUE(mc1);
  click(mc1->getChild<rt::DisplayObject>("task_btn"));
  // The task screen shows the course not yet begun.
  ASSERT_TRUE(pumpUntil([&] { return find(root_, "btns_mc") != nullptr; }));
  auto btns = find<rt::MovieClip>(root_, "btns_mc");
  EXPECT_EQ(btns->currentFrame(), 1);
  EXPECT_FALSE(map_->uiClip()->parent());  // frozen
  click(find(root_, "start_btn"));

  // Stage 1 and its screen.
  waitStage<AbstractAnimation>(1);
  playThrough(1);
  press(waitScreen<AnimationAOver_ui>(), "next_btn");
  // Stage 2: the teaching plays its paragraphs.
  waitStage<AbstractTeaching>(2);
  playThrough(2);
  press(waitScreen<TeachingOver1_ui>(), "next_btn");

  // Practice A: one wrong answer fails it; the failure screen shows 75 and nothing is sent.
  proxy_->forget();
  practise(3, 1);
  auto failed = waitScreen<PracticeFailed_ui>();
  ASSERT_TRUE(failed);
  EXPECT_EQ(find<rt::TextField>(failed->uiClip(), "score2_txt")->text(), "75分");
  EXPECT_TRUE(sent({"upDataLearningState", "recordPracticeTime"}).empty());
  // A failed practice does not move the stage on.
  EXPECT_EQ(GlobalData::j, 3u);
  press(failed, "playAgain_btn");
  practise(3);
  auto pass = waitScreen<PracticePass_ui>();
  ASSERT_TRUE(pass);
  // Copied while the run is live, to compare with the text on the summary later.
  const double timeA = *controller()->practiceTime(1);
  press(pass, "next_btn");
  practise(4);
  press(waitScreen<PracticePass_ui>(), "next_btn");
  practise(5);
  pass = waitScreen<PracticePass_ui>();
  // The same screen class serves all three practices; the frame of xx_mc tells which one was
  // passed.
  EXPECT_EQ(find<rt::MovieClip>(pass->uiClip(), "xx_mc")->currentFrame(), 3);
  press(pass, "next_btn");

  // The summary: practice A was played in this run, so nothing is asked of the service.
  auto summary = waitScreen<CourseOver_ui>();
  ASSERT_TRUE(summary);
  EXPECT_TRUE(sent({"getPracticeTime"}).empty());
  EXPECT_EQ(find<rt::TextField>(summary->uiClip(), "timeA_txt")->text(), StageOverUI::secondsText(timeA) + "秒");
  press(summary, "next_btn");
  waitStage<AbstractAnimation>(6);
  playThrough(6);
  auto end = waitScreen<AnimationBOver_ui>();
  // Taken before the last press, after which running() gives null. The checks below still need
  // this run for its end flag and its times.
  auto run = controller();
  press(end, "returnMainScene_btn");

  // Back on the map, the run released.
  EXPECT_TRUE(run->hasEnded());
  EXPECT_FALSE(CourseController::running());
  EXPECT_TRUE(onTopIs(map_->uiClip()));
  EXPECT_TRUE(GlobalData::currentCourseIsOver);

  // What the service heard after the failed play, in order: the state first, then the time.
  const auto s = sent({"upDataLearningState", "recordPracticeTime"});
  // Each of the three passes sends a pair. The state sent is the next stage, 4 and then 5, but the
  // third pass sends 8 and not 6, so the service has the course as finished before the closing
  // animation plays.
  ASSERT_EQ(s.size(), 6u);
  const std::pair<const char*, const char*> expected[] = {
      {"upDataLearningState", "4"}, {"recordPracticeTime", "1"}, {"upDataLearningState", "5"},
      {"recordPracticeTime", "2"},  {"upDataLearningState", "8"}, {"recordPracticeTime", "3"}};
  for (std::size_t k = 0; k < s.size(); ++k) {
    EXPECT_EQ(s[k].command, expected[k].first) << k;
    // The two commands carry their number in different fields; at() throws if the expected one is
    // absent.
    const auto& key = s[k].command == "upDataLearningState" ? s[k].fields.at("j") : s[k].fields.at("PracticeID");
    EXPECT_EQ(key, expected[k].second) << k;
  }
  // What it stored: the day's course finished, the three times as they were played.
  const auto state = store().learning(uid_);
  EXPECT_EQ(state.course, 1u);
  EXPECT_EQ(state.stage, 8u);
  for (unsigned k = 1; k <= 3; ++k) {
    auto t = store().time(svc::TimeKind::Practice, uid_, k);
    ASSERT_TRUE(t) << k;
    // The store keeps milliseconds and the run seconds. The tolerance leaves room for a time cut
    // to one decimal.
    EXPECT_NEAR(t->last / 1000, *run->practiceTime(k), 0.1) << k;
  }
}

// The day's course is 5 at stage 4 and the replay is course 2. Both the service's row and the two
// globals must come out as they went in.
TEST_F(CourseRunTest, FreeReplayRecordsTimesAndLeavesTheLearningStateUntouched) {
  store().setLearning(uid_, {5, 4, std::nullopt});
  GlobalData::i = 5;
  GlobalData::j = 4;
  // The free-course screen's part: remember the day's course, choose course 2, listen for the end.
  GlobalData::zi = GlobalData::i;
  GlobalData::i = 2;
  GlobalData::isFree = true;
  GlobalData::mcFree = std::make_shared<rt::EventDispatcher>();
  int freeEnds = 0;
  GlobalData::mcFree->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "free", [&](rt::Event&) {
    ++freeEnds;
    GlobalData::i = GlobalData::zi;
    GlobalData::j = GlobalData::zj;
  }));
  proxy_->forget();
  // The result is not kept: running() must hold on to the run while it lasts.
  rt::make<CourseController>();
  EXPECT_EQ(GlobalData::j, 1u);  // the replay starts at the beginning
  waitStage<AbstractAnimation>(1);
  playThrough(1);
  press(waitScreen<AnimationAOver_ui>(), "next_btn");
  waitStage<AbstractTeaching>(2);
  playThrough(2);
  press(waitScreen<TeachingOver1_ui>(), "next_btn");
  for (unsigned code = 3; code <= 5; ++code) {
    practise(code);
    press(waitScreen<PracticePass_ui>(), "next_btn");
  }
  auto summary = waitScreen<CourseOver_ui>();
  ASSERT_TRUE(summary);
  EXPECT_FALSE(find(summary->uiClip(), "gift_btn"));  // the free-mode art
  EXPECT_FALSE(GlobalData::currentCourseIsOver);      // a replay of another course finishes nothing
  press(summary, "next_btn");
  // The end is signalled within the press on the summary. A free run stops here and has no sixth
  // stage, unlike the run from the map.
  EXPECT_EQ(freeEnds, 1);
  EXPECT_FALSE(GlobalData::isFree);
  EXPECT_FALSE(CourseController::running());
  EXPECT_EQ(GlobalData::i, 5u);
  EXPECT_EQ(GlobalData::j, 4u);

  EXPECT_TRUE(sent({"upDataLearningState"}).empty());
  const auto times = sent({"recordPracticeTime"});
  ASSERT_EQ(times.size(), 3u);
  // Practice numbers run on across the courses, three to each, so course 2 has 4 to 6.
  EXPECT_EQ(times[0].fields.at("PracticeID"), "4");  // (2 - 1) * 3 + 1
  const auto state = store().learning(uid_);
  EXPECT_EQ(state.course, 5u);
  EXPECT_EQ(state.stage, 4u);
}

TEST_F(CourseRunTest, ResumedRunsAskTheServiceForTheTimesNotPlayed) {
  // Earlier days' times of course 1.
  store().recordTime(svc::TimeKind::Practice, uid_, 1, 12300, "2026-12-25 10:00:00");
  store().recordTime(svc::TimeKind::Practice, uid_, 2, 45600, "2026-12-25 10:05:00");
  // timeB is -1 where B is played in the run itself and its time cannot be known beforehand.
  struct Case {
    unsigned resumeAt;
    std::string asked;
    double timeA, timeB;
  };
  // Resumed at C first: the run at B records a new time for B.
  const Case cases[] = {{5, "1,2,", 12.3, 45.6}, {4, "1,", 12.3, -1}};
  for (const auto& c : cases) {
    // The service and the globals are set alike, as if the state had just been read.
    store().setLearning(uid_, {1, c.resumeAt, std::nullopt});
    GlobalData::i = 1;
    GlobalData::j = c.resumeAt;
    // Forgotten for each case, since exactly one time request is expected per run.
    proxy_->forget();
    rt::make<CourseController>();
    // A run resumed at a practice goes straight to it, with no animation or teaching before.
    for (unsigned code = c.resumeAt; code <= 5; ++code) {
      practise(code);
      press(waitScreen<PracticePass_ui>(), "next_btn");
    }
    auto summary = waitScreen<CourseOver_ui>();
    ASSERT_TRUE(summary);
    const auto asked = sent({"getPracticeTime"});
    ASSERT_EQ(asked.size(), 1u);
    // All missing times go into one request, as numbers each followed by a comma: resuming at 5
    // skips A and B, hence "1,2,".
    EXPECT_EQ(asked[0].fields.at("PracticeID"), c.asked);
    // 12300 ms in the store must come back as exactly 12.3 seconds.
    EXPECT_EQ(*controller()->practiceTime(1), c.timeA);
    if (c.timeB > 0) {
      EXPECT_EQ(*controller()->practiceTime(2), c.timeB);
    }
    // From the map's course, exit_btn also leads on to stage 6, as next_btn does in the full run.
    press(summary, "exit_btn");
    waitStage<AbstractAnimation>(6);
    playThrough(6);
    press(waitScreen<AnimationBOver_ui>(), "returnMainScene_btn");
    EXPECT_FALSE(CourseController::running());
    // The finished run has set this flag; the next case must start without it.
    GlobalData::currentCourseIsOver = false;
  }
}

TEST_F(CourseRunTest, TeachingAgainAfterAFailureKeepsTheStageAndReplaysThatPractice) {
  store().setLearning(uid_, {1, 4, std::nullopt});
  GlobalData::i = 1;
  GlobalData::j = 4;
  rt::make<CourseController>();
  // Two wrong answers, enough to fail.
  practise(4, 2);
  press(waitScreen<PracticeFailed_ui>(), "teachingAgain_btn");
  waitStage<AbstractTeaching>(2);  // built now: the run was resumed at a practice
  playThrough(2);
  // Stage 2 is on show, but the course's progress stays at the practice that failed.
  EXPECT_EQ(GlobalData::j, 4u);
  auto again = waitScreen<TeachingOver2_ui>();
  // Fetched before the replay, so the check below can tell the same object from a newly built one.
  auto practiceB = controller()->stage(4);
  press(again, "playAgain_btn");
  auto p = waitStage<AbstractPractice>(4);
  EXPECT_EQ(p->asModule(), practiceB);  // the same practice, played again
  // Because the object is reused, its score has to be cleared for the new play.
  EXPECT_EQ(p->score(), 0u);
  EXPECT_EQ(store().learning(uid_).stage, 4u);
}

TEST_F(CourseRunTest, ACourseThatCannotRunGivesTheMapBackWithTheErrorPopup) {
  struct Case {
    unsigned i, j;
  };
  // The fixture's factory has a creator for courses 1, 2 and 37 only, so 3 gets null.
  const Case cases[] = {{3, 1}, {1, 7}, {1, 0}, {102, 1}};  // no creator, codes outside 1-6, past the last course
  map_ = rt::make<Map1UI>(nullptr);
  ASSERT_TRUE(pumpUntil([&] { return map_->isBuilt(); }));
  for (const auto& c : cases) {
    GlobalData::i = c.i;
    GlobalData::j = c.j;
    root_->removeChild(map_->uiClip().get());  // frozen, as the task screen leaves it
    auto run = rt::make<CourseController>();
    // Nothing is pumped in between: the constructor itself must end the run and put the map back.
    EXPECT_TRUE(run->hasEnded()) << c.i << "/" << c.j;
    EXPECT_FALSE(CourseController::running());
    EXPECT_TRUE(map_->uiClip()->parent()) << c.i << "/" << c.j;
    ASSERT_TRUE(pumpUntil([&] { return find(root_, "error_txt") != nullptr; }));
    // Closed in each case, or the next search for error_txt would find this popup.
    click(find(root_, "close_btn"));
  }
}

// The event is sent at three moments: while the stage is still loading, during the practice, and
// with the failure screen up. In each the root must end up empty, map included.
TEST_F(CourseRunTest, ALogoutMidRunLeavesNoMapOverTheLoginAndReleasesTheRun) {
  enum When { Loading, Playing, BetweenStages };
  for (When when : {Loading, Playing, BetweenStages}) {
    map_ = rt::make<Map1UI>(nullptr);
    ASSERT_TRUE(pumpUntil([&] { return map_->isBuilt(); }));
    GlobalData::i = 1;
    GlobalData::j = 3;
    root_->removeChild(map_->uiClip().get());
    auto run = rt::make<CourseController>();
    // In the Loading case nothing is waited for, so the event meets a run whose stage has not
    // arrived.
    if (when != Loading) waitStage<AbstractPractice>(3);
    if (when == BetweenStages) {
      practise(3, 1);
      waitScreen<PracticeFailed_ui>();
    }
    GlobalData::EventOBJ->dispatch("0x0002");
    for (int k = 0; k < 3; ++k) loop_.tick();
    EXPECT_TRUE(run->hasEnded()) << when;
    EXPECT_FALSE(CourseController::running());
    // Real time passes here, because a load begun before the event could still finish and add its
    // stage.
    pumpFor(100);  // nothing that was loading shows up later
    EXPECT_EQ(root_->numChildren(), 0) << when;  // no map, stage, screen or snapshot left
  }
}

TEST_F(CourseRunTest, ScoreScreensGrowTheBarToTheScoreAndPrintTheTime) {
  // ticks is the number of 40 ms steps the bar needs, one per point, with 1 for a score of 0. The
  // times are cut and not rounded: 999 ms gives 0.9. A whole number has no decimal.
  struct Case {
    unsigned score;
    double ms;
    const char* time;
    unsigned ticks;
  };
  const Case cases[] = {{100, 999, "0.9秒", 100}, {60, 3000, "3秒", 60}, {0, 12345, "12.3秒", 1}};
  for (const auto& c : cases) {
    auto s = rt::make<PracticeFailed_ui>(c.score, Util::getNum(c.ms / 1000, 1));
    ASSERT_TRUE(pumpUntil([&] { return s->isBuilt(); }));
    EXPECT_EQ(find<rt::TextField>(s->uiClip(), "time_txt")->text(), c.time);
    EXPECT_EQ(find<rt::TextField>(s->uiClip(), "score_txt")->text(), std::to_string(c.score) + "分");
    auto bar = find(s->uiClip(), "score_mc");
    EXPECT_EQ(bar->scaleY(), 0);
    // Stops one step short: for 100 that is 99 * 40 = 3960 ms, and the bar must still be below its
    // score.
    loop_.advance(40 * (c.ticks - 1));
    if (c.score > 0) {
      EXPECT_LT(s->barSteps(), c.score);
    }
    // Three steps are more than the one still due, so this also shows that the bar stops at the
    // score.
    loop_.advance(40 * 3);
    EXPECT_EQ(s->barSteps(), c.score);
    EXPECT_NEAR(bar->scaleY(), c.score / 100.0, 1e-9);
    auto text = find<rt::TextField>(s->uiClip(), "score_txt");
    // The score stands 1 above the bar's top edge. The bar's y is its foot, so the top is y less
    // the height.
    EXPECT_NEAR(text->y(), bar->y() - bar->height() - 1 - text->height(), 1e-6);
    int results = 0;
    s->addEventListener(PracticeFailed_ui::BTN_PLAYAGAIN, rt::Listener::keyed(this, "r", [&](rt::Event&) { ++results; }));
    click(find(s->uiClip(), "playAgain_btn"));
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(s->uiClip()->parent());
  }
}

TEST_F(CourseRunTest, SummaryBarsSplitTheTotalTimeAndRanksComeFromTheService) {
  // Of 60 seconds in total these are 16.7, 33.3 and 50 percent. Shares are rounded up to whole
  // steps: 17, 34 and 50.
  auto summary = rt::make<CourseOver_ui>(10, 20, 30);
  ASSERT_TRUE(pumpUntil([&] { return summary->isBuilt(); }));
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::localModule);
  // 60 steps of 40 ms, more than the 50 that the tallest bar takes.
  loop_.advance(40 * 60);
  EXPECT_EQ(summary->barSteps(0), 17u);
  EXPECT_EQ(summary->barSteps(1), 34u);
  EXPECT_EQ(summary->barSteps(2), 50u);
  EXPECT_EQ(find<rt::TextField>(summary->uiClip(), "timeB_txt")->text(), "20秒");

  // Two other accounts were faster in practice A of course 1, none played practice B.
  for (double ms : {5000.0, 6000.0}) {
    const auto other = login();
    store().recordTime(svc::TimeKind::Practice, other, 1, ms, "2026-12-25 09:00:00");
  }
  // 9000 ms is behind 5000 and 6000, hence third place. In practice 3 this account is the only one
  // and comes first.
  store().recordTime(svc::TimeKind::Practice, uid_, 1, 9000, "2026-12-25 09:10:00");
  store().recordTime(svc::TimeKind::Practice, uid_, 3, 9000, "2026-12-25 09:20:00");
  // login() above left the last of the other accounts in UID; the ranks must be asked for this
  // one.
  GlobalData::UID = std::to_string(uid_);
  GlobalData::i = 1;
  click(find(summary->uiClip(), "myRank_btn"));
  EXPECT_FALSE(summary->uiClip()->parent());
  auto ranks = summary->rankScreen();
  ASSERT_TRUE(ranks);
  ASSERT_TRUE(pumpUntil([&] { return ranks->isBuilt(); }));
  EXPECT_EQ(find<rt::TextField>(ranks->uiClip(), "rank1_txt")->text(), "第3名");
  EXPECT_EQ(find<rt::TextField>(ranks->uiClip(), "rank2_txt")->text(), "暂无");  // no row: the art's text
  EXPECT_EQ(find<rt::TextField>(ranks->uiClip(), "rank3_txt")->text(), "第1名");
  click(find(ranks->uiClip(), "close_btn"));
  EXPECT_TRUE(summary->uiClip()->parent());
  EXPECT_TRUE(onTopIs(summary->uiClip()));
  // 10000 is the last rank printed as a number.
  EXPECT_EQ(MyRank_ui::rankText("10001"), "10000名以后");
  EXPECT_EQ(MyRank_ui::rankText("10000"), "第10000名");
}

TEST_F(CourseRunTest, TaskScreenShowsTheStageAndANewStartResetsTheServiceFirst) {
  struct Case {
    unsigned j;
    int btns, tip;
  };
  // Stage 1 is not begun, 4 is under way and 8 is finished; tip_mc changes only for the last.
  const Case cases[] = {{1, 1, 1}, {4, 2, 1}, {8, 3, 2}};
  for (const auto& c : cases) {
    GlobalData::i = 1;
    GlobalData::j = c.j;
    auto task = rt::make<TaskUI>();
    ASSERT_TRUE(pumpUntil([&] { return task->isBuilt(); }));
    EXPECT_EQ(find<rt::MovieClip>(task->uiClip(), "btns_mc")->currentFrame(), c.btns) << c.j;
    EXPECT_EQ(find<rt::MovieClip>(task->uiClip(), "tip_mc")->currentFrame(), c.tip) << c.j;
    EXPECT_GT(find<rt::DisplayObjectContainer>(task->uiClip(), "progress_mc")->numChildren(), 0);
    // Only the course under way goes on to test the new start; the other screens are closed here
    // so that they do not pile up.
    if (c.j != 4) {
      task->exit();
      continue;
    }
    // The row starts at 4, so the 1 read back later can only come from the reset.
    store().setLearning(uid_, {1, 4, std::nullopt});
    proxy_->forget();
    int started = 0;
    task->addEventListener(UIEvent::MODULE_COMPLETE, rt::Listener::keyed(this, "s", [&](rt::Event&) { ++started; }));
    click(find(task->uiClip(), "newStart_btn"));
    // Checked straight after the click, before the loop has run and a reply could come in.
    EXPECT_EQ(started, 0);  // not before the service answered
    ASSERT_TRUE(pumpUntil([&] { return started == 1; }));
    EXPECT_EQ(store().learning(uid_).stage, 1u);
    EXPECT_TRUE(task->courseController());
    // The screen has let go of its loader by the time it hands over to the course.
    EXPECT_FALSE(task->resourceLoader());
    waitStage<AbstractAnimation>(1);
  }
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// MODULE_BITMAP swaps the map for a snapshot of it and MODULE_ENTITY brings the map back. A second
// freeze must replace the old snapshot, or one would stay behind after the single thaw.
TEST_F(CourseRunTest, AFreezeOverAFrozenScreenLeavesOneSnapshot) {
  map_ = rt::make<Map1UI>(nullptr);
  // The menu is built separately from the map and may not exist yet, so the order of these checks
  // matters.
  ASSERT_TRUE(pumpUntil([&] { return map_->isBuilt() && map_->menu() && map_->menu()->isBuilt(); }));
  auto menu = map_->menu()->asModule();
  menu->dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
  root_->addChild(map_->uiClip());  // shown again without its snapshot going (a screen put it back)
  menu->dispatchEvent(UIEvent(UIEvent::MODULE_BITMAP));
  int snapshots = 0;
  for (int k = 0; k < root_->numChildren(); ++k)
    if (std::dynamic_pointer_cast<rt::Bitmap>(root_->getChildAt(k))) ++snapshots;
  EXPECT_EQ(snapshots, 1);
  menu->dispatchEvent(UIEvent(UIEvent::MODULE_ENTITY));
  EXPECT_TRUE(onTopIs(map_->uiClip()));
  // The map is the only child left, so the snapshot went with the thaw.
  EXPECT_EQ(root_->numChildren(), 1);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

TEST_F(CourseRunTest, TheMenusTodaysCourseOpensTheTaskScreenAndItsExitUnfreezesTheMap) {
  // The service says 3 and the global 1, so the 3 found later proves the state was read anew.
  store().setLearning(uid_, {1, 3, std::nullopt});
  GlobalData::j = 1;
  map_ = rt::make<Map1UI>(nullptr);
  ASSERT_TRUE(pumpUntil([&] { return map_->isBuilt() && map_->menu() && map_->menu()->isBuilt(); }));
  auto learn = find<rt::MovieClip>(map_->menu()->uiClip(), "learn_mc");
  ASSERT_TRUE(learn);
  click(find(learn, "task_btn"));
  EXPECT_FALSE(map_->uiClip()->parent());  // frozen while the state is read
  ASSERT_TRUE(pumpUntil([&] { return find(root_, "btns_mc") != nullptr; }));
  EXPECT_EQ(GlobalData::j, 3u);  // taken from the service
  EXPECT_EQ(find<rt::MovieClip>(root_, "btns_mc")->currentFrame(), 2);
  EXPECT_TRUE(GlobalData::updateEventSpr);
  // Leaving the task screen restores the map within the click, with no loop run in between.
  click(find(root_, "exit_btn"));
  EXPECT_TRUE(onTopIs(map_->uiClip()));
  EXPECT_FALSE(find(root_, "btns_mc"));
}

TEST_F(CourseRunTest, TheMenuOpensTheCertificateOverTheFrozenMapByItsButtonAndWhenAllIsLearnt) {
  map_ = rt::make<Map1UI>(nullptr);
  ASSERT_TRUE(pumpUntil([&] { return map_->isBuilt() && map_->menu() && map_->menu()->isBuilt(); }));
  // A close_btn alone is not enough; the map must also be off the display, which shows that it was
  // frozen.
  auto certificateShown = [&] { return find(root_, "close_btn") != nullptr && !map_->uiClip()->parent(); };
  click(find(map_->menu()->uiClip(), "certificate_btn"));
  ASSERT_TRUE(pumpUntil(certificateShown));
  click(find(root_, "close_btn"));
  EXPECT_TRUE(onTopIs(map_->uiClip()));

  // Every course learnt: the day's course button brings the certificate, not the task screen.
  GlobalData::j = 9;
  click(find(find<rt::MovieClip>(map_->menu()->uiClip(), "learn_mc"), "task_btn"));
  ASSERT_TRUE(pumpUntil(certificateShown));
  EXPECT_FALSE(find(root_, "btns_mc"));
  click(find(root_, "close_btn"));
  EXPECT_TRUE(onTopIs(map_->uiClip()));
}

}  // namespace
}  // namespace enginetest
