// The start-up screen base: its load queue, progress texts, books, class lookup and freezing, and
// the window tracker.
#include "com/core/BaseGui.hpp"
#include "com/core/GUI.hpp"
#include "com/core/GlobalProgress.hpp"
#include "com/core/OpenScreens.hpp"
#include "rt/art/bundle.hpp"
#include "artsrc/source_compiler.hpp"
#include "shell_fixture.hpp"

using namespace shelltest;

namespace {

// Builds a bundle from source text in memory, so a test can state exactly the symbols, frames and
// labels it needs. A failed compile or load is recorded with its error but doesn't stop the
// calling test by itself.
rt::art::BundlePtr compileArt(const std::string& xml) {
  artsrc::CompileOptions o;
  o.libDir = std::filesystem::path(TEST_SOURCE_DIR) / "art" / "lib";
  auto compiled = artsrc::compileSourceText(xml, "test.xml", o);
  EXPECT_TRUE(compiled.ok) << compiled.error;
  auto loaded = rt::art::Bundle::fromData(std::move(compiled.data));
  EXPECT_TRUE(loaded) << loaded.error;
  return loaded.bundle;
}

// Opens m_swf to the tests and writes its tag to closedLog when cleared; with no log set it
// records nothing. Clear() leaves the parent as its last step, since that may drop a reference to
// this screen.
class Screen : public GUI {
 public:
  using GUI::m_swf;
  std::vector<std::string>* closedLog = nullptr;
  std::string tag;
  void Clear() override {
    if (closedLog) closedLog->push_back(tag);
    GUI::Clear();
    if (auto* p = parent()) p->removeChild(this);
  }
};

class GuiBaseTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    rootClip_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(rootClip_);
    GlobalData::DisplayOC = rootClip_;
    GlobalData::MainStage = stage_;
    screen_ = rt::make<Screen>();
  }
  std::shared_ptr<rt::MovieClip> rootClip_;
  std::shared_ptr<Screen> screen_;
};

}  // namespace

TEST_F(GuiBaseTest, AnEmptyBatchCallsBackAtOnceWithoutABar) {
  int called = 0;
  screen_->LibStart([&] { ++called; });
  // Checked with no loop turn in between: the callback ran inside LibStart itself.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(screen_->progressBar().parent(), nullptr);
}

TEST_F(GuiBaseTest, ABatchEndsPastFailedItemsAndAQueuedAddressCountsOnce) {
  // The result says whether the item was newly queued. The repeated address gives false, so three
  // calls leave two pending items.
  EXPECT_TRUE(screen_->LibAdd("/appapk/bg.mp3"));
  EXPECT_FALSE(screen_->LibAdd("/appapk/bg.mp3"));
  EXPECT_TRUE(screen_->LibAdd("/appapk/boot/missing.art"));
  EXPECT_EQ(screen_->pendingItems(), 2);
  int called = 0;
  screen_->LibStart([&] { ++called; });
  EXPECT_EQ(screen_->progressBar().parent(), rootClip_.get());
  loop_.advance(200);
  // One item loads and the other fails, and both count as finished. Otherwise the callback would
  // never come and the bar would stay up.
  EXPECT_EQ(called, 1);
  EXPECT_EQ(screen_->progressBar().parent(), nullptr);
  EXPECT_TRUE(screen_->loader().getAny("/appapk/bg.mp3").has_value());
  EXPECT_FALSE(screen_->loader().has("/appapk/boot/missing.art")) << "a failed item leaves the queue";

  // Loaded already: queuing it again adds nothing and the next batch calls back at once.
  EXPECT_FALSE(screen_->LibAdd("/appapk/bg.mp3"));
  screen_->LibStart([&] { ++called; });
  EXPECT_EQ(called, 2);
}

