// Timeline clips: frames, labels, frame scripts and the goto rules, timeline children.
#include "display_fixture.hpp"

#include <stdexcept>

namespace {
using namespace display_test;

// The log is shared by the scripts and the checks. Scripts hold a pointer to this fixture, so
// clips must not run after it is gone.
struct Clips : StageTest {
  std::vector<std::string> log;
  std::shared_ptr<rt::MovieClip> onStage(std::shared_ptr<const rt::Timeline> t) {
    auto clip = rt::make<rt::MovieClip>(std::move(t));
    stage->addChild(clip);
    return clip;
  }
  // Frame scripts that log "<tag><frame>".
  void logFrames(rt::MovieClip& clip, const std::string& tag = "") {
    // Script indexes start at 0 while frame numbers start at 1, so index i logs i + 1. Registering
    // on every frame also replaces an action the art has there.
    for (int i = 0; i < clip.totalFrames(); ++i)
      clip.addFrameScript(i, [this, tag, i] { log.push_back(tag + std::to_string(i + 1)); });
  }
};

TEST_F(Clips, PlaysOneFramePerTickWrapsAndStandsStillOffStage) {
  auto t = timeline(4);
  t->labels = {{"start", 1}, {"mid", 3}, {"mid", 4}};
  auto clip = onStage(t);
  logFrames(*clip);
  tick();  // the first tick runs frame 1's script in place of advancing
  std::vector<int> frames;
  for (int i = 0; i < 5; ++i) {
    tick();
    frames.push_back(clip->currentFrame());
  }
  // The first tick stayed on frame 1, so the next five give 2, 3, 4, then wrap to 1 and reach 2.
  // Six ticks therefore log six scripts.
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2}));
  EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3", "4", "1", "2"}));
  stage->removeChild(clip);
  // Off the stage the frame tick passes the clip by, so it keeps the frame it had.
  tick(3);
  EXPECT_EQ(clip->currentFrame(), 2);
  // Without a timeline a clip still counts as having one frame, so code reading its frame numbers
  // never sees 0.
  auto bare = rt::make<rt::MovieClip>();
  EXPECT_EQ(bare->totalFrames(), 1);
  EXPECT_EQ(bare->currentFrame(), 1);
}

