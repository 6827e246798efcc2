// Sub-modules and the module chainer: event orders, completion with and without resources,
// `again`, the global close, and the chainer's single release.
#include <stdexcept>

#include "com/core/AbstractIndeGUI.hpp"
#include "com/core/AbstractModuleManager.hpp"
#include "com/core/ResourceLoader.hpp"
#include "com/event/UIEvent.hpp"
#include "com/utility/Util.hpp"
#include "maths_fixture.hpp"

namespace {

// Runs modules and a module chainer on the virtual clock and compares what they report with
// expected lists. TestModule loads one bundle and counts its control calls, while TestChainer
// writes its completion line into the same log as the module listeners, so the order across both
// can be checked. The fixture's make() hangs those listeners on a module that is already loading
// and then, unless told otherwise, pumps the loop until it is built. The tests go on to complete,
// replay or close the module, either directly or through the global close event.
class TestModule : public AbstractIndeGUI {
 public:
  explicit TestModule(std::string art) : art_(std::move(art)) {}
  using AbstractIndeGUI::moduleComplete;
  int controls = 0;

 protected:
  void AbstractAdd() override { _loader->add(art_, ResourceLoader::options(Mark::UI_ID)); }
  void AbstractIndeControl() override { ++controls; }
  // Must stay a std::string: the chainer below casts the event data to exactly that type, and a
  // plain literal would make the cast return null.
  std::any overData() override { return std::string("result"); }

 private:
  std::string art_;
};

class TestChainer : public AbstractModuleManager {
 public:
  using AbstractModuleManager::moduleExit;
  using AbstractModuleManager::moduleExit2;
  // Set this before a module completes while overrideComplete is true, because moduleComplete
  // dereferences it unchecked.
  std::vector<std::string>* log = nullptr;
  int clears = 0, clears2 = 0;
  // When false, completion goes to the base class, which throws std::logic_error.
  bool overrideComplete = true;

