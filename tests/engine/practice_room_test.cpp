// The practice room of a course against the embedded service, opened from the course map: the
// practice names the service stores, a perfect run recorded before its badge is asked for, a
// lower score that sends nothing, playing again with the same practice, the ranking, the module
// roots, and replies that fail or make no sense.
#include <gtest/gtest.h>

#include "com/event/UIEvent.hpp"
#include "com/module/durudo/Map1UI.hpp"
#include "com/module/durudo/MenuUI.hpp"
#include "com/module/durudo/newCourses/ArithmeticPractice.hpp"
#include "com/module/durudo/others_ui/RankList_ui.hpp"
#include "com/module/durudo/passModule/PracticeListUI.hpp"
#include "com/module/durudo/passModule/PracticeResult_ui.hpp"
#include "engine_fixture.hpp"

namespace enginetest {
namespace {

class PracticeRoomTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    uid_ = login();
    GlobalData::i = 2;  // course 1 learnt, course 2 current: both clips hold a practice button
  }

  std::shared_ptr<Map1UI> openMap() {
    auto map = rt::make<Map1UI>(nullptr);
    EXPECT_TRUE(pumpUntil([&] { return map->isBuilt() && map->menu() && map->menu()->isBuilt(); }));
    return map;
  }
  // Clicks the practice button of a course clip on the map's page and waits for the room.
  std::shared_ptr<PracticeListUI> openRoom(const std::shared_ptr<Map1UI>& map, unsigned course) {
    auto clip = find<rt::MovieClip>(map->uiClip(), "mc" + std::to_string(course));
    EXPECT_TRUE(clip);
    click(find(clip, "practice_btn"));
    auto room = map->practiceRoom();
    EXPECT_TRUE(room);
    if (room) {
      EXPECT_TRUE(pumpUntil([&] { return room->isBuilt() && room->uiClip()->parent(); }));
    }
    return room;
  }
  std::string text(const std::shared_ptr<AbstractGUI>& s, const std::string& name) {
    auto t = find<rt::TextField>(s->uiClip(), name);
    return t ? t->text() : "<none>";
  }
  std::shared_ptr<AbstractPractice> playPractice(const std::shared_ptr<PracticeListUI>& room, int k) {
    click(find(room->uiClip(), "play" + std::to_string(k) + "_btn"));
    auto p = room->currentPractice();
    EXPECT_TRUE(p);
    if (p) {
      EXPECT_TRUE(until([&] { return p->isBuilt() && p->uiClip()->parent(); }));
    }
    return p;
  }
  void playRounds(const std::shared_ptr<AbstractPractice>& p, unsigned wrongs) {
    for (unsigned k = 0; k < p->totalRounds(); ++k) answer(p, k >= wrongs);
  }
  template <class T>
  std::shared_ptr<T> waitResult(const std::shared_ptr<PracticeListUI>& room) {
    std::shared_ptr<T> s;
    EXPECT_TRUE(until([&] {
      s = std::dynamic_pointer_cast<T>(room->resultScreen());
      return s && s->isBuilt();
    }));
    return s;
  }
  std::string field(const testsupport::Seen& s, const char* name) {
    pugi::xml_document doc;
    doc.load_string(s.body.c_str());
    return doc.child("root").child(name).text().get();
  }

  long long uid_ = 0;
};