TEST_F(Clips, LabelsResolveToTheirFirstFrameAndUnknownOnesChangeNothing) {
  auto t = timeline(5);
  t->labels = {{"a", 2}, {"b", 4}, {"a", 5}};
  auto clip = onStage(t);
  clip->gotoAndStop("b");
  EXPECT_EQ(clip->currentFrame(), 4);
  EXPECT_EQ(clip->currentLabel(), "b");
  EXPECT_EQ(clip->currentFrameLabel(), "b");
  // The label a stands on frames 2 and 5, and the first one wins.
  clip->gotoAndPlay("a");
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_TRUE(clip->isPlaying());
  // An unknown label must leave the play state alone too. The clip was playing and is not stopped,
  // although the call is gotoAndStop.
  clip->gotoAndStop("missing");
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_TRUE(clip->isPlaying());
  clip->gotoAndStop(3);
  EXPECT_EQ(clip->currentLabel(), "a");  // the nearest label before
  EXPECT_EQ(clip->currentFrameLabel(), "");
  EXPECT_EQ(clip->frameOfLabel("a"), 2);
  // Frames count from 1, so 0 is free to mean that there is no such label.
  EXPECT_EQ(clip->frameOfLabel("missing"), 0);
  // Frame numbers out of range are clamped to the nearest end: 99 becomes 5 and -3 becomes 1.
  clip->gotoAndStop(99);
  EXPECT_EQ(clip->currentFrame(), 5);
  clip->gotoAndStop(-3);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(Clips, FrameScriptRules) {
  struct Case {
    const char* name;
    std::function<void(Clips&, rt::MovieClip&)> run;
    std::vector<std::string> expected;
    int frame;
  };
  // Each case gets a four-frame clip that stops on frame 2 and has already had its first tick.
  // Script indexes are one below the frame numbers used in the gotos.
  const std::vector<Case> cases = {
      {"a new script replaces the old",
       [](Clips& f, rt::MovieClip& c) {
         c.addFrameScript(1, [&f] { f.log.push_back("old"); });
         c.addFrameScript(1, [&f] { f.log.push_back("new"); });
         c.gotoAndStop(2);
       },
       {"new"}, 2},
      {"a cleared script is gone, the art's action with it",
       [](Clips& f, rt::MovieClip& c) {
         c.addFrameScript(2, [&f] { f.log.push_back("x"); });
         c.clearFrameScript(2);
         c.clearFrameScript(1);  // the art's stop on frame 2
         // With the stop cleared, three ticks go from frame 1 to frame 4. Were it still there, the
         // clip would be held on frame 2.
         f.tick(3);
         f.log.push_back(std::to_string(c.currentFrame()));
       },
       {"4"}, 4},
      {"the art's stop runs like a script", [](Clips& f, rt::MovieClip&) { f.tick(4); }, {}, 2},
      {"code replaces the art's action", [](Clips& f, rt::MovieClip& c) {
         // Index 1 is the frame with the art's stop. The script takes its place rather than
         // joining it, so the clip runs on to frame 4.
         c.addFrameScript(1, [&f] { f.log.push_back("mine"); });
         f.tick(3);
       },
       {"mine"}, 4},
      {"a goto from outside runs the script, the current frame's too",
       [](Clips& f, rt::MovieClip& c) {
         f.logFrames(c);
         // The clip is already on frame 3 for the second call, and the script still runs again,
         // because the call comes from outside a script.
         c.gotoAndStop(3);
         c.gotoAndStop(3);
       },
       {"3", "3"}, 3},
      {"a script going to its own frame does not run again",
       [](Clips& f, rt::MovieClip& c) {
         c.addFrameScript(0, [&f, &c] {
           f.log.push_back("1");
           // This goto comes from the script of the very frame it names, so it stops the clip but
           // starts nothing. The two ticks afterwards add no entry either.
           c.gotoAndStop(1);
         });
         c.gotoAndStop(1);
         f.tick(2);
       },
       {"1"}, 1},
      {"a goto inside a script runs the target's script before the goto returns",
       [](Clips& f, rt::MovieClip& c) {
         c.addFrameScript(1, [&f, &c] {
           f.log.push_back("2:before");
           // The target's script runs inside this call, which is why 4 is logged between before
           // and after. The first script then continues, with the clip already on frame 4.
           c.gotoAndStop(4);
           f.log.push_back("2:after");
         });
         c.addFrameScript(3, [&f] { f.log.push_back("4"); });
         c.gotoAndPlay(2);
       },
       {"2:before", "4", "2:after"}, 4},
      {"scripts going to each other's frames do not recurse",
       [](Clips& f, rt::MovieClip& c) {
         c.addFrameScript(0, [&f, &c] { f.log.push_back("1"); c.gotoAndStop(3); });
         // Frame 1's script is still running when this goto returns there. The clip moves back to
         // frame 1, but the script is not started a second time, which ends the chain.
         c.addFrameScript(2, [&f, &c] { f.log.push_back("3"); c.gotoAndStop(1); });
         c.gotoAndStop(1);
       },
       {"1", "3"}, 1},
      {"an event from a script whose handler goes elsewhere in the clip",
       [](Clips& f, rt::MovieClip& c) {
         c.addEventListener("done", listener("h", [&f, &c](rt::Event&) {
           f.log.push_back("handler");
           c.gotoAndStop(4);
         }));
         c.addFrameScript(2, [&f, &c] {
           // The handler runs inside dispatch and its goto counts as one made from a script. When
           // dispatch returns, the clip is on frame 4 and that frame's script has already run.
           c.dispatch("done");
           f.log.push_back("3:after " + std::to_string(c.currentFrame()));
         });
         c.addFrameScript(3, [&f] { f.log.push_back("4"); });
         c.gotoAndPlay(3);
       },
       {"handler", "4", "3:after 4"}, 4},
      {"a throwing script ends there; the goto returns and the clip plays on",
       [](Clips& f, rt::MovieClip& c) {
         c.addFrameScript(2, [&f] {
           f.log.push_back("3");
           // The exception must stay inside the clip: if it came out of gotoAndPlay, the next line
           // would not log. The tick that follows moves on to frame 4.
           throw std::runtime_error("broken script");
         });
         c.gotoAndPlay(3);
         f.log.push_back(c.isPlaying() ? "playing" : "stopped");
         f.tick();
       },
       {"3", "playing"}, 4},
      {"a throwing script runs again the next time its frame is entered",
       [](Clips& f, rt::MovieClip& c) {
         c.addFrameScript(0, [&f, &c] {
           f.log.push_back("1");
           c.gotoAndStop(1);  // must not count as a goto from inside a script once this one failed
           // An int is thrown, so catching std::exception alone would not be enough. The mark for
           // a running script must be cleared on this way out too, or the second goto would be
           // taken for one from inside and log nothing.
           throw 42;
         });
         c.gotoAndStop(1);
         c.gotoAndStop(1);
       },
       {"1", "1"}, 1},
  };
  for (const auto& tc : cases) {
    log.clear();
    auto t = timeline(4);
    // A default FrameAction is a stop. It goes in before the clip is made, since onStage takes the
    // timeline as const.
    t->frames[1].action = rt::FrameAction{};  // stop
    auto clip = onStage(t);
    tick();  // frame 1's pending script
    log.clear();
    tc.run(*this, *clip);
    EXPECT_EQ(log, tc.expected) << tc.name;
    EXPECT_EQ(clip->currentFrame(), tc.frame) << tc.name;
    // The clip leaves the stage, so the ticks of later cases do not advance it along with theirs.
    stage->removeChildren();
  }
}

TEST_F(Clips, AThrowingScriptDoesNotStopTheFrameTick) {
  auto failing = onStage(timeline(4));
  auto other = onStage(timeline(4));
  failing->addFrameScript(1, [] { throw std::runtime_error("broken script"); });
  tick();  // frame 1's pending scripts
  // This tick enters frame 2, where the script throws. The other clip was added later and must
  // still get its turn in the same tick.
  tick();
  EXPECT_EQ(failing->currentFrame(), 2);
  EXPECT_EQ(other->currentFrame(), 2);
  tick();
  EXPECT_EQ(failing->currentFrame(), 3);
  EXPECT_EQ(other->currentFrame(), 3);
}

TEST_F(Clips, AScriptMayCloseTheWholeScreen) {
  // screen > clip; frame 2's script takes the screen down and drops every reference to it.
  auto screen = rt::make<rt::Sprite>();
  stage->addChild(screen);
  auto clip = rt::make<rt::MovieClip>(timeline(3));
  // The weak pointer does not keep the clip alive, so it can show afterwards that nothing else
  // did.
  std::weak_ptr<rt::MovieClip> weakClip = clip;
  screen->addChild(clip);
  auto later = onStage(timeline(3));  // ticks after the clip, in the same snapshot
  // The captures are references, so the script owns neither the screen nor its clip. The two
  // resets drop the test's last shares while the script is running, and the tick must hold the
  // clip until it has returned.
  clip->addFrameScript(1, [&] {
    log.push_back("closing");
    stage->removeChild(screen);
    screen.reset();
    clip.reset();
    log.push_back("closed");
  });
  // The first tick handles frame 1 and the second enters frame 2, where the screen is closed.
  tick(2);
  EXPECT_EQ(log, (std::vector<std::string>{"closing", "closed"}));
  EXPECT_TRUE(weakClip.expired());
  EXPECT_EQ(later->currentFrame(), 2);
  tick();
  EXPECT_EQ(later->currentFrame(), 3);
}

TEST_F(Clips, TimelineInstancesKeepIdentityAndCodeChangesAcrossFrames) {
  auto t = timeline(4);
  // The same key on frames 1 to 3 makes hero one instance over that span. A placement is matched
  // by its key when the frame changes.
  for (int f = 0; f < 3; ++f) t->frames[f].placements.push_back(place(1, boxSymbol(), "hero", 10, 10));
  t->frames[2].placements[0].matrix = rt::Matrix::translation(30, 30);  // the timeline moves it on frame 3
  t->frames[1].placements.push_back(place(2, boxSymbol(), "extra"));
  t->frames[3].placements.push_back(place(1, boxSymbol(), "hero", 0, 0));

  auto clip = onStage(t);
  auto hero = clip->getChildByName("hero");  // there right after construction
  ASSERT_NE(hero, nullptr);
  hero->setX(50);  // moved by code
  auto mine = box(0, 0, 5, 5, 1, "mine");
  clip->addChild(mine);

  clip->gotoAndStop(2);
  EXPECT_EQ(clip->getChildByName("hero"), hero);
  // Frames 1 and 2 hold the same matrix for hero, so the move between them applies nothing and
  // leaves the 50 set by code.
  EXPECT_EQ(hero->x(), 50);  // the timeline held it still: code's position stays
  ASSERT_NE(clip->getChildByName("extra"), nullptr);  // there right after the goto
  // Even though extra arrives later, it goes below the child added by code. Timeline children stay
  // beneath it rather than being put on top.
  EXPECT_LT(clip->getChildIndex(clip->getChildByName("extra").get()), clip->getChildIndex(mine.get()));

  clip->gotoAndStop(3);
  EXPECT_EQ(clip->getChildByName("hero"), hero);
  // Frame 3 has a different matrix, and a change in the timeline wins over the position set by
  // code.
  EXPECT_EQ(hero->x(), 30);  // the timeline moved it
  EXPECT_EQ(clip->getChildByName("extra"), nullptr);
  EXPECT_EQ(clip->getChildByName("mine"), mine);

  clip->gotoAndStop(1);  // key 1 stands on both frames: same instance, the differing matrix applies
  EXPECT_EQ(clip->getChildByName("hero"), hero);
  EXPECT_EQ(hero->x(), 10);
}

TEST_F(Clips, TimelineChildRemovedByCodeStaysGoneForItsSpan) {
  auto t = timeline(3);
  t->frames[0].placements.push_back(place(1, boxSymbol(), "star"));
  t->frames[1].placements.push_back(place(1, boxSymbol(), "star"));
  t->frames[2].placements.push_back(place(1, boxSymbol(), "star"));
  auto clip = onStage(t);
  // The clip must remember that code took this key away. Frame 2 still places key 1, and without
  // that memory the star would be built again there.
  clip->removeChild(clip->getChildByName("star"));
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->getChildByName("star"), nullptr);
  // A new span (frame 1 after frame 3 holds the key too, but a frame without it ends the span).
  auto gap = timeline(3);
  gap->frames[0].placements.push_back(place(1, boxSymbol(), "star"));
  gap->frames[2].placements.push_back(place(1, boxSymbol(), "star"));
  auto other = onStage(gap);
  other->removeChild(other->getChildByName("star"));
  // Frame 2 has no placement with this key, which ends the span and the memory of the removal.
  // Frame 3 then builds a new star.
  other->gotoAndStop(2);
  other->gotoAndStop(3);
  EXPECT_NE(other->getChildByName("star"), nullptr);
}

