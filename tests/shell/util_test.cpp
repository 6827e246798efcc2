// The start-up screens' helpers: addresses, radio groups drawn as clips, random numbers, display
// children, head placeholders and the small formatters.
#include <set>
#include <stdexcept>

#include "com/core/StartupArt.hpp"
#include "com/core/util.hpp"
#include "com/module/boot/loginUI.hpp"
#include "rt/art/bundle_data.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/timeline.hpp"
#include "shell_fixture.hpp"

using namespace shelltest;

namespace {

// Checks the util helpers against fixed expectations, mostly by feeding them small tables or
// hand-built clips and comparing the results. The clip builders below make a radio group without
// any art file, and frameOf reads back which member is selected. Most tests run on the shell
// fixture because they need its virtual clock, its package or its root screen; the formatters need
// none of these and run as plain tests.
const std::string kArt = std::string(".") + rt::art::kBundleExtension;

// A radio member needs just two frames, 1 for selected and 2 for not selected; the frames
// themselves can stay empty.
std::shared_ptr<rt::MovieClip> twoFrameClip(const std::string& name) {
  auto t = std::make_shared<rt::Timeline>();
  t->frames.resize(2);
  auto clip = rt::make<rt::MovieClip>(t);
  clip->setName(name);
  return clip;
}

// The profile's class group "bj" of 13 members, all on frame 1, member 7 missing.
std::shared_ptr<rt::MovieClip> classGroup() {
  auto box = rt::make<rt::MovieClip>();
  for (int k = 0; k < 13; ++k)
    if (k != 7) box->addChild(twoFrameClip("bj_" + std::to_string(k) + "_13"));
  return box;
}

// Frames count from 1, so 0 can stand for a member that is not there.
int frameOf(const std::shared_ptr<rt::MovieClip>& box, int k) {
  auto m = box->getChild<rt::MovieClip>("bj_" + std::to_string(k) + "_13");
  return m ? m->currentFrame() : 0;
}

using UtilTest = ShellTest;

}  // namespace

TEST_F(UtilTest, AddressesOfStartUpArtAndContent) {
  // The content addresses are built on this prefix, which has to end in a slash; the "/appapk"
  // ones do not use it.
  GlobalData::Url_lib = "http://site/";
  // The kind argument picks folder, suffix and host together: TangShi "bt" stays under "/appapk"
  // while ErGe "bt" goes to the site. A kind with no address, such as 6 for Zi or "xx" for ShiWu,
  // gives an empty string rather than an error.
  const std::pair<std::string, std::string> cases[] = {
      {util::getModule("login"), "/appapk/boot/login" + kArt},
      {util::getAutoLocalUI("exit"), "/appapk/exit" + kArt},
      {util::getAutoLocalUI("exit", "boot"), "/appapk/boot/exit" + kArt},
      {util::Zi("12", 0), "http://site/lib/zi/bihua/12" + kArt},
      {util::Zi("12", 3), "http://site/lib/ci/mp3/12_0.mp3"},
      {util::Zi("12", 6), ""},
      {util::TangShi("5", "bt"), "/appapk/lib/tangshi/mp3/5_bt.mp3"},
      {util::TangShi("5", "ad"), "http://site/appmsg/5"},
      {util::GuoXue("9", "swf"), "http://site/lib/guoxue/swf/9_swf" + kArt},
      {util::KeXue("9", "swf", 2), "http://site/lib/kexue/swf/9_2" + kArt},
      {util::ChengYu("9", "mp3", 1), "http://site/lib/chengyu/mp3/9_1.mp3"},
      {util::ErGe("3", "bt"), "http://site/lib/erge/mp3/3_bt.mp3"},
      {util::ShiWu("g", "2", "xx"), ""},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);

  // The virtual clock stands still between here and the calls, so the tag can be compared exactly.
  const std::string now = std::to_string(loop_.wallMs());
  EXPECT_EQ(util::randomUrl("http://site/Address.xml"), "http://site/Address.xml?tag=" + now);
  EXPECT_EQ(util::randomUrl("http://site/a.jpg?x=1"), "http://site/a.jpg?x=1&tag=" + now);
  try {
    // Caught by hand rather than with a throw macro, because the message text is checked too.
    util::randomUrl("");
    ADD_FAILURE() << "an empty address must throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "构造URL失败!");
  }
}

