// The files of the sums, money and sorting practices of courses 30 to 36: every screen under both
// module roots, holding in each scene what its code looks up, and every prompt they load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "rt/art/bytes.hpp"
#include "rt/art/bundle.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

namespace fs = std::filesystem;

namespace {

// The package is looked for beside the test binary, so these paths hold only after a build has put
// it there. The two module roots must each hold a full set of screens, while the prompts are
// looked up in one library only.
const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";
const std::vector<fs::path> kModuleRoots = {kPackage / "sxmodule", kPackage / "site/android/sxmodule"};
const fs::path kLibrary = kPackage / "site/android/sxlib";

// Gives the root clip of an art file, or null when no bundle comes out of the bytes or its main
// object is not a MovieClip. A file that cannot be opened reads as zero bytes, so the caller's
// null check covers missing files too.
std::shared_ptr<rt::MovieClip> mainOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const rt::art::Bytes bytes(std::istreambuf_iterator<char>(in), {});
  auto loaded = rt::art::Bundle::load(bytes);
  return loaded.bundle ? std::dynamic_pointer_cast<rt::MovieClip>(loaded.bundle->createMain()) : nullptr;
}

// Searches depth first below `in`, never testing `in` itself, and gives the first descendant that
// has both the name and the type T. A null `in` or a leaf gives null, so calls can be nested
// without a check in between.
template <class T = rt::DisplayObject>
std::shared_ptr<T> named(const rt::DisplayObjectPtr& in, const std::string& name) {
  auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
  if (!c) return nullptr;
  for (int k = 0; k < c->numChildren(); ++k) {
    auto child = c->getChildAt(k);
    // A child with the right name but another type does not end the search: its own children and
    // then its later siblings are still tried.
    if (child->name() == name)
      if (auto t = std::dynamic_pointer_cast<T>(child)) return t;
    if (auto sub = named<T>(child, name)) return sub;
  }
  return nullptr;
}

// An ASSERT here leaves this helper alone, and the caller carries on with its next check. Frames
// count from 1, so a result above 0 means the label exists.
void expectEffect(const std::shared_ptr<rt::MovieClip>& effect) {
  ASSERT_TRUE(effect);
  for (const char* label : {"normal", "right", "rightOver", "wrong", "wrongOver"}) EXPECT_GT(effect->frameOfLabel(label), 0) << label;
}

// Cards d1..dn below `in`, each a clip with its button `btn` and its number field `txt`.
void expectCards(const rt::DisplayObjectPtr& in, int n) {
  for (int k = 1; k <= n; ++k) {
    auto card = named<rt::MovieClip>(in, "d" + std::to_string(k));
    ASSERT_TRUE(card) << k;
    EXPECT_TRUE(card->getChild<rt::TextField>("txt")) << k;
    EXPECT_TRUE(card->getChild<rt::DisplayObject>("btn")) << k;
  }
  // The count must be exact: with n = 3, d1 to d3 are required and a d4 fails.
  EXPECT_FALSE(named(in, "d" + std::to_string(n + 1)));
}

// The two card kinds differ in where the cards live: directly on the screen beside one `effect`,
// or inside the `effect` of each frame of a clip named `effects`.
enum class Kind { CardsOnArt, CardsInEffects, Price, Pick, Drag };

struct Screen {
  unsigned course;
  char slot;
  Kind kind;
  // Read for the two card kinds only; the other rows leave it at 0.
  int cards = 0;
};

const std::vector<Screen> kScreens = {
    {30, 'A', Kind::CardsOnArt, 3},     {30, 'B', Kind::CardsOnArt, 3}, {30, 'C', Kind::CardsInEffects, 3},
    {31, 'A', Kind::CardsOnArt, 3},     {31, 'B', Kind::CardsOnArt, 3}, {31, 'C', Kind::CardsInEffects, 3},
    {32, 'A', Kind::CardsInEffects, 3}, {32, 'B', Kind::CardsInEffects, 4}, {32, 'C', Kind::CardsOnArt, 2},
    {33, 'A', Kind::Drag},              {34, 'A', Kind::Drag},          {34, 'C', Kind::Price},
    {35, 'A', Kind::Pick},              {35, 'B', Kind::Pick},          {35, 'C', Kind::Pick},
    {36, 'A', Kind::Drag},              {36, 'B', Kind::Drag},          {36, 'C', Kind::Drag},
};