 protected:
  void moduleComplete(rt::Event& evt) override {
    if (!overrideComplete) return AbstractModuleManager::moduleComplete(evt);
    log->push_back("chainer complete " + *std::any_cast<std::string>(&evt.data));
  }
  void clear() override { ++clears; }
  void clear2() override { ++clears2; }
};

class ModuleTest : public mbase::MathsTest {
 protected:
  void SetUp() override {
    MathsTest::SetUp();
    art = addArt("t/module.art", mbase::screenArt());
  }
  // The listeners are added after rt::make has started the load but before the loop is pumped, so
  // the report of being shown is not missed. Pass false to get a module that is still loading.
  std::shared_ptr<TestModule> make(bool build = true) {
    auto m = rt::make<TestModule>(art);
    for (const char* type : {UIEvent::MODULE_INTO_STAGE, UIEvent::MODULE_COMPLETE, UIEvent::MODULE_EXIT})
      m->addEventListener(type, rt::Listener::keyed(this, type, [this](rt::Event& e) {
        std::string entry = e.type();
        // The suffix records whether the global close was booked at the moment of the report: a
        // first showing logs plain "0x0006", a replay "0x0006 (close booked)".
        if (e.type() == UIEvent::MODULE_INTO_STAGE && GlobalData::EventOBJ->hasEventListener(UIEvent::MEXIT))
          entry += " (close booked)";
        log.push_back(entry);
      }));
    if (build) {
      EXPECT_TRUE(pumpUntil([&] { return m->isBuilt(); }));
    }
    return m;
  }
  std::string art;
  std::vector<std::string> log;
};

TEST_F(ModuleTest, ReportsShownSynchronouslyBeforeTheGlobalCloseIsBooked) {
  auto m = make();
  EXPECT_EQ(log, (std::vector<std::string>{"0x0006"}));
  EXPECT_EQ(m->controls, 1);
  EXPECT_TRUE(GlobalData::EventOBJ->hasEventListener(UIEvent::MEXIT));
  m->exit();
}

// Completing with the default arguments takes the clip off display but keeps it and its loader,
// which is what lets again() show the same clip without loading anew.
TEST_F(ModuleTest, CompletionKeepingResourcesLeavesASnapshotAndAgainReportsShownOnceMore) {
  auto m = make();
  m->moduleComplete();
  EXPECT_EQ(log, (std::vector<std::string>{"0x0006", "0x0008"}));
  ASSERT_NE(GlobalData::backgroundBitmap, nullptr);
  EXPECT_EQ(GlobalData::backgroundBitmap->parent(), mainUI.get());
  EXPECT_EQ(m->uiClip()->parent(), nullptr);
  EXPECT_NE(m->resourceLoader(), nullptr);
  // Completion also gives up the global close; again() books it anew before it reports.
  EXPECT_FALSE(GlobalData::EventOBJ->hasEventListener(UIEvent::MEXIT));
  m->again();
  EXPECT_EQ(log.back(), "0x0006 (close booked)");
  EXPECT_EQ(m->controls, 2);
  EXPECT_EQ(m->uiClip()->parent(), mainUI.get());
  // A replayed module still closes on logout.
  GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
  EXPECT_EQ(log.back(), "0x0007");
  EXPECT_TRUE(m->isClosed());
}

// With (true, false) neither loader nor snapshot remains, so again() has nothing to show and the
// log stays at two entries.
TEST_F(ModuleTest, CompletionClearingResourcesDropsTheLoaderAndAgainReportsNothing) {
  auto m = make();
  m->moduleComplete(true, false);
  EXPECT_EQ(m->resourceLoader(), nullptr);
  EXPECT_EQ(GlobalData::backgroundBitmap, nullptr);
  EXPECT_EQ(m->uiClip()->parent(), nullptr);
  m->moduleCleared();  // nothing more to do
  m->again();
  EXPECT_EQ(log, (std::vector<std::string>{"0x0006", "0x0008"}));
  m->close();
}

TEST_F(ModuleTest, ChainerRegistersOnceRemovesTheSnapshotOnTheNextStageAndReleasesOnce) {
  auto chainer = std::make_shared<TestChainer>();
  chainer->log = &log;
  auto first = make();
  chainer->addModuleEvents(first->asModule());
  chainer->addModuleEvents(first->asModule());
  EXPECT_EQ(chainer->modules().size(), 1u);
  // Three bookings for one module; if the repeated call had booked again there would be six.
  EXPECT_EQ(chainer->bookedEventCount(), 3u);
  first->moduleComplete();
  EXPECT_EQ(log.back(), "chainer complete result");
  auto snapshot = GlobalData::backgroundBitmap;
  ASSERT_NE(snapshot, nullptr);
  // The next stage loads under the snapshot; it goes when the stage reaches the display.
  auto second = make(false);
  // Registered while still loading, so the chainer hears this module reach the display and can
  // take the snapshot away.
  chainer->addModuleEvents(second->asModule());
  EXPECT_EQ(snapshot->parent(), mainUI.get());
  ASSERT_TRUE(pumpUntil([&] { return second->isBuilt(); }));
  EXPECT_EQ(snapshot->parent(), nullptr);
  EXPECT_EQ(GlobalData::backgroundBitmap, nullptr);
  // The global close reaches the live stage; the chainer then releases everything and reports.
  int chainerExits = 0;
  chainer->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "c", [&](rt::Event&) { ++chainerExits; }));
  GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
  EXPECT_EQ(chainerExits, 1);
  EXPECT_TRUE(chainer->isCleared());
  EXPECT_EQ(chainer->clears, 1);
  // The completed first module had kept its loader; the chainer's release drops it too.
  EXPECT_EQ(first->resourceLoader(), nullptr);
  // After the release a module's close reaches nothing.
  first->exit();
  EXPECT_EQ(chainerExits, 1);
  chainer->moduleCleared();
  EXPECT_EQ(chainer->clears, 1);
}

// The exception leaves the chainer's listener and comes out of the module's own moduleComplete
// call, so the caller has to catch it there.
TEST_F(ModuleTest, ChainerWithoutItsOwnCompletionThrowsAndExit2ReportsNothing) {
  auto chainer = std::make_shared<TestChainer>();
  chainer->overrideComplete = false;
  auto m = make();
  chainer->addModuleEvents(m->asModule());
  try {
    m->moduleComplete(true, false);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "子类需重写");
  }
  int exits = 0;
  chainer->addEventListener(UIEvent::MODULE_EXIT, rt::Listener::keyed(this, "c", [&](rt::Event&) { ++exits; }));
  // Two calls run clear2 once and dispatch no exit event.
  chainer->moduleExit2();
  chainer->moduleExit2();
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(chainer->clears2, 1);
  EXPECT_TRUE(chainer->isCleared());
  // moduleExit releases once but reports every time.
  chainer->moduleExit();
  chainer->moduleExit();
  EXPECT_EQ(exits, 2);
  m->close();
}

TEST_F(ModuleTest, ModuleStillLoadingAtTheGlobalCloseReportsClosedAndNeverShows) {
  auto m = make(false);
  GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
  EXPECT_EQ(log, (std::vector<std::string>{"0x0007"}));
  // Keeps the loop turning for 50 ms of real time, so a load that had survived the close would
  // have a chance to show itself.
  settle();
  EXPECT_FALSE(m->isBuilt());
  EXPECT_EQ(mainUI->numChildren(), 0);
}

}  // namespace
