// The paper reader on sound and broken papers, line matching (pick, join, revoke, re-join,
// release), and a walk over the 48 shipped papers: each XML reads, its scores add up to 100, its
// answers are right by the source, and every instance it names is in both copies of its art.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <sstream>

#include "com/module/durudo/examModule/ExamPaper.hpp"
#include "com/module/durudo/feature/ConnectFeature.hpp"
#include "rt/art/bundle.hpp"
#include "rt/display/display_events.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/timeline.hpp"

namespace fs = std::filesystem;

namespace {
// The reader and the line matching are tested here on their own, without a service or an exam
// screen. Reader tests put small papers together from kTopics and an extra topic; matching tests
// build three rows of drawn clips, send them clicks and read back frames, verdicts and line
// shapes. The last test brings reader and art together: names computed from each XML are looked up
// in the clips of the matching bundle. It needs the built package and skips itself without it.
std::string readText(const fs::path& p) {
  // Binary mode keeps every byte as it is, which the art bundles need. A file that cannot be
  // opened gives an empty string, and the parser refuses that.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// These three topics are worth 40 + 20 + 20 = 80 points, so a test has to add 20 more to get a
// sound paper. The attribute itmeNum must keep this spelling, as it is the one the reader looks
// for.
const std::string kTopics =
    R"(<Topic type="A" id="1" scores="40"><Text id="1" answer="5"/><Text id="2" answer="7"/></Topic>)"
    R"(<Topic type="B" id="2" scores="20"><Group><Object id1="r1" id2="l1" id3="g1"/></Group></Topic>)"
    R"(<Topic type="C" id="3" scores="20"><Group id="1" itmeNum="3" destIndex="2"/></Topic>)";
std::string paper(const std::string& d) { return "<Paper>" + kTopics + d + "</Paper>"; }
const std::string kGoodD =
    R"(<Topic type="D" id="4" scores="20"><Group destBoxID="box1"><DragObject id="o1" isDest="1"/></Group></Topic>)";
}  // namespace

TEST(ExamPaperReader, ReadsTheFourKindsAndSkipsUnknownOnes) {
  std::string why;
  // The E topic's 50 points must not count: the four known topics already make 100, and with E the
  // sum would be 150 and the paper refused.
  auto p = ExamPaper::parse(paper(kGoodD + R"(<Topic type="E" id="9" scores="50"/>)"), &why);
  ASSERT_TRUE(p) << why;
  ASSERT_EQ(p->topics.size(), 4u);
  EXPECT_EQ(p->topics[0].blanks[1].answer, "7");
  EXPECT_EQ(p->topics[2].choices[0].destIndex, 2);
  EXPECT_TRUE(p->topics[3].drags[0].objects[0].isDest);
  const auto names = p->instanceNames();
  // A name is the topic's type and id, then the item's own id: A1_2 is blank 2 of topic A with id
  // 1.
  for (const char* n : {"A1_2", "B2_r1", "B2_l1", "B2_g1", "C3_1", "C3_1_2_3", "D4_box1", "D4_o1"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(ExamPaperReader, RefusesBrokenPapers) {
  // Apart from the two sum cases, the well-formed papers are worth 100 points or would be with a
  // readable score, so the sum does not hide the fault under test. The sum cases come to 80 and
  // 120. With three options destIndex may be 0 to 2, so 3 is the first value past the end.
  const std::pair<const char*, std::string> cases[] = {
      {"not XML", "<Paper><Topic"},
      {"empty", ""},
      {"scores short of 100", paper("")},
      {"scores past 100", paper(kGoodD + kGoodD)},
      {"scores not a number", paper(R"(<Topic type="D" id="4" scores="2x"><Group destBoxID="b"/></Topic>)")},
      {"destIndex past the options",
       "<Paper>" + std::string(R"(<Topic type="C" id="3" scores="100"><Group id="1" itmeNum="3" destIndex="3"/></Topic>)") + "</Paper>"},
      {"destIndex negative",
       "<Paper>" + std::string(R"(<Topic type="C" id="3" scores="100"><Group id="1" itmeNum="3" destIndex="-1"/></Topic>)") + "</Paper>"},
      {"isDest 2", paper(R"(<Topic type="D" id="4" scores="20"><Group destBoxID="b"><DragObject id="o" isDest="2"/></Group></Topic>)")},
      {"isDest empty", paper(R"(<Topic type="D" id="4" scores="20"><Group destBoxID="b"><DragObject id="o"/></Group></Topic>)")},
      {"topic with no items", "<Paper>" + std::string(R"(<Topic type="A" id="1" scores="100"/>)") + "</Paper>"},
  };
  for (auto& [what, xml] : cases) {
    // A fresh string for each case, so a reason left by one refusal cannot stand in for the next.
    std::string why;
    EXPECT_FALSE(ExamPaper::parse(xml, &why)) << what;
    EXPECT_FALSE(why.empty()) << what;
  }
}

TEST(ExamPaperReader, NamesTheInstanceACopyLacks) {
  auto p = ExamPaper::parse(paper(kGoodD));
  ASSERT_TRUE(p);
  auto copy = rt::make<rt::MovieClip>();
  // Builds the smallest copy that satisfies the paper: one empty clip for each name, all direct
  // children.
  for (auto& n : p->instanceNames()) {
    auto c = rt::make<rt::MovieClip>();
    c->setName(n);
    copy->addChild(c);
  }
  // No value means that nothing is missing; otherwise the result is the name of an absent
  // instance.
  EXPECT_FALSE(p->missingIn(*copy));
  copy->removeChild(copy->getChildByName("C3_1_1_3").get());
  EXPECT_EQ(p->missingIn(*copy), "C3_1_1_3");
}

// ---- line matching ------------------------------------------------------------------------

class ConnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = rt::make<rt::MovieClip>();
    for (int k = 0; k < 3; ++k) {
      // A row is revoke, left, right, so rows[r][0], [1] and [2] mean these in the tests below.
      // The items are 80 wide, so the left ones reach from x 100 to 180 and the right ones start
      // at 400.
      auto revoke = item(0, k), left = item(100, k), right = item(400, k);
      rows.push_back({revoke, left, right});
    }
  }
  std::shared_ptr<rt::MovieClip> item(double x, int row) {
    auto tl = std::make_shared<rt::Timeline>();
    tl->frames.resize(2);  // 1 normal, 2 picked
    auto mc = rt::make<rt::MovieClip>(tl);
    // Stopped on frame 1, since a playing clip would reach frame 2 by itself and look picked.
    mc->stop();
    mc->graphics().beginFill(0x3366cc);
    mc->graphics().drawRect(0, 0, 80, 40);
    mc->graphics().endFill();
    mc->setX(x);
    mc->setY(row * 100);
    parent->addChild(mc);
    return mc;
  }
  // The event goes straight to the object without a hit test on the stage, so whether an item
  // takes the pointer is checked through mouseEnabled instead.
  static void click(const std::shared_ptr<rt::InteractiveObject>& o) { o->dispatchEvent(rt::MouseEvent(rt::events::kClick)); }
  static int frameOf(const std::shared_ptr<rt::InteractiveObject>& o) {
    return std::static_pointer_cast<rt::MovieClip>(o)->currentFrame();
  }
  std::vector<bool> results(const ConnectFeature& f) {
    std::vector<bool> out;
    // The second value of each pair is the verdict, not the right item; the tests read the
    // verdicts in row order.
    for (auto& [left, right] : f.getResult()) out.push_back(right);
    return out;
  }
  std::size_t lines() const {
    std::size_t n = 0;
    // The items are movie clips and the joining lines are shapes, so counting the parent's shapes
    // counts the lines.
    for (int k = 0; k < parent->numChildren(); ++k)
      if (std::dynamic_pointer_cast<rt::Shape>(parent->getChildAt(k))) ++n;
    return n;
  }
  std::shared_ptr<rt::MovieClip> parent;
  std::vector<ConnectFeature::Row> rows;
};

TEST_F(ConnectTest, PicksOnEitherSideJoinAndJudgeByTheRowsOwnPartner) {
  ConnectFeature f(rows, parent, {2, 0xFF0000});
  // A row without a line counts as wrong, not as left out.
  EXPECT_EQ(results(f), (std::vector<bool>{false, false, false}));
  click(rows[0][1]);
  click(rows[1][1]);
  EXPECT_EQ(frameOf(rows[0][1]), 1) << "a second left pick replaces the first";
  EXPECT_EQ(frameOf(rows[1][1]), 2);
  EXPECT_EQ(f.pendingLeft(), rows[1][1]);
  click(rows[1][2]);  // row 2 joined to its own right item
  click(rows[0][2]);  // right first, then left: row 3's left to row 1's right
  click(rows[2][1]);
  // Row 3 is joined, but to row 1's right item, so it is wrong just like row 1, whose left item
  // has no line.
  EXPECT_EQ(results(f), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(lines(), 2u);
  const auto line = ConnectFeature::lineOf(*rows[2][1]);
  ASSERT_TRUE(line);
  const rt::Rect b = line->getBounds(parent.get());
  // The left item starts at 100 and is 80 wide, hence 180. The tolerance of 2 leaves room for the
  // thickness of the line.
  EXPECT_NEAR(b.x, 180, 2) << "from the left item's right edge";
  EXPECT_NEAR(b.x + b.width, 400, 2) << "to the right item's left edge";
  EXPECT_FALSE(rows[0][2]->mouseEnabled()) << "a joined right item takes no clicks";
}

TEST_F(ConnectTest, RevokeFreesBothItemsAndAllowsReJoining) {
  ConnectFeature f(rows, parent, {2, 0xFF0000});
  click(rows[0][1]);
  click(rows[1][2]);  // wrong join
  EXPECT_EQ(results(f)[0], false);
  // Revoking goes by the row's left item. Row 2's right item is joined here, but to row 1's left,
  // so this button must leave that line alone.
  click(rows[1][0]);  // row 2's revoke: its left item has no line, nothing changes
  EXPECT_EQ(lines(), 1u);
  // Must also free row 2's right item, although it belongs to another row, or it could never be
  // joined again.
  click(rows[0][0]);
  EXPECT_EQ(lines(), 0u);
  EXPECT_TRUE(rows[0][1]->mouseEnabled());
  EXPECT_TRUE(rows[1][2]->mouseEnabled());
  click(rows[0][1]);
  click(rows[0][2]);
  EXPECT_EQ(results(f)[0], true);
  EXPECT_EQ(lines(), 1u);
}

TEST_F(ConnectTest, ReleasedFeatureKeepsLinesAndANewOneStartsFree) {
  {
    ConnectFeature f(rows, parent, {2, 0xFF0000});
    click(rows[0][1]);
    click(rows[0][2]);
    // After this the feature no longer reacts to clicks, but the lines drawn so far stay visible.
    f.cleared();
    click(rows[1][1]);
    EXPECT_EQ(frameOf(rows[1][1]), 1) << "no clicks after cleared";
    EXPECT_EQ(lines(), 1u);
  }
  // A new feature on the same rows must remove the lines of the one before and let the items take
  // clicks again. The block above ends first, so the two never exist together.
  ConnectFeature again(rows, parent, {2, 0xFF0000});
  EXPECT_EQ(lines(), 0u);
  EXPECT_EQ(results(again)[0], false);
  EXPECT_TRUE(rows[0][1]->mouseEnabled());
}

// ---- the shipped papers -----------------------------------------------------------------------

TEST(ShippedPapers, EveryXmlReadsAndEveryInstanceIsInBothCopies) {
  const fs::path site = fs::path(TEST_BINARY_DIR) / "package/site/android/sxlib";
  if (!fs::exists(site / "xml/papers/1.xml")) GTEST_SKIP() << "the package has not been built";
  // Gathers the topic types over all the papers; the check at the end makes sure that each of the
  // four kinds was really met.
  std::set<char> kinds;
  for (int id = 1; id <= 48; ++id) {
    SCOPED_TRACE("paper " + std::to_string(id));
    std::string why;
    auto p = ExamPaper::parse(readText(site / ("xml/papers/" + std::to_string(id) + ".xml")), &why);
    ASSERT_TRUE(p) << why;
    for (auto& t : p->topics) kinds.insert(t.type);
    const std::string bytes = readText(site / ("swf/papers/" + std::to_string(id) + ".art"));
    // The span only points into bytes, so the string has to stay alive while the bundle is loaded.
    auto b = rt::art::Bundle::load(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(b) << b.error;
    auto main = b.bundle->createMain();
    ASSERT_TRUE(main);
    for (const char* copy : {"paper1", "paper2"}) {
      auto c = main->getChild<rt::DisplayObjectContainer>(copy);
      ASSERT_TRUE(c) << copy;
      EXPECT_EQ(p->missingIn(*c), std::nullopt) << copy;
      // Looks up the drag objects once more by names built directly, so this check does not depend
      // on instanceNames() listing them.
      for (auto& t : p->topics)
        for (auto& d : t.drags)
          for (auto& o : d.objects) EXPECT_TRUE(c->getChildByName(ExamPaper::name(t, o.id))) << copy;
    }
  }
  EXPECT_EQ(kinds, (std::set<char>{'A', 'B', 'C', 'D'}));
}