void expectScreen(const Screen& s, const std::shared_ptr<rt::MovieClip>& ui) {
  for (const char* n : {"tip_txt", "exit_btn"}) EXPECT_TRUE(named(ui, n)) << n;
  switch (s.kind) {
    case Kind::CardsOnArt:
      expectEffect(ui->getChild<rt::MovieClip>("effect"));
      EXPECT_TRUE(named<rt::TextField>(ui, "tm_txt"));
      // expectCards would find a card at any depth, so this line adds that the cards hang directly
      // on the screen.
      for (int k = 1; k <= s.cards; ++k) EXPECT_TRUE(ui->getChild<rt::MovieClip>("d" + std::to_string(k))) << "top level";
      expectCards(ui, s.cards);
      break;
    case Kind::CardsInEffects: {
      auto effects = ui->getChild<rt::MovieClip>("effects");
      ASSERT_TRUE(effects);
      ASSERT_EQ(effects->totalFrames(), 4);
      std::set<std::string> answers;
      for (int f = 1; f <= 4; ++f) {
        SCOPED_TRACE(f);
        effects->gotoAndStop(f);
        // rfind with position 0 matches at the start only: "d2" passes, an unlabelled frame's
        // empty string does not. The label is the name of the card that takes the result in this
        // frame.
        ASSERT_TRUE(effects->currentLabel().rfind("d", 0) == 0) << "frame " << f << " names no answer card";
        answers.insert(effects->currentLabel());
        // Looked up again after every gotoAndStop, because each frame may hold its own `effect`
        // with its own cards.
        auto effect = effects->getChild<rt::MovieClip>("effect");
        expectEffect(effect);
        expectCards(effect, s.cards);
        EXPECT_TRUE(named<rt::TextField>(ui, "tm_txt"));
      }
      // The set drops repeats. With 3 cards, labels d1, d2, d3, d2 leave 3 names and pass, while
      // d1, d2, d1, d2 leave 2 and fail; with 4 cards each frame must name a different one.
      EXPECT_EQ(answers.size(), static_cast<std::size_t>(s.cards)) << "every card takes the answer in some frame";
      break;
    }
    case Kind::Price: {
      for (const char* n : {"xs_txt", "quxiao", "queding", "mc"}) EXPECT_TRUE(named(ui, n)) << n;
      for (int d = 0; d <= 9; ++d) EXPECT_TRUE(named(ui, "btn" + std::to_string(d))) << d;
      expectEffect(ui->getChild<rt::MovieClip>("effect"));
      auto mc = ui->getChild<rt::MovieClip>("mc");
      ASSERT_TRUE(mc);
      ASSERT_EQ(mc->totalFrames(), 4);
      for (int f = 1; f <= 4; ++f) {
        mc->gotoAndStop(f);
        // The label shown on frame f has to lead back to f. If frames 2 and 4 shared a label, it
        // would look up to a single frame and the other one would fail.
        EXPECT_EQ(mc->frameOfLabel(mc->currentLabel()), f) << "frame " << f << " carries its own price";
      }
      break;
    }
    case Kind::Pick:
    case Kind::Drag: {
      expectEffect(ui->getChild<rt::MovieClip>("effect"));
      // Only the drag practices have a box to drop into and a button to confirm with; a pick is
      // judged by the button tapped.
      if (s.kind == Kind::Drag) {
        for (const char* n : {"kuang", "queding"}) EXPECT_TRUE(ui->getChild<rt::DisplayObject>(n)) << n;
      }
      auto mc = ui->getChild<rt::MovieClip>("mc");
      ASSERT_TRUE(mc);
      ASSERT_EQ(mc->totalFrames(), 4);
      for (int f = 1; f <= 4; ++f) {
        SCOPED_TRACE(f);
        mc->gotoAndStop(f);
        if (s.kind == Kind::Pick) {
          EXPECT_TRUE(named(mc, "rightBtn"));
          EXPECT_TRUE(named(mc, "wrongBtn"));
          continue;
        }
        int targets = 0;
        for (int k = 0; k < mc->numChildren(); ++k) {
          auto item = std::dynamic_pointer_cast<rt::Sprite>(mc->getChildAt(k));
          ASSERT_TRUE(item) << "only things to drag in the scene";
          // Guards the read of the fourth character below, which is what marks a target: 'R' at
          // index 3 counts, anything else is a thing to leave out.
          ASSERT_GT(item->name().size(), 3u);
          targets += item->name()[3] == 'R';
          EXPECT_GE(item->width(), 80);
          EXPECT_GE(item->height(), 80);
        }
        // Both bounds matter: of 5 things, 1 to 4 may be targets. With none, an empty box would no
        // longer be a wrong answer, and with all 5 there would be nothing to sort out.
        EXPECT_GT(targets, 0);
        EXPECT_LT(targets, mc->numChildren()) << "a scene of nothing but targets";
      }
      break;
    }
  }
}

}  // namespace

TEST(ArithptFiles, EveryScreenUnderBothRootsHoldsWhatItsCodeLooksUp) {
  // Only the first root decides on skipping. Once it exists, a file missing under either root is a
  // failure.
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  for (const auto& root : kModuleRoots)
    for (const auto& s : kScreens) {
      const fs::path file = root / ("courses/course" + std::to_string(s.course)) / (std::string("practice") + s.slot + ".art");
      SCOPED_TRACE(file.string());
      auto ui = mainOf(file);
      // This ends the whole test at the first unreadable file, whereas a failed check inside
      // expectScreen lets the loop go on to the next screen.
      ASSERT_TRUE(ui) << "missing or unreadable";
      expectScreen(s, ui);
    }
}

TEST(ArithptFiles, EveryPromptIsRecorded) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  std::vector<std::string> files = {"course30/tip.mp3", "course31/tip.mp3", "course32/tip.mp3", "course34/tip3.mp3"};
  // Each stem stands for one practice, its digit being the slot (tip1_ for A, tip2_ for B), and is
  // completed with 1 to 4. The 8 stems give 32 files, 36 with the single prompts above.
  for (const char* four : {"course33/tip1_", "course34/tip1_", "course35/tip1_", "course35/tip2_", "course35/tip3_",
                           "course36/tip1_", "course36/tip2_", "course36/tip3_"})
    for (int k = 1; k <= 4; ++k) files.push_back(four + std::to_string(k) + ".mp3");
  for (const auto& f : files) {
    const fs::path p = kLibrary / "mp3/courses" / f;
    // file_size throws on a missing file, so that case is turned into size 0 and reported with its
    // path like a file too short to hold a recording.
    EXPECT_GT(fs::exists(p) ? fs::file_size(p) : 0, 100u) << p;
  }
}