TEST_F(Clips, NestedClipsPlayTheirOwnTimelinesAndMasksComeFromTheTimeline) {
  auto inner = timeline(3);
  auto outer = timeline(2);
  // Each call of the factory makes a new clip, while all of them share the one inner timeline.
  auto innerSymbol = symbol([inner] { return rt::make<rt::MovieClip>(inner); });
  for (auto& f : outer->frames) {
    f.placements.push_back(place(1, boxSymbol(), "maskBox"));
    f.placements.push_back(place(2, innerSymbol, "wheel"));
    // The mask is named by the key of another placement in the same frame, here the box with key
    // 1.
    f.placements.back().maskKey = 1;
  }
  auto clip = onStage(outer);
  auto wheel = clip->getChild<rt::MovieClip>("wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->mask(), clip->getChildByName("maskBox"));
  // Stopping the parent does not stop its children. Of the three ticks the wheel spends the first
  // on frame 1, so it ends on frame 3.
  clip->stop();
  tick(3);
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(wheel->currentFrame(), 3);
}

TEST_F(Clips, HandlersOfTimelineChildrenMayGoElsewhereMidBuild) {
  // A child whose arrival sends its clip to another frame: the build of the first frame gives way.
  auto t = timeline(3);
  // The clip exists only after the timeline is filled in, so the handler finds it through this
  // pointer, set further down. Being weak, it does not keep the clip alive.
  std::weak_ptr<rt::MovieClip> self;
  t->frames[1].placements.push_back(place(1, symbol([&] {
                                            auto s = box(0, 0, 1, 1);
                                            s->addEventListener(rt::events::kAddedToStage, listener("jump", [&](rt::Event&) {
                                              if (auto c = self.lock()) c->gotoAndStop(3);
                                            }));
                                            return s;
                                          }),
                                          "jumper"));
  t->frames[1].placements.push_back(place(2, boxSymbol(), "second"));
  t->frames[2].placements.push_back(place(3, boxSymbol(), "third"));
  auto clip = onStage(t);
  self = clip;
  // Building frame 2 adds the jumper, whose handler goes to frame 3 before the second box is
  // placed. The interrupted build must not continue afterwards, or second would appear on frame 3.
  // The jumper goes because frame 3 does not hold its key.
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(clip->getChildByName("second"), nullptr);
  EXPECT_NE(clip->getChildByName("third"), nullptr);
  EXPECT_EQ(clip->getChildByName("jumper"), nullptr);
}

TEST_F(Clips, EnterFrameReachesListenersOnAndOffTheStage) {
  auto on = box(0, 0, 1, 1), off = box(0, 0, 1, 1);
  stage->addChild(on);
  int onCount = 0, offCount = 0;
  on->addEventListener(rt::events::kEnterFrame, listener("on", [&](rt::Event&) { ++onCount; }));
  off->addEventListener(rt::events::kEnterFrame, listener("off", [&](rt::Event&) {
    ++offCount;
    // A listener is identified by its name and event type, so one with an empty function removes
    // the original. It is removed during its own call, and the count of 1 shows that it is not
    // called again.
    off->removeEventListener(rt::events::kEnterFrame, listener("off", {}));
  }));
  tick(3);
  EXPECT_EQ(onCount, 3);
  EXPECT_EQ(offCount, 1);
}

}  // namespace

