// The drag-into-box feature driven by pointer events on the stage, and the drag template on a
// sample practice.
#include "com/module/durudo/courses/practiceTemplate/AbstractPT16.hpp"
#include "com/module/durudo/feature/DragFeature.hpp"
#include "rt/display/stage.hpp"
#include "templates/template_fixture.hpp"

namespace {

constexpr double kSide = 80;  // objects are squares drawn from their registration point

class DragTest : public tpl::TemplateTest {
 protected:
  std::shared_ptr<rt::Sprite> square(const std::string& name, double x, double y, double side = kSide) {
    auto s = rt::make<rt::Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x3366cc);
    s->graphics().drawRect(0, 0, side, side);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    mainUI->addChild(s);
    return s;
  }
  // Presses the object in its middle and moves the pointer by (dx, dy) in steps; releases unless
  // told not to.
  void drag(const std::shared_ptr<rt::DisplayObject>& obj, double dx, double dy, bool release = true) {
    const rt::Point from = obj->localToGlobal({kSide / 2, kSide / 2});
    stage->pointerDown(from.x, from.y);
    for (int step = 1; step <= 4; ++step) stage->pointerMove(from.x + dx * step / 4, from.y + dy * step / 4);
    if (release) stage->pointerUp(from.x + dx, from.y + dy);
  }
  // Drags the object so that it lies wholly inside the box at (600, 300) of side 300.
  void dropInBox(const std::shared_ptr<rt::DisplayObject>& obj) { drag(obj, 700 - obj->x(), 400 - obj->y()); }

  void SetUp() override {
    TemplateTest::SetUp();
    box = square("kuang", 600, 300, 300);
    a = square("objR1", 100, 100);
    b = square("objR2", 100, 300);
    c = square("obj3", 100, 500);
  }

  std::shared_ptr<rt::Sprite> box, a, b, c;
};

