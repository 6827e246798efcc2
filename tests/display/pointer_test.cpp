// Pointer targets, clicks, over/out, buttons, dragging, keyboard and text input.
#include "display_fixture.hpp"

namespace {
using namespace display_test;

struct Pointer : StageTest {
  std::vector<std::string> log;
  // The object's name becomes part of the listener's name here and is read again when the event
  // arrives, so set the name before calling this. The closure keeps a raw pointer, because a
  // shared one stored on the object itself would keep it alive for good.
  void logEvents(const std::shared_ptr<rt::DisplayObject>& o, std::initializer_list<const char*> types) {
    for (auto type : types)
      o->addEventListener(type, listener(o->name() + type, [this, o = o.get(), type](rt::Event& e) {
        if (e.currentTarget() == o) log.push_back(o->name() + ":" + type);
      }));
  }
  // A null target is reported as "stage", so the tables can compare plain names. A child must not
  // be named "stage", or the two results would look alike.
  std::string targetAt(double x, double y) {
    auto t = stage->hitTarget(x, y);
    return t ? t->name() : "stage";
  }
};

TEST_F(Pointer, TargetFollowsGeometryAndInputFlags) {
  // screen > (panel: a 100x100 fill, with shape child and a button sprite), cover over part of it.
  auto screen = rt::make<rt::Sprite>();
  screen->setName("screen");
  stage->addChild(screen);
  auto panel = box(0, 0, 100, 100, 0.01, "panel");  // near-transparent fills still catch the pointer
  screen->addChild(panel);
  auto art = shapeBox(200, 0, 50, 50);
  panel->addChild(art);
  auto button = box(300, 0, 50, 50, 1, "button");
  panel->addChild(button);
  auto label = rt::make<rt::TextField>();
  label->setName("label");
  label->setFieldSize(50, 20);
  // The label covers x 300 to 350 and y 0 to 20, the upper part of the button. A probe at y 10
  // meets the label and one at y 30 the button.
  label->setX(300);
  button->parent()->addChild(label);  // over the button, beside it in the tree
  auto hidden = box(400, 0, 50, 50, 0, "hidden");
  // Visibility is what keeps the pointer off here and not the alpha of 0: the ghost below has the
  // same alpha and is still hit.
  hidden->setVisible(false);
  screen->addChild(hidden);
  auto ghost = box(0, 200, 50, 50, 0, "ghost");  // alpha 0 fill: still geometry
  screen->addChild(ghost);

  struct Case {
    std::function<void()> setup;
    double x, y;
    const char* expected;
  };
  // The cases share one tree and run in order, so a flag set by one setup stays set for the later
  // ones. Moving or inserting a case can change what the following ones see.
  const std::vector<Case> cases = {
      {[] {}, 50, 50, "panel"},
      {[] {}, 220, 20, "panel"},  // a shape belongs to its container
      {[] {}, 320, 30, "button"},
      {[] {}, 320, 10, "label"},
      {[&] { label->setMouseEnabled(false); }, 320, 10, "button"},  // lets the pointer through
      {[] {}, 420, 10, "stage"},  // invisible
      {[] {}, 10, 210, "ghost"},
      {[] {}, 150, 150, "stage"},  // inside panel's bounds, outside every fill
      {[&] { panel->setMouseChildren(false); }, 320, 30, "panel"},
      {[&] { panel->setMouseEnabled(false); }, 320, 30, "stage"},
      {[&] {
         // The two cases before this one switched the panel off, so its flags are restored first.
         // Otherwise the result would not show what the button's own flag does.
         panel->setMouseEnabled(true);
         panel->setMouseChildren(true);
         button->setMouseEnabled(false);
       },
       320, 30, "stage"},  // a sprite with mouseEnabled off lets the pointer through its own fill
      {[&] { screen->setMouseChildren(false); }, 50, 50, "screen"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // The setup runs just before its probe, not when the table is built, so earlier probes still
    // see the earlier flags.
    cases[i].setup();
    EXPECT_EQ(targetAt(cases[i].x, cases[i].y), cases[i].expected) << "case " << i;
  }
}

TEST_F(Pointer, MasksClipThePointer) {
  auto pic = box(0, 0, 100, 100, 1, "pic");
  stage->addChild(pic);
  auto mask = shapeBox(0, 0, 50, 50);
  stage->addChild(mask);
  pic->setMask(mask);
  EXPECT_EQ(pic->mask(), mask);
  // The link is kept on both sides: the object knows its mask, and the mask knows whom it masks.
  EXPECT_EQ(mask->maskedBy(), pic.get());
  EXPECT_EQ(targetAt(25, 25), "pic");
  EXPECT_EQ(targetAt(75, 75), "stage");  // hidden by the mask; the mask itself catches nothing
  // With the last argument true the test follows the visible shape, so the mask cuts 75,75 off.
  // With false it goes by the bounds, which the mask does not shrink.
  EXPECT_FALSE(pic->hitTestPoint(75, 75, true));
  EXPECT_TRUE(pic->hitTestPoint(75, 75, false));
  // A mask outside the tree stands in the masked object's parent space.
  stage->removeChild(mask);
  // Moved by 50, the mask now covers x 50 to 100, so the two probes swap: 25 is cut off and 75 is
  // let through.
  mask->setX(50);
  EXPECT_EQ(targetAt(25, 25), "stage");
  EXPECT_EQ(targetAt(75, 25), "pic");
  // Clearing the mask must undo both sides of the link, or the old mask would still count as a
  // mask and catch nothing.
  pic->setMask(nullptr);
  EXPECT_EQ(mask->maskedBy(), nullptr);
  EXPECT_EQ(targetAt(25, 25), "pic");
}

TEST_F(Pointer, ClickNeedsDownAndUpOnTheSameTarget) {
  auto a = box(0, 0, 50, 50, 1, "a"), b = box(100, 0, 50, 50, 1, "b");
  stage->addChild(a);
  stage->addChild(b);
  // The name is set before logEvents is called, since it ends up in the listener's name and in the
  // log.
  stage->setName("stage");
  // The casts give the three pointers one common type, which a braced list in a range-for needs.
  for (auto& o : {std::static_pointer_cast<rt::DisplayObject>(a), std::static_pointer_cast<rt::DisplayObject>(b),
                  std::static_pointer_cast<rt::DisplayObject>(stage)})
    logEvents(o, {rt::events::kClick});
  struct Case {
    double downX, upX;
    std::vector<std::string> expected;
  };
  // Box a spans x 0 to 50 and b spans 100 to 150. Going from one to the other gives no click at
  // all, not even on the stage they share, while a press and release on the empty stage counts as
  // a click on the stage itself.
  const std::vector<Case> cases = {
      {10, 20, {"a:click", "stage:click"}},
      {10, 110, {}},
      {110, 10, {}},
      {300, 400, {"stage:click"}},
  };
  for (const auto& tc : cases) {
    log.clear();
    stage->pointerDown(tc.downX, 10);
    stage->pointerMove(tc.upX, 10);
    stage->pointerUp(tc.upX, 10);
    EXPECT_EQ(log, tc.expected) << tc.downX << " -> " << tc.upX;
  }
}

TEST_F(Pointer, OverOutAndRollEventsOnEnterAndLeave) {
  auto group = box(0, 0, 10, 10, 1, "group");
  auto a = box(100, 0, 50, 50, 1, "a"), b = box(200, 0, 50, 50, 1, "b");
  stage->addChild(group);
  group->addChild(a);
  group->addChild(b);
  // The same four events are logged on the parent and on both children, so the log shows the order
  // across the tree as well as the events.
  for (auto& o : {group, a, b})
    logEvents(o, {rt::events::kMouseOver, rt::events::kMouseOut, rt::events::kRollOver, rt::events::kRollOut});
  stage->pointerMove(110, 10);
  // Roll events go to each entered object on its own, outermost first. The mouseOver follows and
  // bubbles from a up to group.
  EXPECT_EQ(log, (std::vector<std::string>{"group:rollOver", "a:rollOver", "a:mouseOver", "group:mouseOver"}));
  log.clear();
  stage->pointerMove(210, 10);  // within group: it sees the bubbling over/out, no roll
  EXPECT_EQ(log, (std::vector<std::string>{"a:mouseOut", "group:mouseOut", "a:rollOut", "b:rollOver", "b:mouseOver",
                                           "group:mouseOver"}));
  log.clear();
  stage->pointerLeave();
  // On leaving, the roll order is reversed: the child is left before its parent.
  EXPECT_EQ(log, (std::vector<std::string>{"b:mouseOut", "group:mouseOut", "b:rollOut", "group:rollOut"}));
}

TEST_F(Pointer, ButtonShowsUpOverAndDown) {
  auto up = shapeBox(0, 0, 40, 40), over = shapeBox(0, 0, 40, 40), down = shapeBox(0, 0, 40, 40);
  // The up object is passed twice, as the first and as the fourth argument, so the button has to
  // cope with one object in two slots.
  auto button = rt::make<rt::SimpleButton>(up, over, down, up);
  button->setName("btn");
  stage->addChild(button);
  EXPECT_EQ(up->stage(), stage.get());  // states stand on the stage with their button
  using S = rt::SimpleButton::State;
  struct Step {
    std::function<void()> act;
    S state;
  };
  // The steps build on each other. The press from step 1 is remembered while the pointer is
  // outside, which is why coming back in step 3 shows Down and not Over.
  const std::vector<Step> steps = {
      {[&] { stage->pointerMove(10, 10); }, S::Over},
      {[&] { stage->pointerDown(10, 10); }, S::Down},
      {[&] { stage->pointerMove(100, 100); }, S::Up},  // pressed, pointer outside
      {[&] { stage->pointerMove(20, 20); }, S::Down},
      {[&] { stage->pointerUp(20, 20); }, S::Over},
      {[&] { stage->pointerLeave(); }, S::Up},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].act();
    EXPECT_EQ(button->state(), steps[i].state) << "step " << i;
  }
  // After the pointer has left, the object shown must match the state again and not only the state
  // value.
  EXPECT_EQ(button->currentStateObject(), up);
  EXPECT_EQ(targetAt(5, 5), "btn");
  EXPECT_TRUE(button->wantsHandCursor());
}

TEST_F(Pointer, DragKeepsTheGrabOffsetWithinBoundsAndFollowsOffShape) {
  auto tile = box(100, 100, 20, 20, 1, "tile");
  auto target = box(400, 250, 100, 100, 1, "target");
  stage->addChild(target);
  stage->addChild(tile);
  tile->addEventListener(rt::events::kMouseDown, listener("grab", [&](rt::Event&) {
    // The false keeps the grab offset rather than centring the tile on the pointer. The rectangle
    // limits the tile's own x and y, here to 0..500 and 0..300, and not its far edges.
    tile->startDrag(false, rt::Rect{0, 0, 500, 300});
  }));
  std::string upOn;
  // The listener sits on the stage and gets the mouseUp by bubbling, so the event's target still
  // names the object that was hit.
  stage->addEventListener(rt::events::kMouseUp, listener("up", [&](rt::Event& e) {
    upOn = static_cast<rt::DisplayObject*>(e.target())->name();
    tile->stopDrag();
  }));
  stage->pointerDown(105, 105);  // grabbed 5,5 into the tile
  // The offset of 5,5 is subtracted from the pointer: 205 - 5 = 200 and 155 - 5 = 150.
  stage->pointerMove(205, 155);
  EXPECT_EQ(tile->x(), 200);
  EXPECT_EQ(tile->y(), 150);
  stage->pointerMove(900, 900);  // far off: clamped to the bounds, still following
  EXPECT_EQ(tile->x(), 500);
  EXPECT_EQ(tile->y(), 300);
  // The tile goes to 450,290, back inside the limits. The offset survives the clamping, so the
  // tile does not jump relative to the pointer.
  stage->pointerMove(455, 295);
  EXPECT_EQ(stage->dragged(), tile);
  // The drop target is what lies beneath the dragged tile. The tile itself is on top at this point
  // and has to be skipped, or it would be its own drop target.
  ASSERT_NE(stage->dropTarget(), nullptr);
  EXPECT_EQ(stage->dropTarget()->name(), "target");
  stage->pointerUp(455, 295);
  EXPECT_EQ(upOn, "tile");  // mouseUp goes to what is under the pointer
  EXPECT_EQ(stage->dragged(), nullptr);
  stage->pointerMove(10, 10);
  EXPECT_EQ(tile->x(), 450);  // no longer dragged
}

TEST_F(Pointer, KeysGoToTheFocusAndPreventDefaultReportsFalse) {
  auto field = rt::make<rt::TextField>();
  field->setType(rt::TextFieldType::Input);
  field->setFieldSize(200, 30);
  stage->addChild(field);
  std::vector<uint32_t> stageKeys;
  stage->addEventListener(rt::events::kKeyDown, listener("keys", [&](rt::Event& e) {
    // The cast relies on key events being dispatched as KeyboardEvent objects.
    auto& k = static_cast<rt::KeyboardEvent&>(e);
    stageKeys.push_back(k.keyCode);
    if (k.keyCode == rt::keys::kBack) e.preventDefault();
  }));
  // The result is false when a listener prevented the default, as the one above does for kBack.
  // For kEnter nobody objects, so it is true.
  EXPECT_FALSE(stage->keyDown(rt::keys::kBack));
  EXPECT_TRUE(stage->keyDown(rt::keys::kEnter));
  stage->textInput("ignored");  // no field has the focus
  EXPECT_EQ(field->text(), "");

  stage->pointerDown(10, 10);  // pressing a field focuses it
  stage->pointerUp(10, 10);
  EXPECT_EQ(stage->focus(), field.get());
  stage->textInput("12");
  stage->textInput("3");
  EXPECT_EQ(field->text(), "123");
  EXPECT_TRUE(stage->keyDown(rt::keys::kBackspace));  // bubbles up to the stage as well
  EXPECT_EQ(field->text(), "12");
  // The veto works before the text is changed: after preventDefault the typed 9 never enters the
  // field.
  field->addEventListener(rt::events::kTextInput, listener("veto", [](rt::Event& e) { e.preventDefault(); }));
  stage->textInput("9");
  EXPECT_EQ(field->text(), "12");
  // The stage saw all three keys, with or without a focused field, and none of the typed text.
  EXPECT_EQ(stageKeys, (std::vector<uint32_t>{rt::keys::kBack, rt::keys::kEnter, rt::keys::kBackspace}));
  stage->pointerDown(600, 600);  // pressing elsewhere takes the focus away
  EXPECT_EQ(stage->focus(), nullptr);
}

TEST_F(Pointer, PressingAFilledFieldPutsTheCaretAfterItsTextAndKeysMoveIt) {
  auto field = rt::make<rt::TextField>();
  field->setType(rt::TextFieldType::Input);
  field->setFieldSize(200, 30);
  field->setText("yk1234");  // as a stored account name is put in
  stage->addChild(field);
  stage->pointerDown(10, 10);
  stage->pointerUp(10, 10);
  stage->keyDown(rt::keys::kBackspace);
  // The press set the caret at the end, so the last character goes. With the caret at 0 there
  // would be nothing to delete.
  EXPECT_EQ(field->text(), "yk123");
  struct Step {
    uint32_t key;
    const char* typed;
    const char* after;
  };
  // Each step carries on from the caret the last one left. Left moves before the 3, Home goes to
  // 0, and Right after typing b skips the y, so c lands behind it. Right at the very end leaves
  // the caret where it is.
  for (const Step& s : {Step{rt::keys::kLeft, "a", "yk12a3"}, Step{rt::keys::kHome, "b", "byk12a3"},
                        Step{rt::keys::kRight, "c", "byck12a3"}, Step{rt::keys::kEnd, "d", "byck12a3d"},
                        Step{rt::keys::kRight, "e", "byck12a3de"}}) {
    stage->keyDown(s.key);
    stage->textInput(s.typed);
    EXPECT_EQ(field->text(), s.after) << s.key;
  }
  // Home puts the caret at 0 first, so a press that moved it to the end would show: the f would
  // land last and not first.
  stage->keyDown(rt::keys::kHome);
  stage->pointerDown(10, 10);  // a press on the focused field leaves its caret
  stage->textInput("f");
  EXPECT_EQ(field->text(), "fbyck12a3de");
}

TEST_F(Pointer, SwipeReachesTheObjectUnderThePointerAndTheStage) {
  auto page = box(0, 0, 100, 100, 1, "page");
  stage->addChild(page);
  stage->setName("stage");
  logEvents(page, {rt::events::kSwipe});
  logEvents(stage, {rt::events::kSwipe});
  stage->pointerMove(50, 50);
  // A swipe is given no position, so it goes to what the last pointerMove found. Over the page it
  // also bubbles to the stage; at 500,500 the stage alone receives it.
  stage->swipe(-1, 0);
  stage->pointerMove(500, 500);
  stage->swipe(1, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"page:gestureSwipe", "stage:gestureSwipe", "stage:gestureSwipe"}));
}

TEST_F(Pointer, HandlerMayRemoveItsTargetDuringAPress) {
  auto a = box(0, 0, 50, 50, 1, "a");
  stage->addChild(a);
  // The handler captures a by reference, so the closure holds no share of its own. After the
  // reset, the dispatch itself must keep the object alive until the handler has returned.
  a->addEventListener(rt::events::kMouseDown, listener("close", [&](rt::Event&) {
    stage->removeChild(a);
    a.reset();
  }));
  stage->pointerDown(10, 10);
  // The release comes when the pressed object is gone, so the stage must not reach for it through
  // what it remembered from the press.
  stage->pointerUp(10, 10);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(stage->numChildren(), 0);
}

}  // namespace