namespace {

// The frame tick looks at what is on the stage and at the enterFrame listeners, never at the rest
// of what is alive: a leaked or parked tree costs the frame nothing.
TEST_F(Clips, TheFrameWalkLeavesOutWhatIsOffTheStage) {
  auto on = rt::make<rt::Sprite>();
  for (int k = 0; k < 3; ++k) on->addChild(box(0, 0, 1, 1));
  stage->addChild(on);
  std::vector<std::shared_ptr<rt::Sprite>> parked;
  // These trees are alive but off the stage, and they listen for clicks only. If the walk visited
  // them, its count would be in the hundreds.
  for (int k = 0; k < 500; ++k) {
    parked.push_back(rt::make<rt::Sprite>());
    parked.back()->addChild(box(0, 0, 1, 1));
    parked.back()->addEventListener(rt::events::kClick, listener("click", [](rt::Event&) {}));
  }
  auto listening = box(0, 0, 1, 1);
  int heard = 0;
  listening->addEventListener(rt::events::kEnterFrame, listener("frame", [&](rt::Event&) { ++heard; }));
  tick(1);
  // The sprite and its three boxes make four. The extra one in the first check is the enterFrame
  // listener that is off the stage.
  const std::size_t onStage = 4;
  EXPECT_EQ(stage->lastFrameWalk(), onStage + 1);
  EXPECT_EQ(heard, 1);

  // Once its listener is gone, the object drops out of the walk although it is still alive.
  listening->removeAllEventListeners();
  tick(1);
  EXPECT_EQ(stage->lastFrameWalk(), onStage);
  EXPECT_EQ(heard, 1);
  listening->addEventListener(rt::events::kEnterFrame, listener("frame", [&](rt::Event&) { ++heard; }));
  // This was the last share, so the object dies. The walk must not count it or call it any more,
  // hence four visits again and still one call heard.
  listening.reset();  // a listener that dies leaves the walk with it
  tick(1);
  EXPECT_EQ(stage->lastFrameWalk(), onStage);
  EXPECT_EQ(heard, 1);
}

}  // namespace
