/*
 * Feeds pointer, key and text input to a router and checks what reaches the stage. Pointer
 * positions go in as window coordinates and pass through the router's letterbox before the stage
 * looks for a target, so the letterbox is set before the pointer calls that depend on it. Presses
 * and releases also carry a time in milliseconds, from which swipes are told. Keys go out as
 * events first, and the default action, back or delete, follows unless a listener prevents it.
 */
#include "rt/host/input_router.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "rt/display/display_events.hpp"
#include "rt/display/stage.hpp"
#include "rt/display/text_field.hpp"

namespace {

class InputRouterTest : public ::testing::Test {
 protected:
  rt::Loop loop;
  std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(1280, 800);
  // Takes the stage by reference, so it has to be declared after it: members are built in the
  // order of declaration and destroyed in reverse.
  rt::InputRouter router{*stage};

  // A filled box on the stage that records the clicks it gets.
  std::shared_ptr<rt::Sprite> addBox(double x, double y, double w, double h) {
    // The box needs its fill, since clicks go by what is drawn. It is drawn from its own origin
    // and then placed, so x and y are stage coordinates while it is a direct child of the stage.
    auto box = rt::make<rt::Sprite>();
    box->graphics().beginFill(0x336699);
    box->graphics().drawRect(0, 0, w, h);
    box->graphics().endFill();
    box->setX(x);
    box->setY(y);
    stage->addChild(box);
    return box;
  }
};

TEST_F(InputRouterTest, PointerArrivesInStageCoordinatesThroughTheLetterbox) {
  struct Case {
    const char* name;
    double windowW, windowH, px, py, stageX, stageY;
  };
  // A 1920 px window has 320 px bars, so 960 becomes 960 - 320 = 640. A 640 px window halves the
  // stage, so 320 becomes 320 / 0.5 = 640. Points in the bars are not clamped: window x 0 gives
  // -320, and y 700 gives 1400.
  const Case cases[] = {
      {"exact", 1280, 800, 640, 400, 640, 400},
      {"wider", 1920, 800, 960, 400, 640, 400},
      {"taller", 640, 800, 320, 200, 640, 400},
      {"left bar", 1920, 800, 0, 400, -320, 400},
      {"bar below", 640, 800, 0, 700, 0, 1400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    router.setLetterbox(rt::Letterbox::fit(c.windowW, c.windowH, 1280, 800));
    router.pointerMove(c.px, c.py);
    EXPECT_DOUBLE_EQ(stage->pointer().x, c.stageX);
    EXPECT_DOUBLE_EQ(stage->pointer().y, c.stageY);
  }
}

TEST_F(InputRouterTest, ClicksLandOnWhatIsDrawnThereAndNotInTheBars) {
  // The box touches the stage's left edge, so a press in the left bar at (50, 350) would hit it if
  // the window position were used unmapped. Mapped, it is stage x -270.
  auto box = addBox(0, 300, 100, 100);
  int clicks = 0;
  box->addEventListener(rt::events::kClick, rt::Listener::keyed(this, "click", [&](rt::Event&) { ++clicks; }));
  router.setLetterbox(rt::Letterbox::fit(1920, 800, 1280, 800));  // 320 px bars left and right
  router.pointerDown(50, 350, 0);  // in the left bar, beside the box
  router.pointerUp(50, 350, 10);
  EXPECT_EQ(clicks, 0);
  router.pointerDown(370, 350, 20);  // stage (50, 350): on the box
  router.pointerUp(370, 350, 30);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputRouterTest, SwipeComesOnTopOfTheOrdinaryPointerEvents) {
  // The box covers the whole stage, so press and release fall on the same object and each drag
  // also counts as a click.
  auto box = addBox(0, 0, 1280, 800);
  std::vector<std::string> seen;
  std::vector<std::pair<int, int>> swipes;
  for (const char* type : {rt::events::kMouseDown, rt::events::kMouseUp, rt::events::kClick})
    box->addEventListener(type, rt::Listener::keyed(this, type, [&seen](rt::Event& e) { seen.push_back(e.type()); }));
  // Listens on the stage, while the ordinary events are recorded on the box.
  stage->addEventListener(rt::events::kSwipe, rt::Listener::keyed(this, "swipe", [&](rt::Event& e) {
                            auto& s = static_cast<rt::SwipeEvent&>(e);
                            swipes.emplace_back(s.offsetX, s.offsetY);
                          }));
  router.pointerDown(900, 400, 1000);
  router.pointerMove(700, 410);
  router.pointerUp(600, 410, 1200);  // 300 to the left in 200 ms
  router.pointerDown(100, 400, 2000);
  router.pointerUp(400, 400, 2900);  // too slow
  // One swipe from two drags: the second covers 300 too, but takes 900 ms. Both still give the
  // full mouseDown, mouseUp, click, so a recognised swipe replaces none of them.
  EXPECT_EQ(swipes, (std::vector<std::pair<int, int>>{{-1, 0}}));
  EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown", "mouseUp", "click", "mouseDown", "mouseUp", "click"}));
}

TEST_F(InputRouterTest, ALiftedFingerLeavesTheButtonItWasOnButAMouseStaysOver) {
  struct Case {
    const char* name;
    rt::InputRouter::Pointer kind;
    rt::SimpleButton::State after;
    std::vector<std::string> events;
  };
  // After the release a mouse still hovers, so the button stays Over. A finger is gone, so the
  // button goes back to Up and hears a rollOut after the click. The rollOver comes from the press
  // itself, as no move precedes it.
  const Case cases[] = {
      {"mouse", rt::InputRouter::Pointer::Mouse, rt::SimpleButton::State::Over, {"rollOver", "click"}},
      {"touch", rt::InputRouter::Pointer::Touch, rt::SimpleButton::State::Up, {"rollOver", "click", "rollOut"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto up = rt::make<rt::Shape>();
    up->graphics().beginFill(0x00AA00);
    up->graphics().drawRect(0, 0, 100, 50);
    auto button = rt::make<rt::SimpleButton>(up);
    stage->addChild(button);
    std::vector<std::string> seen;
    for (const char* type : {rt::events::kRollOver, rt::events::kClick, rt::events::kRollOut})
      button->addEventListener(type, rt::Listener::keyed(this, type, [&seen](rt::Event& e) { seen.push_back(e.type()); }));
    router.pointerDown(20, 20, 0);
    EXPECT_EQ(button->state(), rt::SimpleButton::State::Down);
    // The kind of pointer is given with the release, where the two part ways; the press is the
    // same for both.
    router.pointerUp(20, 20, 50, c.kind);
    EXPECT_EQ(button->state(), c.after);
    EXPECT_EQ(seen, c.events);
    // Clears the hover left by the mouse case and takes the button away, so the next case starts
    // with one new button under the point. The events were compared before this, so a rollOut from
    // here does not count.
    router.pointerLeave();
    stage->removeChildren();
  }
}

TEST_F(InputRouterTest, BackKeyDefaultRunsUnlessAListenerPreventsIt) {
  int defaults = 0;
  router.onBackDefault = [&] { ++defaults; };
  const rt::MappedKey back{rt::keys::kBack, 0};
  router.keyDown(back);
  EXPECT_EQ(defaults, 1);

  // Captured by reference, so one listener can prevent the default and later let it through
  // without being removed.
  bool prevent = true;
  stage->addEventListener(rt::events::kKeyDown, rt::Listener::keyed(this, "key", [&](rt::Event& e) {
                            if (prevent && static_cast<rt::KeyboardEvent&>(e).keyCode == rt::keys::kBack) e.preventDefault();
                          }));
  router.keyDown(back);
  EXPECT_EQ(defaults, 1);
  prevent = false;
  router.keyDown(back);
  EXPECT_EQ(defaults, 2);

  // An empty function is allowed: the router has to test it before the call, or std::function
  // would throw.
  router.onBackDefault = nullptr;  // no default on a desktop: nothing happens
  router.keyDown(back);
}

TEST_F(InputRouterTest, TypedTextGoesIntoTheFocusedInputFieldAndBackspaceDeletes) {
  auto field = rt::make<rt::TextField>();
  field->setType(rt::TextFieldType::Input);
  stage->addChild(field);
  // The field is on the stage but has no focus, so the text is dropped and not kept for later.
  router.textInput("x");
  EXPECT_EQ(field->text(), "") << "without the focus the field takes nothing";
  EXPECT_EQ(router.focusedInputField(), nullptr);

  stage->setFocus(field.get());
  EXPECT_EQ(router.focusedInputField(), field.get());
  router.textInput("12");
  router.textInput("中文");
  EXPECT_EQ(field->text(), "12中文");
  // One Backspace takes a whole character. In UTF-8 the last one is three bytes long, so removing
  // a single byte would leave broken text.
  router.keyDown({rt::keys::kBackspace, 8});
  EXPECT_EQ(field->text(), "12中");

  // The field hears the key before the deletion is done, so preventing the event there is in time
  // to stop it.
  field->addEventListener(rt::events::kKeyDown, rt::Listener::keyed(this, "k", [](rt::Event& e) { e.preventDefault(); }));
  router.keyDown({rt::keys::kBackspace, 8});
  EXPECT_EQ(field->text(), "12中") << "a prevented Backspace deletes nothing";

  stage->setFocus(nullptr);
  EXPECT_EQ(router.focusedInputField(), nullptr);
}

}  // namespace