TEST_F(DragTest, TheBoxMustHoldExactlyTheDestinationsInAnyOrder) {
  struct Row {
    const char* what;
    std::vector<char> drops;
    bool cIsDest;
    bool result;
  };
  const std::vector<Row> rows{
      {"nothing dropped, destinations left", {}, false, false},
      {"one destination of two", {'a'}, false, false},
      {"both destinations", {'a', 'b'}, false, true},
      {"both, the other order", {'b', 'a'}, false, true},
      {"both and one more", {'a', 'c', 'b'}, false, false},
      {"one dropped twice counts once", {'a', 'b', 'a'}, false, true},
      {"all three destinations", {'c', 'b', 'a'}, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DragFeature f({{a, true}, {b, true}, {c, row.cIsDest}}, box);
    for (char k : row.drops) dropInBox(k == 'a' ? a : k == 'b' ? b : c);
    EXPECT_EQ(f.getResult(), row.result);
    f.cleared();
  }
  // A scene without destinations is answered with an empty box.
  DragFeature none({{c, false}}, box);
  EXPECT_TRUE(none.getResult());
  dropInBox(c);
  EXPECT_FALSE(none.getResult());
}

TEST_F(DragTest, OnlyAWholeObjectInsideTheBoxStaysAndTakingItOutSendsItHome) {
  DragFeature f({{a, true}, {b, true}}, box);
  // Across the box's edge: half in, half out.
  drag(a, 560 - a->x(), 400 - a->y(), false);
  EXPECT_EQ(a->alpha(), 1);
  stage->pointerUp(stage->pointer().x, stage->pointer().y);
  EXPECT_EQ(a->x(), 100);
  EXPECT_EQ(a->y(), 100);
  EXPECT_TRUE(f.dropped().empty());

  drag(a, 700 - a->x(), 400 - a->y(), false);
  EXPECT_EQ(a->alpha(), 0.5) << "an object wholly inside the box shows at half opacity";
  stage->pointerUp(stage->pointer().x, stage->pointer().y);
  EXPECT_EQ(a->x(), 700);
  ASSERT_EQ(f.dropped().size(), 1u);

  // Taken out again and released outside: home, and it no longer counts.
  drag(a, -300, 0);
  EXPECT_EQ(a->x(), 100);
  EXPECT_EQ(a->y(), 100);
  EXPECT_EQ(a->alpha(), 1);
  EXPECT_TRUE(f.dropped().empty());
}

TEST_F(DragTest, CrossingTheBoundsDropsTheObjectAtThatMoment) {
  // The box touches the right edge of the bounds.
  DragFeature f({{a, true}, {c, false}}, box, rt::Rect{0, 0, 900, 800});
  drag(a, 700 - a->x(), 400 - a->y(), false);  // inside the box, still held
  stage->pointerMove(stage->pointer().x + 150, stage->pointer().y);  // across the right edge
  EXPECT_EQ(f.dragged(), nullptr) << "crossing the bounds ends the drag";
  EXPECT_EQ(f.dropped().size(), 1u) << "it was inside the box: it stays there";
  const double keptX = a->x();
  stage->pointerMove(stage->pointer().x + 40, stage->pointer().y);
  EXPECT_EQ(a->x(), keptX);
  stage->pointerUp(stage->pointer().x, stage->pointer().y);

  drag(c, -200, 0, false);  // out across the left edge, far from the box
  EXPECT_EQ(f.dragged(), nullptr);
  EXPECT_EQ(c->x(), 100) << "dropped outside the box: home";
  stage->pointerUp(stage->pointer().x, stage->pointer().y);
  EXPECT_TRUE(f.getResult());
}

TEST_F(DragTest, ANewFeaturePutsObjectsBackHomeAndAClearedOneNoLongerDrags) {
  auto first = std::make_unique<DragFeature>(std::vector<DragFeature::Object>{{a, true}}, box);
  dropInBox(a);
  ASSERT_EQ(a->x(), 700);
  first->cleared();
  drag(b, 100, 0);  // b is not one of its objects, and a cleared feature hears nothing
  drag(a, -300, 0);
  EXPECT_EQ(a->x(), 700) << "a cleared feature still drags";
  EXPECT_EQ(a->alpha(), 0.5) << "clearing leaves the objects as they are";

  DragFeature second({{a, false}}, box);
  EXPECT_EQ(a->x(), 100);
  EXPECT_EQ(a->y(), 100);
  EXPECT_EQ(a->alpha(), 1);
  EXPECT_EQ(DragFeature::isDest(*a), false) << "the new feature's flag is the one on the clip";
  EXPECT_TRUE(a->buttonMode());

  // Cleared in the middle of a drag: the object stops where it is.
  drag(a, 50, 0, false);
  second.cleared();
  const double x = a->x();
  stage->pointerMove(stage->pointer().x + 100, stage->pointer().y);
  EXPECT_EQ(a->x(), x);
  stage->pointerUp(stage->pointer().x, stage->pointer().y);
}

// ---- the drag template --------------------------------------------------------------------------

const std::vector<std::string> kTips{"把苹果放进篮子", "把球放进篮子", "把花放进篮子", "篮子里什么也不放"};

// Frame k holds two objects; frames 1 to 3 have one or two destinations, frame 4 none.
std::string dragArt() {
  auto obj = [](const std::string& name, int x, int y) {
    return tpl::clip(name, {"<rect w=\"80\" h=\"80\" fill=\"#f80\"/>"}, x, y);
  };
  std::vector<std::string> frames{
      obj("objR1", 100, 150) + obj("objR2", 100, 300) + obj("objN1", 100, 450),
      obj("objR3", 100, 150) + obj("objN2", 100, 300),
      obj("objR4", 100, 150) + obj("objN3", 300, 150),
      obj("objN4", 100, 150) + obj("objN5", 100, 300),
  };
  return tpl::practiceArt(tpl::clip("mc", frames) + tpl::clip("kuang", {"<rect w=\"300\" h=\"300\" fill=\"#8c6\"/>"}, 600, 300) +
                          tpl::button("queding", 1000, 650, "确定"));
}

class SamplePT16 : public tpl::Sample<AbstractPT16> {
 public:
  using Sample::Sample;
};

TEST_F(DragTest, TheDragTemplateConfirmsTheBoxPerSceneAndClearsItsDragAtTheEnd) {
  auto p = open<SamplePT16>({dragArt(), {"1Sound", "2Sound", "3Sound", "4Sound"}, "", kTips, 0, {}, {}});
  ASSERT_TRUE(p->isBuilt());
  auto ui = p->uiClip();
  auto mc = ui->getChild<rt::MovieClip>("mc");
  auto effect = ui->getChild<rt::MovieClip>("effect");
  auto confirm = find(ui, "queding");
  for (int play = 0; play < 2; ++play) {
    for (unsigned round = 1; round <= 4; ++round) {
      SCOPED_TRACE("play " + std::to_string(play) + " round " + std::to_string(round));
      const int frame = mc->currentFrame();
      EXPECT_EQ(tipOf(ui), kTips.at(static_cast<std::size_t>(frame - 1))) << "frame k comes with prompt k";
      EXPECT_EQ(p->roundPrompt(), p->loaded(std::to_string(frame) + "Sound"));
      ASSERT_TRUE(p->dragFeature());
      std::vector<rt::DisplayObjectPtr> objects(mc->children().begin(), mc->children().end());
      for (const auto& o : objects) {
        const auto home = DragFeature::home(*o);
        ASSERT_TRUE(home);
        EXPECT_TRUE(*home == (rt::Point{o->x(), o->y()})) << "not at home: " << o->name();
        EXPECT_EQ(DragFeature::isDest(*o), o->name()[3] == 'R');
      }
      // The first round of the first play is answered wrong: one object too many in the box.
      const bool answerRight = !(play == 0 && round == 1);
      for (const auto& o : objects)
        if (o->name()[3] == 'R' || (!answerRight && o == objects.back())) dropInBox(o);
      click(find(ui, "tip_txt"));
      click(objects.front());
      EXPECT_FALSE(p->outcomePlaying()) << "only the confirm button answers";
      click(confirm);
      ASSERT_TRUE(p->outcomePlaying());
      EXPECT_EQ(effect->currentLabel(), answerRight ? "right" : "wrong");
      finishRound(*p);
    }
    ASSERT_EQ(results_.size(), static_cast<std::size_t>(play + 1));
    EXPECT_EQ(results_.back().score, play == 0 ? 75u : 100u);
    // The play is over: its last drag no longer listens.
    rt::MouseEvent press(rt::events::kMouseDown);
    mc->getChildAt(0)->dispatchEvent(press);
    EXPECT_EQ(p->dragFeature()->dragged(), nullptr);
    if (play == 0) p->again();
  }
  p->moduleCleared();
}

}  // namespace
