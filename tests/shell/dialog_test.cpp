// The message dialog: buttons per type, their layout, and the order of its reports.
#include "com/core/Dialog.hpp"
#include "rt/art/bundle.hpp"
#include "rt/art/class_space.hpp"
#include "shell_fixture.hpp"

using namespace shelltest;

namespace {

class DialogTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    rootClip_ = std::make_shared<rt::MovieClip>();
    stage_->addChild(rootClip_);
    // Show() with a null parent puts the box here, which is how open() uses it.
    GlobalData::DisplayOC = rootClip_;
  }

  std::shared_ptr<Dialog> open(const std::string& type, Dialog::Callback yes = {}, Dialog::Callback no = {},
                               double size = 42) {
    auto d = rt::make<Dialog>(std::move(yes), std::move(no));
    // Listens before Show, so no report is missed. A report is logged as its type, a colon and the
    // payload, such as Dialog_YES:payload; without a string payload the colon is left out.
    for (const char* t : {UIEvent::Dialog_YES, UIEvent::Dialog_NO})
      d->addEventListener(t, rt::Listener::keyed(this, t, [this, t](rt::Event& e) {
        const auto* data = e.dataAs<std::string>();
        log_.push_back(std::string(t) + (data ? ":" + *data : ""));
      }));
    d->Show(nullptr, type, "你好", size, std::string("payload"));
    // The first show has to load the art, so the box exists only after the loop has run.
    loop_.advance(200);
    return d;
  }

  // Yields null when the dialog has no box, which lets shown() work on a closed or unloaded dialog
  // too.
  static std::shared_ptr<rt::DisplayObject> button(const Dialog& d, const char* name) {
    auto row = d.box() ? d.box()->getChild<rt::DisplayObjectContainer>("BTN") : nullptr;
    return row ? row->getChildByName(name) : nullptr;
  }

  // Names come out in the order of this list, not by position on screen, so expected lists must
  // follow it.
  static std::vector<std::string> shown(const Dialog& d) {
    std::vector<std::string> out;
    for (const char* n : {"btnYes", "btnNo", "btnContinue", "btnExit"})
      if (auto b = button(d, n); b && b->visible()) out.push_back(n);
    return out;
  }

  std::shared_ptr<rt::MovieClip> rootClip_;
  std::vector<std::string> log_;
};

}  // namespace

TEST_F(DialogTest, EachTypeShowsItsButtonsLaidOutAcrossTheRow) {
  struct Case {
    const char* type;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {Dialog::DialogType_YesNo, {"btnYes", "btnNo"}},
      {Dialog::DialogType_ContinueNo, {"btnContinue", "btnExit"}},
      {Dialog::DialogType_Exit, {"btnExit"}},
      {Dialog::DialogType_AutoExit, {"btnExit"}},
      {Dialog::DialogType_HiddenExit, {}},
      {"Unknown", {}},
  };
  for (const auto& c : cases) {
    auto d = open(c.type);
    ASSERT_TRUE(d->box()) << c.type;
    EXPECT_EQ(d->box()->parent(), rootClip_.get());
    EXPECT_EQ(shown(*d), c.buttons) << c.type;
    // For a row 401 wide, half is 200. Two buttons stand exactly 200 apart with the left one
    // starting in the first half; a single button 100 wide is centred on 200 and so starts at 150.
    const double half = std::floor(d->box()->getChildByName("BTN")->width() / 2);
    if (c.buttons.size() == 2) {
      auto left = button(*d, c.buttons[0].c_str()), right = button(*d, c.buttons[1].c_str());
      EXPECT_DOUBLE_EQ(right->x() - left->x(), half) << c.type;
      EXPECT_LT(left->x(), half);
    } else if (c.buttons.size() == 1) {
      auto only = button(*d, c.buttons[0].c_str());
      EXPECT_DOUBLE_EQ(only->x(), half - only->width() / 2) << c.type;
    }
    // Exit() called from code closes silently, whereas a click on the exit button reports
    // Dialog_NO. All six dialogs share log_, so the check after the loop covers them together.
    d->Exit();
    EXPECT_FALSE(d->box());
  }
  EXPECT_TRUE(log_.empty()) << "Exit reports nothing";
}

TEST_F(DialogTest, YesWithACallbackRunsItClosesReportingNoThenReportsYes) {
  auto d = open(Dialog::DialogType_YesNo, [this] { log_.push_back("yes-callback"); });
  click(button(*d, "btnYes"));
  // The close that follows a yes callback reports Dialog_NO itself, so a listener hears NO and
  // then YES from one click and must not take the first NO as the final answer.
  EXPECT_EQ(log_, (std::vector<std::string>{"yes-callback", "Dialog_NO:payload", "Dialog_YES:payload"}));
  EXPECT_FALSE(d->box());
}

TEST_F(DialogTest, YesWithoutACallbackOnlyReportsAndStaysOpen) {
  auto d = open(Dialog::DialogType_ContinueNo);
  click(button(*d, "btnContinue"));
  // Without a yes callback the dialog leaves closing to its owner.
  EXPECT_EQ(log_, (std::vector<std::string>{"Dialog_YES:payload"}));
  EXPECT_TRUE(d->box());
}

