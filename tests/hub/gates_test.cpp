// The division gate and the swipe gate, alone and in front of the hub's buttons.
#include "com/module/boot/HubLinks.hpp"
#include "com/module/boot/SystemSetting.hpp"
#include "com/module/boot/UserConfirmation.hpp"
#include "com/module/boot/UserConfirmationByShouShi.hpp"
#include "com/module/boot/UserInfo.hpp"
#include "parents_fixture.hpp"

namespace hubtest {
namespace {

// Drives both gates the way a user would and checks when the action behind them runs. openGate()
// builds a gate around a callback that counts in actions_, so a test reads that counter to see
// whether the gate let someone through. Random draws are scripted where a test needs a known
// question or direction, and otherwise the answer is read from the gate's own fields. The last
// test reaches the gates through hub buttons and looks at what opened instead of the counter.
class GateTest : public ParentsTest {
 protected:
  template <class Gate>
  std::shared_ptr<Gate> openGate() {
    auto gate = rt::make<Gate>([this] { ++actions_; });
    gate->Init();
    // Waits for both the panel and the parent, since the tests look up children in the panel and
    // compare the parent. EXPECT is used because ASSERT cannot return from a function that yields
    // a value.
    EXPECT_TRUE(pumpUntil([&] { return gate->panel() && gate->parent(); })) << "the gate did not show";
    return gate;
  }
  // Types first and then clicks, so a caller passing another button still leaves the typed text in
  // the field.
  void answer(const std::shared_ptr<UserConfirmation>& gate, const std::string& typed, const char* button = "btnYES") {
    text(gate->panel(), "txtdaan")->setText(typed);
    click(find(gate->panel(), button));
  }
  int actions_ = 0;
};

TEST_F(GateTest, DivisionQuestionComesOutEvenAtBothEndsOfItsRange) {
  struct Case {
    double draw;
    const char* question;
    int quotient;
  };
  for (const Case& c : {Case{0.0, "20÷2=", 10}, Case{0.99999, "891÷9=", 99}}) {
    // Two equal draws put both operands at the same end of their ranges: 0.0 gives divisor 2 and
    // quotient 10, hence 20÷2, and 0.99999 gives 9 and 99, hence 891÷9.
    scriptRandom({c.draw, c.draw});
    auto gate = openGate<UserConfirmation>();
    EXPECT_EQ(text(gate->panel(), "txtdengshi")->text(), c.question);
    EXPECT_EQ(gate->m_y, c.quotient);
    EXPECT_EQ(gate->m_z, gate->m_x * gate->m_y);
    gate->Clear();
  }
}

TEST_F(GateTest, DivisionGateKeepsItsQuestionThroughWrongAnswersAndOpensOnceOnTheRightOne) {
  auto gate = openGate<UserConfirmation>();
  const std::string question = text(gate->panel(), "txtdengshi")->text();
  const std::string right = std::to_string(gate->m_y);
  // With a quotient of 47 these are "", "047", " 47", "47 " and "48". The padded ones show that
  // the typed text must match exactly, not just have the same numeric value.
  for (const std::string& wrong : {std::string(""), "0" + right, " " + right, right + " ", std::to_string(gate->m_y + 1)}) {
    answer(gate, wrong);
    EXPECT_EQ(text(gate->panel(), "txttip")->text(), UserConfirmation::kWrongAnswer) << "'" << wrong << "'";
    EXPECT_EQ(text(gate->panel(), "txtdaan")->text(), wrong) << "the typed text stays";
  }
  EXPECT_EQ(text(gate->panel(), "txtdengshi")->text(), question);
  EXPECT_EQ(actions_, 0);
  EXPECT_EQ(gate->parent(), root_.get());

  answer(gate, right);
  EXPECT_EQ(actions_, 1);
  EXPECT_EQ(gate->parent(), nullptr);
  // The test's own pointer keeps the closed gate alive, so its button can still be clicked and the
  // count must stay at one.
  answer(gate, right);
  EXPECT_EQ(actions_, 1) << "a closed gate runs nothing";
}

TEST_F(GateTest, ClosingEitherGateNeverRunsTheAction) {
  for (const char* button : {"BTNClose", "btnNO"}) {
    auto gate = openGate<UserConfirmation>();
    // The correct quotient is typed before closing, which proves that the button decides and not
    // the text in the field.
    answer(gate, std::to_string(gate->m_y), button);
    EXPECT_EQ(gate->parent(), nullptr) << button;
  }
  auto swipe = openGate<UserConfirmationByShouShi>();
  click(find(swipe->panel(), "BTNClose"));
  EXPECT_EQ(swipe->parent(), nullptr);
  EXPECT_EQ(actions_, 0);
}

TEST_F(GateTest, SwipeGatePassesOnlyOnAHorizontalSwipeTheWayItShows) {
  struct Case {
    double draw;
    int fx;
    int rightWay;
  };
  for (const Case& c : {Case{0.0, 0, -1}, Case{0.99, 1, 1}}) {
    // Both cases share the counter, so the pass of the first must not count for the second.
    actions_ = 0;
    scriptRandom({c.draw});
    auto gate = openGate<UserConfirmationByShouShi>();
    ASSERT_EQ(gate->m_fx, c.fx);
    auto direction = find<rt::MovieClip>(gate->panel(), "mcTD");
    // Frames count from 1, so direction 0 shows frame 1 and direction 1 shows frame 2.
    EXPECT_EQ(direction->currentFrame(), c.fx + 1);
    // Nine wrong swipes on one gate, the opposite way, down and up, must neither close it nor add
    // up to a pass.
    for (int round = 0; round < 3; ++round)
      for (auto [dx, dy] : {std::pair{-c.rightWay, 0}, {0, 1}, {0, -1}}) swipeOver(direction, dx, dy);
    EXPECT_EQ(actions_, 0) << "direction " << c.fx;
    EXPECT_EQ(gate->parent(), root_.get());
    // A finger swiping across the arrow lifts past it, on the card below.
    const rt::Point corner = direction->localToGlobal({0, 0});
    // Ends the swipe 30 below the arrow's lower edge, so the gate has to accept it outside the
    // arrow itself.
    swipeAt({corner.x + direction->width() / 2, corner.y + direction->height() + 30}, c.rightWay, 0);
    EXPECT_EQ(actions_, 1) << "direction " << c.fx;
    EXPECT_EQ(gate->parent(), nullptr);
  }
}

TEST_F(GateTest, HubButtonsOpenTheirScreensOnlyThroughTheirGates) {
  signIn();
  auto hub = openHub();
  // Settings and both store links behind the division gate: a wrong answer opens nothing.
  struct Case {
    const char* button;
    std::function<bool()> opened;
  };
  // The size check in the store cases also catches a link that opens twice.
  const std::vector<Case> divisionCases = {
      {"btnSetting", [&] { return onRoot<SystemSetting>() != nullptr; }},
      {"btnPingLun", [&] { return opened_.size() == 1 && opened_.back() == HubLinks::reviewPage(); }},
      {"btnmoreapp", [&] { return opened_.size() == 1 && opened_.back() == HubLinks::moreAppsPage(); }},
  };
  for (const Case& c : divisionCases) {
    opened_.clear();
    click(art(c.button));
    auto gate = waitFor<UserConfirmation>();
    ASSERT_TRUE(gate) << c.button;
    answer(gate, std::to_string(gate->m_y + 1));
    // Gives a screen opened by mistake time to appear, as checking straight after the click could
    // miss it.
    pumpFor(50);
    EXPECT_FALSE(c.opened()) << c.button << " opened on a wrong answer";
    answer(gate, std::to_string(gate->m_y));
    EXPECT_TRUE(pumpUntil(c.opened)) << c.button;
    // Just the settings case leaves a screen on the root, and it is removed before the next button
    // is tried.
    if (auto s = onRoot<SystemSetting>()) s->Clear();
  }

  // The profile behind the swipe gate: a swipe the wrong way opens nothing.
  click(art("btnChangeInfo"));
  auto swipe = waitFor<UserConfirmationByShouShi>();
  ASSERT_TRUE(swipe);
  EXPECT_EQ(onRoot<UserConfirmation>(), nullptr);
  auto direction = find<rt::MovieClip>(swipe->panel(), "mcTD");
  // m_fx 1 passes on a swipe to the right and 0 on one to the left, so this sends the opposite of
  // what is shown.
  swipeOver(direction, swipe->m_fx == 1 ? -1 : 1, 0);
  pumpFor(50);
  EXPECT_EQ(onRoot<UserInfo>(), nullptr);
  swipeOver(direction, swipe->m_fx == 1 ? 1 : -1, 0);
  auto profile = waitFor<UserInfo>();
  ASSERT_TRUE(profile);
  EXPECT_TRUE(pumpUntil([&] { return profile->panel() != nullptr; }));
}

}  // namespace
}  // namespace hubtest