TEST_F(GuiBaseTest, TwoRequestsToOneEndpointAreBothQueued) {
  // Address and method are the same and only the bodies differ. The rule of one entry per address
  // must not merge these, or a request would be lost. The batch is never started, so nothing has
  // to answer on that port.
  rt::net::LoadRequest a{"http://127.0.0.1:9/main.ashx", "POST", "<root name=\"a\"/>", "", {}};
  rt::net::LoadRequest b{"http://127.0.0.1:9/main.ashx", "POST", "<root name=\"b\"/>", "", {}};
  EXPECT_TRUE(screen_->LibAdd(a));
  EXPECT_TRUE(screen_->LibAdd(b));
  EXPECT_EQ(screen_->pendingItems(), 2);
  EXPECT_EQ(screen_->loader().size(), 2u);
}

TEST_F(GuiBaseTest, EmptyingTheQueueAbandonsTheBatchUnderWay) {
  screen_->LibAdd("/appapk/bg.mp3");
  screen_->LibAdd("/appapk/boot/login.art");
  int oldCalls = 0, newCalls = 0;
  screen_->LibStart([&] { ++oldCalls; });
  // Called while the first batch is still loading. Its callback must not run later, neither from
  // its own items nor from those of the next batch.
  screen_->LibRemoveAll();
  screen_->LibAdd("/appapk/boot/exit.art");
  screen_->LibAdd("/appapk/boot/nothing.art");
  screen_->LibStart([&] { ++newCalls; });
  loop_.advance(500);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newCalls, 1);
}

TEST_F(GuiBaseTest, ArtBundlesJoinTheClassSpaceAndTheProgressTitleNamesTheScreen) {
  ASSERT_TRUE(screen_->LibAdd("/appapk/boot/lib_dialog.art"));
  // The callback does nothing; the test looks at what loading leaves behind, which is a class
  // findable by name across the application and the title on the bar.
  screen_->LibStart([] {});
  loop_.advance(200);
  EXPECT_EQ(screen_->progressBar().title(), "正在载入默认模块的MP3等资源...");
  EXPECT_TRUE(rt::ClassSpace::application().find("Lib_Dialog"));
}

TEST(GlobalProgressText, PercentageHasThreeSignificantDigitsInShortestForm) {
  // Three significant digits, then trailing zeros go: 0.1234 is 12.34 percent and gives 12.3%,
  // 0.9999 is 99.99 and rounds up to 100%, and 0.000123 keeps its small digits as 0.0123%. A
  // negative ratio gives 0%.
  const std::pair<double, const char*> cases[] = {
      {0.1234, "12.3%"}, {0.05, "5%"},      {0.5, "50%"},        {0, "0%"},          {1, "100%"},
      {0.117, "11.7%"},  {0.9999, "100%"}, {0.000123, "0.0123%"}, {0.333333, "33.3%"}, {-1, "0%"},
  };
  for (auto [ratio, text] : cases) EXPECT_EQ(GlobalProgress::percentText(ratio), text) << ratio;
}

TEST_F(GuiBaseTest, TheBarIsAtLeastOnePointWideAndFullAtOne) {
  // The 300-wide Fill sits as mc inside progressMovie, and that width is what the bar reports as
  // full.
  auto art = compileArt(R"(<bundle fps="24"><symbol name="Fill" kind="shape"><rect x="0" y="0" w="300" h="10" fill="#00FF00"/></symbol>
    <symbol name="Movie"><place symbol="Fill" name="mc"/></symbol>
    <symbol name="Bar"><place symbol="Movie" name="progressMovie"/>
      <text name="Percentage" x="0" y="20" w="100" h="20"/><text name="TitleTip" x="0" y="40" w="100" h="20"/></symbol>
    <main><stop/></main></bundle>)");
  GlobalProgress bar(art->createClip("Bar"));
  EXPECT_DOUBLE_EQ(bar.fullBarWidth(), 300);
  // 0.001 of 300 is 0.3, which is lifted to 1 so that the bar stays visible. The text still shows
  // the true 0.1%, and 0.5 gives the plain 150.
  bar.SetProgress(0.001);
  EXPECT_DOUBLE_EQ(bar.barWidth(), 1);
  EXPECT_EQ(bar.percentage(), "0.1%");
  bar.SetProgress(0.5);
  EXPECT_DOUBLE_EQ(bar.barWidth(), 150);
  bar.SetProgress(1);
  EXPECT_DOUBLE_EQ(bar.barWidth(), 300);
  bar.SetTitleTip("正在载入");
  EXPECT_EQ(bar.title(), "正在载入");
}

