// The maths screen base: build order, both closing paths, the global close during loading, the
// second-batch error, frame scripts, radio and check groups, freezing, the listener book.
#include <stdexcept>

#include "com/core/ResourceLoader.hpp"
#include "com/event/UIEvent.hpp"
#include "rt/art/bundle.hpp"
#include "rt/display/display_events.hpp"
#include "maths_fixture.hpp"

namespace {

using mbase::MathsTest;

// Opens screens over a clip already on display and checks what is shown, booked and released from
// loading to closing. TestScreen makes protected members of the base callable and notes each hook
// in an optional log. rt::make starts the load, and pumping the loop finishes it, after which the
// base runs onComplete, loadComplete and AbstractControl and puts the art on top. ScreenTest
// supplies the clip beneath and the bundle, and the tests then act on the built screen or dispatch
// the global close at a chosen moment.
class TestScreen : public AbstractGUI {
 public:
  TestScreen(std::shared_ptr<rt::DisplayObject> lastUI, std::string art, std::vector<std::string>* log)
      : AbstractGUI(std::move(lastUI)), art_(std::move(art)), log_(log) {
    note("constructor");
  }
  using AbstractGUI::_loader;
  using AbstractGUI::addScript;
  using AbstractGUI::bitmapUI;
  using AbstractGUI::clearedCheckBox;
  using AbstractGUI::clearedRadioBox;
  using AbstractGUI::controlCheckBox;
  using AbstractGUI::controlRadioBox;
  using AbstractGUI::entityUI;
  using AbstractGUI::getCheckBox;
  using AbstractGUI::getRadioBox;
  using AbstractGUI::lastUI;
  using AbstractGUI::removeScript;
  using AbstractGUI::removeScriptAll;
  // The event type is fixed at "x", so two bookings differ only in target and listener.
  void book(const std::shared_ptr<rt::EventDispatcher>& t, const rt::Listener& l) { addEvent(t, "x", l); }
  void unbook(const std::shared_ptr<rt::EventDispatcher>& t, const rt::Listener& l) { removeEvent(t, "x", l); }
  void ping(rt::Event&) { ++pings; }
  int pings = 0;

 protected:
  // Runs inside rt::make but after the constructor body, so art_ is already set when it is handed
  // to the loader.
  void AbstractAdd() override {
    note("AbstractAdd");
    _loader->add(art_, ResourceLoader::options(Mark::UI_ID), "正在加载测试界面..");
  }
  void AbstractControl() override {
    // Notes whether the art is on display when controls are set up. The expected answer is "off
    // display", so code in this hook can't count on a stage; a null _ui reads the same way.
    note(std::string("AbstractControl") + (_ui && _ui->parent() ? " on display" : " off display"));
  }
  void onComplete(rt::Event&) override { note("onComplete"); }
  void loadComplete() override {
    note("loadComplete");
    // The base call comes after the note, so whatever it triggers is logged behind "loadComplete".
    AbstractGUI::loadComplete();
  }

