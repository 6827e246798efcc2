// Capture, target and bubble dispatch on the display tree, and changes to it during dispatch.
#include "display_fixture.hpp"

namespace {
using namespace display_test;

// stage > a > b > c; every object logs its capture and bubble listeners.
struct Chain : StageTest {
  std::shared_ptr<rt::Sprite> a = rt::make<rt::Sprite>(), b = rt::make<rt::Sprite>(), c = rt::make<rt::Sprite>();
  std::vector<std::string> log;
  Chain() {
    stage->addChild(a);
    a->addChild(b);
    b->addChild(c);
    a->setName("a");
    b->setName("b");
    c->setName("c");
  }
  // Any name other than stage, a or b yields c, so a misspelt name is not noticed.
  rt::DisplayObject* byName(const std::string& n) {
    if (n == "stage") return stage.get();
    return n == "a" ? a.get() : n == "b" ? b.get() : c.get();
  }
  // The listener's key is the bare name for the bubble side and name plus ":cap" for capture; a
  // later test removes one by that key. The entry is logged before extra runs, so a handler that
  // stops the event still shows in the log.
  void logOn(const std::string& n, bool capture, std::function<void(rt::Event&)> extra = {}) {
    byName(n)->addEventListener("ping", listener(n + (capture ? ":cap" : ""), [this, n, capture, extra](rt::Event& e) {
      log.push_back(n + (capture ? "/cap" : "/bub"));
      if (extra) extra(e);
    }), capture);
  }
  void logAll() {
    for (auto n : {"stage", "a", "b", "c"}) {
      logOn(n, true);
      logOn(n, false);
    }
  }
};

// Ancestors' capture listeners run from the stage down. The target logs only its non-capture
// listener, and the way back up is taken only if the event bubbles.
TEST_F(Chain, BubblingEventGoesCaptureTargetBubbleAndPlainOneStopsAtTarget) {
  logAll();
  c->dispatchEvent(rt::Event("ping", true));
  EXPECT_EQ(log, (std::vector<std::string>{"stage/cap", "a/cap", "b/cap", "c/bub", "b/bub", "a/bub", "stage/bub"}));
  log.clear();
  c->dispatchEvent(rt::Event("ping", false));
  EXPECT_EQ(log, (std::vector<std::string>{"stage/cap", "a/cap", "b/cap", "c/bub"}));
}

TEST_F(Chain, StopPropagationFinishesTheObjectStopImmediateEndsAtOnce) {
  struct Case {
    const char* stopper;
    bool immediate;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"a/cap", false, {"stage/cap", "a/cap", "a/cap2"}},
      {"a/cap", true, {"stage/cap", "a/cap"}},
      {"c/bub", false, {"stage/cap", "a/cap", "b/cap", "c/bub", "c/bub2"}},
      {"b/bub", true, {"stage/cap", "a/cap", "b/cap", "c/bub", "b/bub"}},
  };
  for (const auto& tc : cases) {
    // The objects are shared by all cases, so the previous case's listeners, which refer to its
    // tc, must go first.
    for (auto n : {"stage", "a", "b", "c"}) byName(n)->removeAllEventListeners();
    log.clear();
    for (auto n : {"stage", "a", "b", "c"})
      for (bool capture : {true, false}) {
        const std::string me = std::string(n) + (capture ? "/cap" : "/bub");
        logOn(n, capture, [&, me](rt::Event& e) {
          if (me != tc.stopper) return;
          if (tc.immediate) e.stopImmediatePropagation();
          else e.stopPropagation();
        });
        // Registered after the first listener for the same object and phase. It still runs after
        // stopPropagation but not after stopImmediatePropagation, which is the difference under
        // test.
        byName(n)->addEventListener("ping", listener(me + "2", [this, me](rt::Event&) { log.push_back(me + "2"); }),
                                    capture);
      }
    c->dispatchEvent(rt::Event("ping", true));
    // The second listener of each object is noted as "<name>2"; keep only what the case looks at.
    std::vector<std::string> seen;
    for (auto& s : log)
      if (s.back() != '2' || s == std::string(tc.stopper) + "2") seen.push_back(s);
    EXPECT_EQ(seen, tc.expected) << tc.stopper << (tc.immediate ? " immediate" : "");
  }
}

TEST_F(Chain, ListenersAreReadWhenTheEventReachesEachObject) {
  // At c: remove a's bubble listener and add one on b; the path itself stays as it was.
  logOn("a", false);
  // The path is fixed when dispatch starts, but listeners are looked up on arrival. So b's late
  // listener fires, a's removed one does not, and b is still visited although c has moved to the
  // stage.
  c->addEventListener("ping", listener("c", [this](rt::Event&) {
    // Removal matches on the key alone, so an empty function is enough.
    a->removeEventListener("ping", listener("a", {}));
    b->addEventListener("ping", listener("b-late", [this](rt::Event&) { log.push_back("b-late"); }));
    stage->addChild(c);  // c leaves b: the fixed path still bubbles through b and a
  }));
  logOn("stage", false);
  c->dispatchEvent(rt::Event("ping", true));
  EXPECT_EQ(log, (std::vector<std::string>{"b-late", "stage/bub"}));
}

TEST_F(Chain, ObjectMayBeDroppedByItsOwnHandler) {
  std::weak_ptr<rt::Sprite> weakC = c;
  c->addEventListener("ping", listener("drop", [this](rt::Event& e) {
    // This and the reset below give up the tree's and the test's references, so from here only the
    // dispatch can keep the sprite alive.
    b->removeChild(c);
    c.reset();
    EXPECT_NE(e.currentTarget(), nullptr);
  }));
  logOn("a", false);
  // A raw pointer, so the call itself adds no owner. The sprite must live through its handler, be
  // freed once dispatch ends, and the event must still bubble to a.
  auto* raw = c.get();
  raw->dispatchEvent(rt::Event("ping", true));
  EXPECT_TRUE(weakC.expired());
  EXPECT_EQ(log, (std::vector<std::string>{"a/bub"}));
}

TEST_F(Chain, MouseEventsCarryLocalCoordinatesOfEachCurrentTarget) {
  a->setX(100);
  b->setScaleX(2);
  std::vector<double> xs;
  for (rt::DisplayObject* o : std::vector<rt::DisplayObject*>{c.get(), b.get(), a.get()})
    o->addEventListener(rt::events::kMouseDown, listener(o->name(), [&](rt::Event& e) {
      xs.push_back(static_cast<rt::MouseEvent&>(e).localX);
    }));
  rt::MouseEvent e(rt::events::kMouseDown);
  // Stage x 120 is 20 inside a, which sits at 100. In b, scaled by 2, it is 10, and c adds no
  // transform, so it is 10 too. Bubbling visits c, b, a, which gives 10, 10, 20.
  e.stageX = 120;
  c->dispatchEvent(e);
  EXPECT_EQ(xs, (std::vector<double>{10, 10, 20}));
}

TEST_F(Chain, AStoppedEventDispatchedAgainStartsUnstopped) {
  logOn("c", false, [](rt::Event& e) { e.stopPropagation(); });
  logOn("b", false);
  rt::Event e("ping", true);
  c->dispatchEvent(e);
  c->removeAllEventListeners();
  // The same event object goes out again, so b is logged only if dispatch clears the stop left by
  // c. In the first round b must stay silent, hence its single entry.
  b->dispatchEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"c/bub", "b/bub"}));
}

}  // namespace