TEST_F(PracticeRoomTest, APerfectRunIsRecordedBeforeItsBadgeAndPlayingAgainReusesThePractice) {
  auto map = openMap();
  auto room = openRoom(map, 1);
  ASSERT_TRUE(room);
  EXPECT_FALSE(map->uiClip()->parent());  // frozen beneath
  EXPECT_EQ(room->courseID(), 1u);
  EXPECT_NE(text(room, "name1_txt"), "");
  EXPECT_NE(text(room, "name1_txt"), text(room, "name2_txt"));
  ASSERT_EQ(proxy_->seen("getPracticeName").size(), 1u);
  EXPECT_EQ(field(proxy_->seen("getPracticeName")[0], "CourseID"), "1");

  auto p = playPractice(room, 2);
  ASSERT_TRUE(p);
  EXPECT_EQ(room->practiceID(), 2u);
  EXPECT_FALSE(room->uiClip()->parent());
  playRounds(p, 0);
  auto pass = waitResult<passModule::PracticePass_ui>(room);
  ASSERT_TRUE(pass);
  const auto recorded = proxy_->seen("recordPracticeTime");
  const auto asked = proxy_->seen("getPracticeState");
  ASSERT_EQ(recorded.size(), 1u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(field(recorded[0], "PracticeID"), "2");
  EXPECT_EQ(field(asked[0], "PracticeID"), "2");
  EXPECT_EQ(field(asked[0], "Time"), field(recorded[0], "Time"));
  EXPECT_TRUE(store().time(svc::TimeKind::Practice, uid_, 2));
  EXPECT_EQ(pass->badge(), 1);  // the first pass
  EXPECT_EQ(text(pass, "score2_txt"), "100分");
  auto first = find<rt::MovieClip>(pass->uiClip(), "jr_mc");
  ASSERT_TRUE(framesUntil([&] { return first->currentFrame() == first->totalFrames(); }, 60));
  EXPECT_EQ(find<rt::MovieClip>(pass->uiClip(), "pjl_mc")->currentFrame(), 1);
  loop_.advanceFrames(30);
  EXPECT_EQ(first->currentFrame(), first->totalFrames());  // it stays on its last frame
  EXPECT_EQ(find<rt::MovieClip>(first, "xg_mc")->currentFrame(), 15);

  // Again: the same practice object lays out its rounds anew; a second pass is not the first.
  click(find(pass->uiClip(), "playAgain_btn"));
  EXPECT_EQ(room->currentPractice(), p);
  ASSERT_TRUE(until([&] { return p->uiClip()->parent() != nullptr; }));
  playRounds(p, 0);
  pass = waitResult<passModule::PracticePass_ui>(room);
  ASSERT_TRUE(pass);
  EXPECT_NE(pass->badge(), 1);
  EXPECT_EQ(proxy_->seen("recordPracticeTime").size(), 2u);

  // Back to the room: the practice is let go and the map is asked for a fresh snapshot.
  int freezes = 0;
  room->asModule()->addEventListener(UIEvent::MODULE_BITMAP, rt::Listener::keyed(this, "f", [&](rt::Event&) { ++freezes; }));
  click(find(pass->uiClip(), "exit_btn"));
  EXPECT_FALSE(room->currentPractice());
  EXPECT_EQ(freezes, 1);
  EXPECT_TRUE(room->uiClip()->parent());
  ASSERT_TRUE(GlobalData::backgroundBitmap);  // the map's new snapshot beneath the room

  // Leaving the room leaves the fixed remote root and gives the map back.
  GlobalData::tempModule = "/remote-root";
  click(find(room->uiClip(), "exit_btn"));
  EXPECT_EQ(Mark::PNAME_MODULE, "/remote-root");
  EXPECT_TRUE(map->uiClip()->parent());
  EXPECT_FALSE(map->practiceRoom());
}

TEST_F(PracticeRoomTest, ALowerScoreOrTheOwnExitSendsNothingAndTheRoomComesBack) {
  auto map = openMap();
  auto room = openRoom(map, 2);
  ASSERT_TRUE(room);
  auto p = playPractice(room, 1);
  ASSERT_TRUE(p);
  EXPECT_EQ(room->practiceID(), 4u);  // (2 - 1) * 3 + 1
  playRounds(p, 1);
  auto failed = waitResult<passModule::PracticeFailed_ui>(room);
  ASSERT_TRUE(failed);
  EXPECT_EQ(text(failed, "score2_txt"), "75分");
  // Play again from the failure screen, then leave the practice by its own exit button.
  click(find(failed->uiClip(), "playAgain_btn"));
  EXPECT_EQ(room->currentPractice(), p);
  ASSERT_TRUE(until([&] { return p->uiClip()->parent() != nullptr; }));
  click(find(p->uiClip(), "exit_btn"));
  EXPECT_FALSE(room->currentPractice());
  EXPECT_FALSE(room->resultScreen());
  EXPECT_TRUE(room->uiClip()->parent());
  pumpFor(100);
  EXPECT_TRUE(proxy_->seen("recordPracticeTime").empty());
  EXPECT_TRUE(proxy_->seen("getPracticeState").empty());

  // The next play button makes a new practice.
  auto next = playPractice(room, 1);
  EXPECT_NE(next, p);
}

TEST_F(PracticeRoomTest, GeneratedCoursesPlayTheirOwnPracticeClassesAndRankingsOpenInPlace) {
  auto room = rt::make<PracticeListUI>(46);
  ASSERT_TRUE(pumpUntil([&] { return room->isBuilt(); }));
  click(find(room->uiClip(), "play3_btn"));
  EXPECT_EQ(room->practiceID(), 138u);
  EXPECT_TRUE(std::dynamic_pointer_cast<ArithmeticPractice3UI>(room->currentPractice()));
  EXPECT_EQ(Mark::PNAME_MODULE, GlobalData::webModule);
  ASSERT_TRUE(until([&] { return room->currentPractice()->isBuilt(); }));
  click(find(room->currentPractice()->uiClip(), "exit_btn"));
  ASSERT_FALSE(room->currentPractice());

  store().recordTime(svc::TimeKind::Practice, uid_, 137, 4200, "2026-12-25 09:00:00");
  click(find(room->uiClip(), "rankList2_btn"));
  auto list = room->rankList();
  ASSERT_TRUE(list);
  EXPECT_FALSE(room->uiClip()->parent());
  ASSERT_TRUE(pumpUntil([&] { return list->isBuilt(); }));
  ASSERT_EQ(proxy_->seen("practicePaihang").size(), 1u);
  EXPECT_EQ(field(proxy_->seen("practicePaihang")[0], "Gameid"), "137");
  EXPECT_EQ(find<rt::TextField>(list->uiClip(), "time")->text(), "4.2");
  click(find(list->uiClip(), "close_btn"));
  EXPECT_FALSE(room->rankList());
  EXPECT_TRUE(room->uiClip()->parent());
}

TEST_F(PracticeRoomTest, RepliesThatFailOrMakeNoSenseNeverStrandTheChild) {
  auto map = openMap();
  // No names: the room never shows and the map comes back live.
  proxy_->breakNext("getPracticeName", 1);
  click(find(find<rt::MovieClip>(map->uiClip(), "mc1"), "practice_btn"));
  ASSERT_TRUE(pumpUntil([&] { return map->uiClip()->parent() != nullptr; }));
  EXPECT_FALSE(map->practiceRoom());

  // Replies of the wrong shape: empty names, no badge, never a crash.
  proxy_->replyNext("getPracticeName", {"<root><Success>1</Success><Practice name=\"只有一个\"/></root>"});
  auto room = openRoom(map, 1);
  ASSERT_TRUE(room);
  EXPECT_EQ(text(room, "name1_txt"), "只有一个");
  EXPECT_EQ(text(room, "name3_txt"), "");
  proxy_->replyNext("getPracticeState", {"<root><Success>1</Success><State>7</State></root>"});
  auto p = playPractice(room, 1);
  playRounds(p, 0);
  auto pass = waitResult<passModule::PracticePass_ui>(room);
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->badge(), 0);
  click(find(pass->uiClip(), "exit_btn"));

  // A time the service does not take: the room comes back instead of a frozen picture.
  proxy_->breakNext("recordPracticeTime", 1);
  p = playPractice(room, 1);
  playRounds(p, 0);
  ASSERT_TRUE(until([&] { return room->uiClip()->parent() != nullptr; }));
  EXPECT_FALSE(room->resultScreen());
  EXPECT_FALSE(room->currentPractice());

  // A ranking whose first page fails gives the room back too.
  proxy_->breakNext("practicePaihang", 1);
  click(find(room->uiClip(), "rankList1_btn"));
  ASSERT_TRUE(pumpUntil([&] { return room->uiClip()->parent() != nullptr; }));
  EXPECT_FALSE(room->rankList());
}

TEST_F(PracticeRoomTest, TheServiceNamesEveryPracticeOfEveryCourseOnItsOwn) {
  std::set<std::string> names;
  for (unsigned course = 1; course <= GlobalData::totalCourses; ++course) {
    auto res = direct_->Post("/durudo.ashx", *XmlCommand::getPracticeName(course).body, "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    pugi::xml_document doc;
    doc.load_string(res->body.c_str());
    int count = 0;
    for (auto p : doc.child("root").children("Practice")) {
      const std::string name = p.attribute("name").value();
      EXPECT_FALSE(name.empty()) << course;
      EXPECT_EQ(name.find("第" + std::to_string(course) + "课"), std::string::npos) << name;  // not "第1课 练习一"
      EXPECT_TRUE(names.insert(std::to_string(course) + name).second);
      ++count;
    }
    EXPECT_EQ(count, 3) << course;
  }
}

}  // namespace
}  // namespace enginetest
