// The maths screens' error popup: its message, its close button and the global close, with the
// sub-module reports around them.
#include "com/event/UIEvent.hpp"
#include "com/module/durudo/others_ui/Error_ui.hpp"
#include "maths_fixture.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/text_field.hpp"

namespace {

class ErrorPopupTest : public mbase::MathsTest {
 protected:
  // Listeners are attached before the loop is pumped, so the report sent when the popup reaches
  // the stage is not missed.
  std::shared_ptr<Error_ui> open() {
    auto popup = rt::make<Error_ui>();
    for (const char* type : {UIEvent::MODULE_INTO_STAGE, UIEvent::MODULE_EXIT})
      popup->addEventListener(type, rt::Listener::keyed(this, type, [this](rt::Event& e) { log.push_back(e.type()); }));
    EXPECT_TRUE(pumpUntil([&] { return popup->isBuilt(); }));
    return popup;
  }
  std::vector<std::string> log;
};

}  // namespace

TEST_F(ErrorPopupTest, ShowsTheFailureAndClosesOnItsButtonOrTheGlobalClose) {
  // Both ways of closing must leave the same state and the same log, so one body runs for each.
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "close button" : "global close");
    log.clear();
    auto popup = open();
    ASSERT_TRUE(popup->uiClip());
    EXPECT_EQ(popup->uiClip()->parent(), mainUI.get());
    auto text = popup->uiClip()->getChild<rt::TextField>("error_txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "操作失败！");
    // The log holds event type strings: "0x0006" when the popup comes up and, after closing, one
    // "0x0007" behind it.
    EXPECT_EQ(log, (std::vector<std::string>{"0x0006"}));

    if (byButton) {
      auto button = popup->uiClip()->getChildByName("close_btn");
      ASSERT_TRUE(button);
      button->dispatchEvent(rt::MouseEvent(rt::events::kClick));
    } else {
      GlobalData::EventOBJ->dispatch(UIEvent::MEXIT);
    }
    EXPECT_TRUE(popup->isClosed());
    // The clip may already be released after closing, so a null clip counts as taken off the stage
    // too.
    EXPECT_EQ(popup->uiClip() ? popup->uiClip()->parent() : nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"0x0006", "0x0007"}));
    loop.tick();
  }
}

TEST_F(ErrorPopupTest, MissingArtNeverShows) {
  // The art has to go before the popup is made, since making it sets off the load.
  std::filesystem::remove(inPackage("appapk/sxmodule/others_ui/error.art"));
  auto popup = rt::make<Error_ui>();
  // Nothing signals that a popup will never be built, so the loop simply runs for a fixed time.
  settle(200);
  EXPECT_FALSE(popup->isBuilt());
  EXPECT_EQ(mainUI->numChildren(), 1) << "only the loader's progress clip, showing the failure";
}