TEST_F(GuiBaseTest, BooksRegisterOnceAndClearLeavesNothingBehind) {
  auto target = std::make_shared<rt::EventDispatcher>();
  int heard = 0;
  // The key is the address of heard plus "count". Both EventAdd calls carry it, so the second adds
  // nothing and one ping counts once.
  const auto listener = rt::Listener::keyed(&heard, "count", [&](rt::Event&) { ++heard; });
  screen_->EventAdd(target, "ping", listener);
  screen_->EventAdd(target, "ping", listener);
  target->dispatch("ping");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(screen_->bookedListeners(), 1u);

  auto art = compileArt(R"(<bundle fps="24"><symbol name="Ten" frames="10"><frame n="5" label="five"/></symbol><main><stop/></main></bundle>)");
  auto clip = art->createClip("Ten");
  ASSERT_EQ(clip->totalFrames(), 10);
  // -1 stands for the last frame. Labels give frame numbers from 1, while hasFrameScript counts
  // from 0, so the last of ten frames is 9 and "five", frame 5, is 4. The unknown label books
  // nothing, which leaves two booked scripts from three calls.
  screen_->addScript(clip, -1, [] {});
  screen_->addScriptAtFrameLable(clip, "five", [] {});
  screen_->addScriptAtFrameLable(clip, "nowhere", [] {});
  EXPECT_TRUE(clip->hasFrameScript(9));
  EXPECT_TRUE(clip->hasFrameScript(4));
  EXPECT_EQ(screen_->bookedScripts(), 2u);
  EXPECT_EQ(GUI::getFrameFromLable(*clip, "five"), 5);
  EXPECT_EQ(GUI::getFrameFromLable(*clip, "nowhere"), -1);

  // The target and the clip both outlive this call, so anything left on them could still call into
  // a closed screen.
  screen_->Clear();
  target->dispatch("ping");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(screen_->bookedListeners(), 0u);
  EXPECT_EQ(screen_->bookedScripts(), 0u);
  EXPECT_FALSE(clip->hasFrameScript(9));
  EXPECT_FALSE(clip->hasFrameScript(4));
}

TEST_F(GuiBaseTest, ClassLookupUsesTheScreensArtAndFreezingSwapsTheClipForAPicture) {
  auto art = compileArt(R"(<bundle fps="24"><symbol name="Box"><rect x="0" y="0" w="50" h="40" fill="#FF0000"/></symbol>
    <main><place symbol="Box" name="box"/><stop/></main></bundle>)");
  // getClass looks in the art behind m_swf. An unknown name and a screen without art both give an
  // empty result rather than an error.
  screen_->m_swf = art->createMain();
  EXPECT_TRUE(screen_->getClass("Box"));
  EXPECT_FALSE(screen_->getClass("NoSuchClass"));
  EXPECT_FALSE(rt::make<Screen>()->getClass("Box")) << "no art to look in";

  auto clip = art->createClip("Box");
  clip->setX(30);
  rootClip_->addChild(clip);
  // UIStop takes the clip off its parent and puts a picture in the same parent at the same x;
  // UIPlay undoes both. The local pointer keeps the clip alive while it is detached.
  screen_->UIStop(clip);
  EXPECT_EQ(clip->parent(), nullptr);
  ASSERT_TRUE(screen_->frozenPicture());
  EXPECT_EQ(screen_->frozenPicture()->parent(), rootClip_.get());
  EXPECT_DOUBLE_EQ(screen_->frozenPicture()->x(), 30);
  screen_->UIPlay(clip);
  EXPECT_EQ(clip->parent(), rootClip_.get());
  EXPECT_FALSE(screen_->frozenPicture());
}