 private:
  void note(const std::string& s) {
    if (log_) log_->push_back(s);
  }
  std::string art_;
  // Not owned and may be null. A log that is passed in has to outlive the screen, so tests declare
  // it first.
  std::vector<std::string>* log_;
};

class ScreenTest : public MathsTest {
 protected:
  void SetUp() override {
    // Must come first: it creates the package that addArt writes to and the mainUI that receives
    // the clip.
    MathsTest::SetUp();
    art = addArt("test/screen.art", mbase::screenArt());
    beneath = rt::make<rt::MovieClip>();
    mainUI->addChild(beneath);
  }
  std::shared_ptr<TestScreen> open(std::vector<std::string>* log = nullptr) {
    auto screen = rt::make<TestScreen>(beneath, art, log);
    // Stops on closed as well as built, so a screen that closes early doesn't use up the whole
    // timeout. Callers that need a built screen check isBuilt themselves.
    EXPECT_TRUE(pumpUntil([&] { return screen->isBuilt() || screen->isClosed(); }));
    return screen;
  }
  std::string art;
  std::shared_ptr<rt::MovieClip> beneath;
};

TEST_F(ScreenTest, BuildsInOrderAndReplacesTheScreenBeneath) {
  std::vector<std::string> log;
  auto screen = rt::make<TestScreen>(beneath, art, &log);
  // The loop has not turned yet, so both notes come from rt::make alone.
  EXPECT_EQ(log, (std::vector<std::string>{"constructor", "AbstractAdd"}));
  // While loading: the screen beneath and the progress clip show; the close is not yet booked.
  EXPECT_EQ(beneath->parent(), mainUI.get());
  EXPECT_EQ(screen->resourceLoader()->progressClip()->parent(), mainUI.get());
  ASSERT_TRUE(pumpUntil([&] { return screen->isBuilt(); }));
  EXPECT_EQ(log, (std::vector<std::string>{"constructor", "AbstractAdd", "onComplete", "loadComplete",
                                           "AbstractControl off display"}));
  // The last child is drawn on top, so this checks that the art covers everything else in mainUI.
  EXPECT_EQ(mainUI->getChildAt(mainUI->numChildren() - 1), screen->uiClip());
  EXPECT_EQ(beneath->parent(), nullptr);
  EXPECT_EQ(screen->resourceLoader()->progressClip()->parent(), nullptr);
  EXPECT_TRUE(GlobalData::EventOBJ->hasEventListener(UIEvent::MEXIT));
}

// Both ways of closing remove the art, the loader and all bookings. They differ in the clip
// beneath: an own exit shows it again and keeps lastUI, while the global close leaves it off
// display and drops the reference.
TEST_F(ScreenTest, OwnExitBringsBackTheScreenBeneathTheGlobalCloseDoesNot) {
  struct Case {
    const char* name;
    bool global;
  };
  for (const Case& c : {Case{"own exit", false}, Case{"global close", true}}) {
    SCOPED_TRACE(c.name);
    auto screen = open();
    ASSERT_TRUE(screen->isBuilt());
    if (c.global) GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
    else screen->exit();
    EXPECT_EQ(screen->uiClip()->parent(), nullptr);
    EXPECT_EQ(screen->resourceLoader(), nullptr);
    EXPECT_EQ(screen->bookedEventCount(), 0u);
    EXPECT_EQ(beneath->parent() != nullptr, !c.global);
    EXPECT_EQ(screen->lastUI() != nullptr, !c.global);
    EXPECT_FALSE(GlobalData::EventOBJ->hasEventListener(UIEvent::MEXIT));
    loop.tick();
    EXPECT_EQ(AbstractGUI::openScreenCount(), 0u);
    // The global close left the clip off display, so it is put back for any case that might
    // follow.
    if (c.global) mainUI->addChild(beneath);
  }
}

// Both screens were opened over the same clip, so the second doesn't remove the first one's art.
// Each clip is therefore still on stage at the close and reports its own removal.
TEST_F(ScreenTest, GlobalCloseClosesBuiltScreensInTheOrderTheyBeganToListen) {
  std::vector<int> order;
  auto first = open();
  auto second = open();
  // n is captured by value because the listener outlives this call, while order is a local of the
  // test and can be taken by reference.
  auto watch = [&](const std::shared_ptr<TestScreen>& s, int n) {
    s->uiClip()->addEventListener(rt::events::kRemovedFromStage,
                                  rt::Listener::keyed(s.get(), "w", [&order, n](rt::Event&) { order.push_back(n); }));
  };
  watch(first, 1);
  watch(second, 2);
  GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// The close arrives before the loop has turned once. The clip beneath is replaced only when a
// screen is built, so it never leaves the display here.
TEST_F(ScreenTest, ScreenStillLoadingAtTheGlobalCloseNeverAppears) {
  auto screen = rt::make<TestScreen>(beneath, art, nullptr);
  GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
  EXPECT_TRUE(screen->isClosed());
  settle();
  EXPECT_FALSE(screen->isBuilt());
  EXPECT_EQ(mainUI->numChildren(), 1);  // only the screen beneath, no progress clip
  EXPECT_EQ(beneath->parent(), mainUI.get());
}

TEST_F(ScreenTest, FailedLoadLeavesTheRedTextUntilTheGlobalCloseTakesItAway) {
  auto screen = rt::make<TestScreen>(beneath, "/appapk/test/missing.art", nullptr);
  ASSERT_TRUE(pumpUntil([&] { return screen->resourceLoader()->batchFailed(); }));
  // Fetched before the close, since resourceLoader() can be null on a closed screen.
  auto pb = screen->resourceLoader()->progressClip();
  EXPECT_EQ(pb->parent(), mainUI.get());
  EXPECT_EQ(pb->getChild<rt::TextField>("tip")->text(), "获取资源失败！");
  EXPECT_EQ(beneath->parent(), mainUI.get());
  GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
  EXPECT_EQ(pb->parent(), nullptr);
  EXPECT_TRUE(screen->isClosed());
}

// Building the screen used up the default callback's one valid run. A second batch that ends
// without a callBack of its own throws from inside the loop, and the exception comes out through
// pumpUntil.
TEST_F(ScreenTest, SecondBatchWithTheDefaultCallbackThrowsTheMessage) {
  auto screen = open();
  screen->_loader->add(addArt("test/more.art", mbase::screenArt()), ResourceLoader::options("more"));
  screen->_loader->start();
  try {
    // The condition never holds, so a throw is the only way out before the 200 ms are over, and
    // reaching FAIL means nothing was thrown.
    pumpUntil([] { return false; }, 200);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "初始资源加载完成后，需要动态加载资源时，请为加载器指定回调函数！如果没有则指定null！");
  }
  // A later batch with its own callback (or none) is fine.
  bool called = false;
  // Set before start(), so the callback is in place when this batch ends.
  screen->_loader->callBack([&] { called = true; });
  screen->_loader->add(addArt("test/third.art", mbase::screenArt()), ResourceLoader::options("third"));
  screen->_loader->start();
  EXPECT_TRUE(pumpUntil([&] { return called; }));
}

TEST_F(ScreenTest, ListenerBookAddsATripleOnceAndRemovesOnlyBookedOnes) {
  auto screen = open();
  auto target = std::make_shared<rt::EventDispatcher>();
  auto l = rt::Listener::of(screen.get(), &TestScreen::ping);
  // Counts are compared with this value rather than zero, because a built screen has bookings of
  // its own.
  const auto before = screen->bookedEventCount();
  screen->book(target, l);
  screen->book(target, l);
  EXPECT_EQ(screen->bookedEventCount(), before + 1);
  target->dispatch("x");
  // One ping shows that the repeated booking didn't register the listener twice on the target
  // either.
  EXPECT_EQ(screen->pings, 1);
  auto stranger = std::make_shared<rt::EventDispatcher>();
  // This target was never booked, so removing from it must leave the count alone.
  screen->unbook(stranger, l);
  EXPECT_EQ(screen->bookedEventCount(), before + 1);
  screen->exit();
  // exit() has taken the listener off the target as well as emptying the book, so pings stays at
  // 1.
  target->dispatch("x");
  EXPECT_EQ(screen->pings, 1);
}

TEST_F(ScreenTest, FrameScriptsHangOnlyWithPairsAndAreClearedOnExit) {
  auto screen = open();
  auto bytes = mbase::bundleBytes(
      "<bundle fps=\"24\"><symbol name=\"Ten\" frames=\"10\"><rect x=\"0\" y=\"0\" w=\"5\" h=\"5\" fill=\"red\"/></symbol>"
      "<main><place symbol=\"Ten\" name=\"mc\"/><stop/></main></bundle>");
  auto bundle = rt::art::Bundle::load(bytes).bundle;
  auto mc = bundle->createClip("Ten");
  mainUI->addChild(mc);
  int runs = 0;
  // Scripts are given as pairs of index and function; an index on its own hangs nothing and books
  // nothing.
  screen->addScript(mc, 4);
  EXPECT_FALSE(mc->hasFrameScript(4));
  EXPECT_EQ(screen->bookedScriptCount(), 0u);
  screen->addScript(mc, 4, [&] { ++runs; });
  EXPECT_EQ(screen->bookedScriptCount(), 1u);
  // Script indices count from 0 and frames from 1, so the script at 4 runs on frame 5. Going to 5,
  // 1 and 5 again enters that frame twice, hence two runs.
  mc->gotoAndStop(5);
  mc->gotoAndStop(1);
  mc->gotoAndStop(5);
  EXPECT_EQ(runs, 2);
  screen->removeScript(mc, {4});
  EXPECT_FALSE(mc->hasFrameScript(4));
  // Removing the script takes it off the clip but leaves the booking in the count until exit.
  EXPECT_EQ(screen->bookedScriptCount(), 1u);
  // One call can carry several pairs, here for indices 2 and 6, and exit() clears both.
  screen->addScript(mc, 2, [&] { ++runs; }, 6, [&] { ++runs; });
  screen->exit();
  EXPECT_FALSE(mc->hasFrameScript(2));
  EXPECT_FALSE(mc->hasFrameScript(6));
  EXPECT_EQ(screen->bookedScriptCount(), 0u);
}

// Group clips: two frames each (1 not selected, 2 selected).
std::shared_ptr<rt::MovieClip> groupParent(const std::string& group, int n) {
  // Frame 1 carries a stop, so a new box rests there as not selected until the group code moves
  // it.
  std::string xml = "<bundle fps=\"24\"><symbol name=\"Box\"><frame n=\"1\"><rect x=\"0\" y=\"0\" w=\"20\" h=\"20\" fill=\"red\"/><stop/></frame>"
                    "<frame n=\"2\"><rect x=\"0\" y=\"0\" w=\"20\" h=\"20\" fill=\"green\"/></frame></symbol><main>";
  // Names follow group_index_count, for example size_1_3 for the second of three. The boxes are 20
  // wide and 30 apart, so they don't overlap.
  for (int k = 0; k < n; ++k)
    xml += "<place symbol=\"Box\" name=\"" + group + "_" + std::to_string(k) + "_" + std::to_string(n) + "\" x=\"" +
           std::to_string(k * 30) + "\"/>";
  xml += "<stop/></main></bundle>";
  return rt::art::Bundle::load(mbase::bundleBytes(xml)).bundle->createMain();
}

void click(const std::shared_ptr<rt::MovieClip>& clip) { clip->dispatchEvent(rt::MouseEvent(rt::events::kClick)); }

TEST_F(ScreenTest, RadioGroupSelectsOneOnFrameTwo) {
  auto screen = open();
  auto parent = groupParent("size", 3);
  auto c = [&](int k) { return parent->getChild<rt::MovieClip>("size_" + std::to_string(k) + "_3"); };
  // A start index of -1 sets the group up with nothing selected.
  screen->controlRadioBox(parent, "size", -1, 3);
  EXPECT_EQ(screen->getRadioBox("size"), nullptr);
  screen->controlRadioBox(parent, "size", 2, 3);  // the first setup stays
  EXPECT_EQ(screen->getRadioBox("size"), nullptr);
  EXPECT_TRUE(c(0)->buttonMode());
  click(c(1));
  EXPECT_EQ(screen->getRadioBox("size"), c(1));
  EXPECT_EQ(c(1)->currentFrame(), 2);
  // Selecting another box sends the previous one back to frame 1, so no more than one stays on
  // frame 2.
  click(c(0));
  EXPECT_EQ(c(1)->currentFrame(), 1);
  EXPECT_EQ(c(0)->currentFrame(), 2);
  // Clicking the selected box again keeps it selected; a radio group is not emptied by clicks.
  click(c(0));
  EXPECT_EQ(screen->getRadioBox("size")->name(), "size_0_3");
  // Clearing forgets the selection and stops reacting to clicks but doesn't touch the frames: box
  // 0 stays on frame 2, and the click on box 2 changes nothing. The name is then free for a new
  // setup.
  screen->clearedRadioBox("size");
  click(c(2));
  EXPECT_EQ(c(2)->currentFrame(), 1);
  EXPECT_EQ(c(0)->currentFrame(), 2);
  EXPECT_EQ(screen->getRadioBox("size"), nullptr);
  screen->controlRadioBox(parent, "size", 1, 3);
  EXPECT_EQ(screen->getRadioBox("size"), c(1));
}

TEST_F(ScreenTest, CheckGroupsKeepCheckingOrderAndIsOneKeepsOneChecked) {
  auto screen = open();
  auto parent = groupParent("op", 4);
  auto c = [&](int k) { return parent->getChild<rt::MovieClip>("op_" + std::to_string(k) + "_4"); };
  // With an empty start list getCheckBox gives no value at all, and the next call for the same
  // group still takes effect, unlike the repeated radio setup.
  screen->controlCheckBox(parent, "op", 4, true, {});
  EXPECT_FALSE(screen->getCheckBox("op").has_value());
  // The repeated index 2 counts once, so one box is checked.
  screen->controlCheckBox(parent, "op", 4, true, {2, 2});
  ASSERT_EQ(screen->getCheckBox("op")->size(), 1u);
  click(c(2));  // the only checked one stays checked
  EXPECT_EQ(c(2)->currentFrame(), 2);
  click(c(0));
  click(c(3));
  // The list follows the order of checking, 2 then 0 then 3, not the position in the group.
  EXPECT_EQ(*screen->getCheckBox("op"), (std::vector<std::shared_ptr<rt::MovieClip>>{c(2), c(0), c(3)}));
  // Three boxes are checked now, so the same click that was refused before is allowed and the
  // other two keep their order.
  click(c(2));
  EXPECT_EQ(c(2)->currentFrame(), 1);
  EXPECT_EQ(*screen->getCheckBox("op"), (std::vector<std::shared_ptr<rt::MovieClip>>{c(0), c(3)}));
  screen->clearedCheckBox("op");
  EXPECT_FALSE(screen->getCheckBox("op").has_value());

  auto free = groupParent("k", 2);
  screen->controlCheckBox(free, "k", 2);
  auto k0 = free->getChild<rt::MovieClip>("k_0_2");
  click(k0);
  click(k0);  // without isOne the last one may go
  // A group emptied by clicks returns an empty list, which differs from the missing value of a
  // group that was cleared.
  EXPECT_TRUE(screen->getCheckBox("k")->empty());
}

TEST_F(ScreenTest, FreezingSwapsTheArtForOneSnapshot) {
  auto screen = open();
  screen->bitmapUI();
  auto snap = GlobalData::backgroundBitmap;
  ASSERT_NE(snap, nullptr);
  EXPECT_EQ(snap->parent(), mainUI.get());
  EXPECT_EQ(screen->uiClip()->parent(), nullptr);
  // The snapshot has the size of the stage set in SetUp, not of the 100 by 100 art.
  EXPECT_EQ(snap->bitmapData()->width, 1280);
  EXPECT_EQ(snap->bitmapData()->height, 800);
  screen->entityUI();
  EXPECT_EQ(snap->parent(), nullptr);
  // Code that reads this field can't take a non-null value to mean that the snapshot is on
  // display; its parent tells that.
  EXPECT_EQ(GlobalData::backgroundBitmap, snap);  // the field keeps its value
  EXPECT_EQ(mainUI->getChildAt(mainUI->numChildren() - 1), screen->uiClip());
}

}  // namespace

namespace {

// Two open screens of one art use one bundle; it goes with the last of them.
TEST_F(ScreenTest, ScreensOfOneArtShareItsBundleUntilTheLastCloses) {
  auto a = open(), b = open();
  ASSERT_TRUE(a->isBuilt() && b->isBuilt());
  // Held weakly, so the test itself doesn't keep the bundle alive and spoil the check at the end.
  std::weak_ptr<const rt::art::Bundle> shared = rt::art::Bundle::owning(a->uiClip().get());
  ASSERT_FALSE(shared.expired());
  EXPECT_EQ(rt::art::Bundle::owning(b->uiClip().get()), shared.lock()) << "loaded again, shared";

  a->exit();
  // The test's own handle has to go as well, because the screen and its clip could otherwise still
  // hold the bundle.
  a.reset();
  loop.tick();
  ASSERT_FALSE(shared.expired()) << "the other screen still uses it";
  EXPECT_TRUE(rt::ClassSpace::application().contains(shared.lock().get()));

  b->exit();
  b.reset();
  loop.tick();
  EXPECT_TRUE(shared.expired()) << "no open screen uses it";
}

}  // namespace