TEST_F(UtilTest, RadioGroupsSelectOneMemberAndSkipMissingOnes) {
  auto box = classGroup();
  // With every member still on frame 1, the lowest index is the one reported.
  EXPECT_EQ(util::getGroupValue(box, "bj", 13), 0);

  // One member is enough to switch the whole group: its name "bj_4_13" carries the prefix, its
  // index 4 and the group size 13, and its siblings are found through the parent.
  EXPECT_EQ(util::selectGroupRadioIndex(box->getChild<rt::MovieClip>("bj_4_13")), 4);
  for (int k = 0; k < 13; ++k) {
    if (k == 7) continue;
    EXPECT_EQ(frameOf(box, k), k == 4 ? 1 : 2) << k;
  }
  EXPECT_EQ(util::getGroupValue(box, "bj", 13), 4);

  util::setGroupValue(box, "bj", 9, 13);
  EXPECT_EQ(util::getGroupValue(box, "bj", 13), 9);
  // An index outside the group, or a missing member, leaves nothing selected.
  util::setGroupValue(box, "bj", 13, 13);
  // Valid indexes are 0 to 12, so 13 matches no member and all of them go to frame 2, which reads
  // back as -1.
  EXPECT_EQ(util::getGroupValue(box, "bj", 13), -1);
  util::setGroupValue(box, "bj", 7, 13);
  EXPECT_EQ(util::getGroupValue(box, "bj", 13), -1);
}

TEST_F(UtilTest, DisplayChildrenAndClassLookupNeverFailOnMissingOnes) {
  auto box = rt::make<rt::MovieClip>();
  // The second argument is how many children to keep from the bottom; a box holding that many or
  // fewer is left alone.
  util::RemoveAllClip(box, 1);
  auto bottom = rt::make<rt::MovieClip>();
  util::myAddChild(box, bottom);
  util::myAddChild(box, nullptr);
  util::myAddChild(nullptr, bottom);
  util::RemoveAllClip(box, 1);
  ASSERT_EQ(box->numChildren(), 1);
  // Three more on top of the kept one make four, and the trim must take the upper three.
  for (int k = 0; k < 3; ++k) util::myAddChild(box, rt::make<rt::MovieClip>());
  util::RemoveAllClip(box, 1);
  ASSERT_EQ(box->numChildren(), 1);
  EXPECT_EQ(box->getChildAt(0).get(), bottom.get());

  auto stranger = rt::make<rt::MovieClip>();
  util::myRemoveChild(box, stranger);
  util::ClipRemove(box, nullptr);
  EXPECT_EQ(box->numChildren(), 1);

  EXPECT_FALSE(util::GetClass("Lib_Dialog", nullptr));
  EXPECT_FALSE(util::getOSVersion().has_value()) << "no host bridge on the target device";
}

TEST_F(UtilTest, HeadPlaceholdersFollowTheSexCode) {
  // Heads are compared by timeline, not by clip: clips created from the same class share it, so it
  // identifies the class.
  const auto timelineOf = [](const rt::DisplayObjectPtr& o) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(o);
    return clip ? clip->timeline() : nullptr;
  };
  const auto girl = timelineOf(StartupArt::create("Lib_HeadGirl"));
  const auto boy = timelineOf(StartupArt::create("Lib_HeadBoy"));
  // Without girl != boy the comparisons below could pass whichever head was returned.
  ASSERT_TRUE(girl && boy && girl != boy);

  // Clears any account picture, so that the placeholder is what gets tested.
  GlobalData::UserFace.reset();
  GlobalData::UserSex = 1;
  EXPECT_EQ(timelineOf(util::getHead(3)), boy);
  // Below 3 the argument is the sex code, whatever the signed-in account's.
  EXPECT_EQ(timelineOf(util::getHead(0)), girl);
  EXPECT_EQ(timelineOf(util::getHead(2)), boy);
  // With the account switched to 0, argument 3 follows it to the girl, while argument 1 still
  // gives the boy.
  GlobalData::UserSex = 0;
  EXPECT_EQ(timelineOf(util::getHead(3)), girl);
  EXPECT_EQ(timelineOf(util::getHead(1)), boy);
}