TEST_F(GuiBaseTest, TheTrackerClosesScreensThatStoodOnTheDisplayNewestFirst) {
  // Started before the screens are added, since the tracker learns of them as they join the
  // display.
  WindowsManager::Start(stage_);
  std::vector<std::string> closed;
  auto make = [&](const char* tag) {
    auto s = rt::make<Screen>();
    s->tag = tag;
    s->closedLog = &closed;
    return s;
  };
  auto a = make("a"), b = make("b"), c = make("c"), hub = make("hub");
  rootClip_->addChild(a);
  rootClip_->addChild(b);
  rootClip_->addChild(c);
  // A screen that shows only its art clip is not tracked.
  hub->UI = std::make_shared<rt::MovieClip>();
  rootClip_->addChild(hub->UI);
  ASSERT_EQ(WindowsManager::screens().size(), 3u);
  rootClip_->removeChild(b);  // a later one stays tracked
  EXPECT_EQ(WindowsManager::screens().size(), 2u);
  // Closes every tracked screen, last added first. With b already gone, a and c remain and close
  // as c, then a. Screen::Clear() also leaves the parent, which fits the empty list checked next.
  WindowsManager::getall();
  EXPECT_EQ(closed, (std::vector<std::string>{"c", "a"}));
  EXPECT_TRUE(WindowsManager::screens().empty());
  EXPECT_EQ(hub->UI->parent(), rootClip_.get());
  // Still listening after the sweep.
  rootClip_->addChild(b);
  EXPECT_EQ(WindowsManager::screens().size(), 1u);
}

TEST_F(GuiBaseTest, AnOpenedScreenIsHeldUntilItClosesAndItsGuardedCallbacksStopThere) {
  std::weak_ptr<Screen> weak = screen_;
  screen_->keepOpen();
  // Repeating the call takes no second hold: the count stays at 1, and the single Clear() below is
  // enough to release the screen.
  screen_->keepOpen();
  EXPECT_EQ(OpenScreens::count(), 1u);
  int answers = 0;
  // The wrapped callback can outlive its screen. It runs while the screen is open and does nothing
  // once the screen is closed.
  std::function<void()> answer = screen_->guarded([&] { ++answers; });
  screen_.reset();
  answer();
  EXPECT_EQ(answers, 1);
  ASSERT_FALSE(weak.expired()) << "an opened screen went while open";

  if (auto open = weak.lock()) open->Clear();
  // The temporary lock() has ended by here, so the test holds no strong pointer. Release waits for
  // the next tick, so code of the screen still running during its own close keeps a live object.
  EXPECT_FALSE(weak.expired()) << "a closing screen must last out the tick";
  answer();
  EXPECT_EQ(answers, 1) << "a callback arrived after the close";
  loop_.tick();
  EXPECT_TRUE(weak.expired()) << "a closed screen was not let go";
  EXPECT_EQ(OpenScreens::count(), 0u);
  // By now the screen is destroyed, so this call must return without reaching it.
  answer();
}

TEST_F(GuiBaseTest, AWindowOpenedAndForgottenLoadsShowsAndGoesWhenItCloses) {
  struct Window : BaseGui {
    Window() {
      modulePath = "boot";
      moduleFileName = "exit";
    }
  };
  std::weak_ptr<BaseGui> weak;
  {
    // The only strong pointer of the test ends with this block, right after Init(). From there the
    // window has to be kept by its own opening until the art has loaded.
    auto window = rt::make<Window>();
    weak = window;
    window->Init();
  }
  loop_.advance(300);
  auto shown = weak.lock();
  ASSERT_TRUE(shown) << "a window went while its art loaded";
  EXPECT_EQ(shown->parent(), rootClip_.get());
  ASSERT_TRUE(shown->UI);
  shown->Clear();
  // The test's own pointer must go before the tick, or the weak one could not expire whatever the
  // window did.
  shown.reset();
  loop_.tick();
  EXPECT_TRUE(weak.expired());
}