TEST_F(DialogTest, ExitAndNoRunTheNoCallbackAndReportNoOnce) {
  auto d = open(Dialog::DialogType_Exit);
  click(button(*d, "btnExit"));
  EXPECT_EQ(log_, (std::vector<std::string>{"Dialog_NO:payload"}));
  // Both dialogs write to the same log, so it is emptied between the two halves.
  log_.clear();
  auto n = open(Dialog::DialogType_YesNo, {}, [this] { log_.push_back("no-callback"); });
  click(button(*n, "btnNo"));
  EXPECT_EQ(log_, (std::vector<std::string>{"no-callback", "Dialog_NO:payload"}));
}

TEST_F(DialogTest, HiddenExitTakesNoClicks) {
  auto d = open(Dialog::DialogType_HiddenExit, [this] { log_.push_back("yes-callback"); },
                [this] { log_.push_back("no-callback"); });
  const auto box = d->box();
  click(box);
  // Sent straight to the hidden buttons, because being invisible does not by itself prove that a
  // button ignores a click.
  for (const char* name : {"btnYes", "btnNo", "btnContinue", "btnExit"}) click(button(*d, name));  // stray events
  EXPECT_TRUE(shown(*d).empty());
  EXPECT_TRUE(log_.empty()) << ::testing::PrintToString(log_);
  EXPECT_EQ(d->box(), box);
  EXPECT_EQ(box->parent(), rootClip_.get()) << "only its owner closes it";
}

TEST_F(DialogTest, ShowingAgainWhileOpenReplacesTheBoxAndKeepsTheCallbacks) {
  auto d = open(Dialog::DialogType_YesNo, [this] { log_.push_back("yes-callback"); });
  // Holding the old box keeps it alive after the replacement, so its missing parent can be
  // checked.
  const auto first = d->box();
  d->Show(nullptr, Dialog::DialogType_YesNo, "又一次", 42, std::string("second"));
  loop_.advance(200);
  ASSERT_TRUE(d->box());
  EXPECT_NE(d->box(), first);
  EXPECT_EQ(first->parent(), nullptr) << "the old box went";
  EXPECT_TRUE(log_.empty()) << "replacing the box reports nothing";
  click(button(*d, "btnYes"));
  // The callbacks date from construction but the payload from the latest Show, hence "second" in
  // both reports.
  EXPECT_EQ(log_, (std::vector<std::string>{"yes-callback", "Dialog_NO:second", "Dialog_YES:second"}));
}

TEST_F(DialogTest, TheArtLoadsOncePerRunAndTheFontSizeFollowsTheShow) {
  auto first = open(Dialog::DialogType_Exit, {}, {}, 26);
  auto txt = first->box()->getChild<rt::TextField>("txt");
  ASSERT_TRUE(txt);
  EXPECT_DOUBLE_EQ(txt->getTextFormat().size, 26);
  EXPECT_EQ(txt->text(), "你好");
  ASSERT_TRUE(CacheModule::Dialog_Cache);
  auto second = rt::make<Dialog>();
  // No loop turn follows this Show: with the art cached by the first dialog, the box must be there
  // on return. The size is left out, so the default of 42 applies rather than the first dialog's
  // 26.
  second->Show(rootClip_, Dialog::DialogType_Exit, "再见");
  ASSERT_TRUE(second->box()) << "shown without loading";
  EXPECT_DOUBLE_EQ(second->box()->getChild<rt::TextField>("txt")->getTextFormat().size, 42);
}

TEST_F(DialogTest, MissingArtShowsAndReportsNothing) {
  // The package holds only bg.mp3, so the dialog's art can't load. The dialog then has no box, and
  // its owner gets no report to wait for.
  usePackage(partialPackage({"bg.mp3"}));
  auto d = open(Dialog::DialogType_YesNo);
  EXPECT_FALSE(d->box());
  EXPECT_TRUE(log_.empty());
}

// The dialog's art is a named cache of the run: closing every dialog leaves it loaded.
TEST_F(DialogTest, ItsArtStaysWithTheCacheWhenTheDialogCloses) {
  auto first = open(Dialog::DialogType_Exit);
  ASSERT_TRUE(first->box() && CacheModule::Dialog_Cache);
  // Held weakly so that the test doesn't keep the bundle alive itself; the lock() calls below make
  // only temporaries for the same reason.
  std::weak_ptr<const rt::art::Bundle> art = rt::art::Bundle::owning(CacheModule::Dialog_Cache.get());
  ASSERT_FALSE(art.expired());
  first->Clear();
  first.reset();
  // Gives a release that was put off to a later turn the chance to happen before the check.
  loop_.advance(50);
  ASSERT_FALSE(art.expired()) << "kept by the cache";
  EXPECT_TRUE(rt::ClassSpace::application().contains(art.lock().get()));

  auto second = open(Dialog::DialogType_Exit);
  ASSERT_TRUE(second->box());
  // The second dialog must draw on the very same bundle, not on a freshly loaded copy.
  EXPECT_EQ(rt::art::Bundle::owning(second->box().get()), art.lock());
  second->Clear();
  second.reset();
  // The cache goes after the last dialog, since a box still open would also hold the bundle and
  // blur which of the two kept it.
  CacheModule::Dialog_Cache.reset();
  loop_.advance(50);
  EXPECT_TRUE(art.expired()) << "the cache was what kept it";
}