TEST_F(UtilTest, RandomNumbersStayInTheirRanges) {
  EXPECT_EQ(util::getRandomNum(), static_cast<double>(loop_.wallMs()));
  // Indexed by the drawn value itself, so slots 0 and 1 stay unused; the range asserts come before
  // the increment and keep the index inside the array.
  int counts[10] = {};
  for (int n = 0; n < 8000; ++n) {
    const int v = util::randRange(2, 9);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 9);
    ++counts[v];
    const int bit = util::randRange(0, 1);
    ASSERT_TRUE(bit == 0 || bit == 1);
    const double r = util::getRandomNum(7);
    ASSERT_TRUE(r >= 0 && r < 7 && r == static_cast<int>(r)) << r;
  }
  // 8000 draws over 8 values average 1000 each with a standard deviation near 30, so a margin of
  // 150 is about five deviations and chance failures are very rare.
  for (int v = 2; v <= 9; ++v) EXPECT_NEAR(counts[v], 1000, 150) << v;

  const auto order = util::randomList(12);
  // Twelve distinct values with 11 as the highest: an order of 0 to 11 without repeats.
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 12u);
  EXPECT_EQ(*std::max_element(order.begin(), order.end()), 11);
}

TEST(UtilFormat, LevelsTimesAndRatings) {
  // Each threshold belongs to the level below it: 30 is still level 3 and 31 is level 4, 5000 is
  // 15 and 5001 is 16. Scores under zero stay at level 1.
  const std::pair<double, int> levels[] = {{-1, 1}, {0, 1}, {0.5, 2}, {1, 2},     {29, 3},
                                           {30, 3}, {31, 4}, {4999, 15}, {5000, 15}, {5001, 16}};
  for (const auto& [score, level] : levels) EXPECT_EQ(util::GoTo(score), level) << score;

  // Hundredths are cut off, not rounded, so 59,999 ms never shows as 60.00. Seconds get a leading
  // zero only after minutes: 65,432 ms is one minute and 5.432 s, shown as 05.43.
  const std::pair<double, std::string> times[] = {
      {0, "0.00秒"},          {1239, "1.23秒"},           {1500, "1.50秒"},         {59'999, "59.99秒"},
      {60'000, "1分00.00秒"}, {65'432, "1分05.43秒"},     {600'000, "10分00.00秒"}, {671'230, "11分11.23秒"},
  };
  for (const auto& [ms, text] : times) EXPECT_EQ(util::ShowTime(ms), text) << ms;

  // A zero second argument gives a plain "0%" instead of a division. The other two fit 70 plus ten
  // times the quotient: 3/2 adds 15, 1/3 adds 3.3.
  EXPECT_EQ(util::JLBHaoPing(5, 0), "0%");
  EXPECT_EQ(util::JLBHaoPing(3, 2), "85.0%");
  EXPECT_EQ(util::JLBHaoPing(1, 3), "73.3%");
}

TEST_F(UtilTest, TheLogoutSendsTheGlobalCloseOnceAndOpensAFreshLoginForm) {
  startRoot();
  loop_.advance(300);
  const auto first = root_->currentLogin();
  ASSERT_TRUE(first && first->art());
  const int closes = globalCloses_;
  util::sysExit();
  // Checked before the loop moves: the close is sent inside the call itself. The new form's art
  // needs the advance that follows.
  EXPECT_EQ(globalCloses_, closes + 1);
  loop_.advance(300);
  int fresh = 0;
  // The start-up form can still be among the screens, so it is excluded by identity, and only
  // logins whose art has arrived count.
  for (const auto& screen : WindowsManager::screens())
    if (auto login = std::dynamic_pointer_cast<loginUI>(screen); login && login != first && login->art()) ++fresh;
  EXPECT_EQ(fresh, 1) << "the logout opens one new login screen";
}
