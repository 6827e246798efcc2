// Every file the authored courses' stages load, found where the stages look for it, under both
// module roots, readable and holding the instance names and labels their code looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "rt/art/bytes.hpp"
#include "rt/art/bundle.hpp"
#include "rt/display/movie_clip.hpp"

namespace fs = std::filesystem;

namespace {

// Loads the art bundles of a built package, creates each one's main display object and searches
// its tree for the instance names, frame counts and labels listed in tables below; sound files are
// checked by size alone. The path is the same throughout: a table row gives a path, `load` reads
// it, `named` finds an object in the tree, and the assertions judge it. The search sees just the
// children on the frames now showing, so a test must move a clip to a frame before it looks there.
// Tests share these path constants and no changing state.
const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";
// The local module root and the remote one the course flow uses.
const std::vector<fs::path> kModuleRoots = {kPackage / "sxmodule", kPackage / "site/android/sxmodule"};
// Paragraph art and sounds have one home, the remote library, so they are checked once and not per
// module root.
const fs::path kLibrary = kPackage / "site/android/sxlib";

// Reports no error itself. A missing file leaves the stream unopened, the iterator range is then
// empty and the bundle loader gets zero bytes, so failure shows up as a null bundle.
rt::art::BundlePtr load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const rt::art::Bytes bytes(std::istreambuf_iterator<char>(in), {});
  auto loaded = rt::art::Bundle::load(bytes);
  return loaded.bundle;
}

// Depth-first search that tests a child, then that child's subtree, then the next sibling. The
// starting object itself is not tested: searching a clip called `mc` for "mc" gives a nested one,
// which the row for course6/practiceB relies on. Null means no match, or that the start is not a
// container.
rt::DisplayObjectPtr named(const rt::DisplayObjectPtr& in, const std::string& name) {
  auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
  if (!c) return nullptr;
  for (int k = 0; k < c->numChildren(); ++k) {
    auto child = c->getChildAt(k);
    if (child->name() == name) return child;
    if (auto sub = named(child, name)) return sub;
  }
  return nullptr;
}

// The same relative folder serves the module roots and the library's `swf` and `mp3` folders: 12
// gives "courses/course12".
std::string course(unsigned n) { return "courses/course" + std::to_string(n); }

// What a stage's code looks up in its art: names on the first frame, and clips with their frames.
struct Expect {
  std::vector<std::string> names;
  // Lower bounds, so art with more frames passes. A key need not be repeated in `names`, since it
  // must be found as a clip anyway.
  std::map<std::string, int> minFrames;
};

// An ASSERT here leaves this helper alone; the calling test goes on to its next file. The trace
// puts the file path on each failure, which the messages below leave out. Names use EXPECT so that
// one run lists all that are absent.
void expectArt(const fs::path& file, const Expect& want) {
  SCOPED_TRACE(file.string());
  auto bundle = load(file);
  ASSERT_TRUE(bundle) << "missing or unreadable";
  auto main = bundle->createMain();
  ASSERT_TRUE(main);
  for (const auto& name : want.names) EXPECT_TRUE(named(main, name)) << name;
  for (const auto& [name, frames] : want.minFrames) {
    // The cast joins two failures in one: a name that is absent and a name held by something other
    // than a movie clip both give null.
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(named(main, name));
    ASSERT_TRUE(clip) << name;
    EXPECT_GE(clip->totalFrames(), frames) << name;
  }
}

const Expect kAnimation{{"animation_mc", "stop_mc", "next_btn"}, {{"animation_mc", 2}, {"stop_mc", 2}}};
const Expect kTeaching{{"stop_mc", "next_btn"}, {{"stop_mc", 2}}};
// A label counts as present when its frame number is above 0, frames being numbered from 1.
const char* const kEffectLabels[] = {"normal", "right", "rightOver", "wrong", "wrongOver"};

}  // namespace

TEST(CourseFiles, EveryCourseHasItsAnimationsTeachingAndParagraphs) {
  // Only an absent module folder skips the test. Once that folder exists, a file lacking from it
  // is a failure.
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  // 45 courses, two roots and three files make 270 art files, plus one paragraph file for each
  // course.
  for (unsigned n = 1; n <= 45; ++n) {
    for (const auto& root : kModuleRoots) {
      expectArt(root / course(n) / "animationA.art", kAnimation);
      expectArt(root / course(n) / "animationB.art", kAnimation);
      expectArt(root / course(n) / "teaching.art", kTeaching);
    }
    // The paragraph file: each frame's `mc` stands on frame 1 and plays from frame 2.
    auto paragraphs = load(kLibrary / "swf" / course(n) / "d.art");
    // Unlike the checks made through `expectArt`, this one stands in the test body, so a failure
    // ends the test and later courses go unchecked.
    ASSERT_TRUE(paragraphs) << n;
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(paragraphs->createMain());
    ASSERT_TRUE(clip && clip->totalFrames() >= 1) << n;
    for (int f = 1; f <= clip->totalFrames(); ++f) {
      // Going to a frame can change the clip's children, so `mc` is looked up afresh after each
      // move and not kept from the frame before.
      clip->gotoAndStop(f);
      auto mc = std::dynamic_pointer_cast<rt::MovieClip>(named(clip, "mc"));
      ASSERT_TRUE(mc) << "course " << n << " paragraph " << f;
      EXPECT_GE(mc->totalFrames(), 2) << "course " << n << " paragraph " << f;
    }
  }
}

TEST(CourseFiles, CountingPracticesHoldWhatTheirCodeLooksUp) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  // Both ends are included: ("s", 6, 10) gives s6, s7, s8, s9 and s10.
  auto numbered = [](const std::string& prefix, int first, int last) {
    std::vector<std::string> out;
    for (int k = first; k <= last; ++k) out.push_back(prefix + std::to_string(k));
    return out;
  };
  // Puts the prompt text and exit button in front of the given parts, so the rows below leave
  // these two out.
  auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out{"tip_txt", "exit_btn"};
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // Each row is a path stem, the names wanted and the frame minimums. Where a numbered family has
  // a minimum, one member carries it: `sz1` must have 5 frames, while `sz2` to `sz5` need only be
  // there.
  const std::vector<std::pair<std::string, Expect>> practices = {
      {"course1/practiceA", {join({numbered("effect", 1, 5), numbered("s", 1, 5)}), {}}},
      {"course1/practiceB", {join({{"effect", "listenAgain_btn"}, numbered("s", 1, 5)}), {}}},
      {"course1/practiceC",
       {join({{"effect"}, numbered("tp", 1, 5), numbered("t", 1, 5), numbered("sz", 1, 5), numbered("s", 1, 5)}),
        {{"tp1", 5}, {"sz1", 5}, {"kuang", 2}, {"gouzi", 2}}}},
      {"course2/practiceA", {join({{"effect", "fish"}, numbered("s", 1, 5)}), {{"fish", 5}}}},
      {"course2/practiceB",
       {join({{"effect", "listenAgain_btn"}, numbered("s", 6, 10), numbered("m", 6, 10)}), {{"m6", 2}}}},
      {"course2/practiceC",
       {join({{"effect"}, numbered("t", 6, 10), numbered("k", 6, 10), numbered("g", 6, 10), numbered("sz", 6, 10)}),
        {{"k6", 2}, {"g6", 2}, {"sz6", 5}}}},
  };
  for (const auto& root : kModuleRoots)
    for (const auto& [stem, want] : practices) {
      expectArt(root / "courses" / (stem + ".art"), want);
      // Every effect clip carries the round's labels.
      auto main = load(root / "courses" / (stem + ".art"))->createMain();
      for (const auto& name : want.names) {
        // True when the name does not begin with "effect", as `rfind` from position 0 can match
        // only there. For course1/practiceA it lets `effect1` to `effect5` through, for the other
        // rows the single `effect`.
        if (name.rfind("effect", 0) != 0) continue;
        auto effect = std::dynamic_pointer_cast<rt::MovieClip>(named(main, name));
        ASSERT_TRUE(effect) << stem << " " << name;
        for (const char* label : kEffectLabels) EXPECT_GT(effect->frameOfLabel(label), 0) << stem << " " << label;
      }
    }
}

TEST(CourseFiles, SoundsOfTheCountingPracticesAndTheFeedback) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  std::vector<fs::path> sounds;
  // Six prompts here, ten numbers and eight feedback sounds below make 24 files.
  for (unsigned n : {1u, 2u})
    for (int k = 1; k <= 3; ++k)
      sounds.push_back(kLibrary / "mp3" / course(n) / ("tip" + std::to_string(k) + ".mp3"));
  for (int n = 1; n <= 10; ++n) sounds.push_back(kLibrary / "mp3" / (std::to_string(n) + ".mp3"));
  // The feedback sounds count from 0, so the last pair is right3 and wrong3.
  for (int k = 0; k < 4; ++k) {
    sounds.push_back(kLibrary / "mp3" / ("right" + std::to_string(k) + ".mp3"));
    sounds.push_back(kLibrary / "mp3" / ("wrong" + std::to_string(k) + ".mp3"));
  }
  // `file_size` throws when the file is absent, so existence is tested first and an absent file
  // counts as 0 bytes. Asking for more than 100 bytes also fails an empty or nearly empty file.
  for (const auto& s : sounds) EXPECT_GT(fs::exists(s) ? fs::file_size(s) : 0, 100u) << s;
}

// The scene-choice and prompt-pair practices of courses 4 to 13: what their code looks up on the
// first frame, in every frame of the clips it sends to a frame, and the labels it goes to.
TEST(CourseFiles, ChoicePracticesHoldWhatTheirCodeLooksUp) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  // The keys of all three maps are looked up from the main object with its clips on their first
  // frame, so a key may name a nested clip, such as `effect` inside `mc`.
  struct Practice {
    std::string stem;
    std::vector<std::string> names;                              // on the first frame
    std::map<std::string, int> frames;                           // clip: frames it has at least
    std::map<std::string, std::vector<std::string>> eachFrame;   // clip: names in each of its frames
    std::map<std::string, std::vector<std::string>> labels;      // clip: labels it carries
  };
  const std::vector<std::string> choice{"rightBtn", "wrongBtn"};
  // Read course5/practiceB as: eight names on the first frame; `drop1` and `drop2` with at least 8
  // frames and an `obj` in each; `effects` with the labels left and right; `effect` with the five
  // standard labels, its list being empty.
  const std::vector<Practice> practices = {
      {"course4/practiceC", {"mc", "people"}, {{"mc", 4}}, {{"mc", {"effect1", "effect2"}}},
       {{"people", {"right", "wrong"}}, {"effect1", {}}, {"effect2", {}}}},
      {"course5/practiceA", {"mc", "f1", "f2"}, {{"mc", 4}}, {{"mc", {"effect", "rightBtn", "wrongBtn"}}},
       {{"f1", {"right", "rightOver", "wrong", "wrongOver"}}, {"f2", {"right", "rightOver", "wrong", "wrongOver"}}, {"effect", {}}}},
      {"course5/practiceB", {"tip_mc", "mc", "aircraft", "drop1", "drop2", "obj", "effects", "effect"},
       {{"aircraft", 2}, {"drop1", 8}, {"drop2", 8}, {"obj", 2}}, {{"drop1", {"obj"}}, {"drop2", {"obj"}}},
       {{"effects", {"left", "right"}}, {"effect", {}}}},
      {"course5/practiceC", {"mc"}, {{"mc", 4}}, {{"mc", {"effect1", "effect2", "btn1", "btn2"}}}, {{"effect1", {}}, {"effect2", {}}}},
      {"course6/practiceA", {"effect", "blackboard", "btns"}, {{"btns", 5}}, {}, {{"blackboard", {"stop"}}, {"effect", {}}}},
      {"course6/practiceB", {"effect", "mc"}, {{"mc", 4}}, {{"mc", {"mc", "rightBtn", "wrongBtn"}}}, {{"effect", {}}}},
      {"course6/practiceC", {"effect", "mc1", "mc2", "mc3", "sw"}, {{"mc1", 4}, {"mc2", 4}, {"mc3", 4}}, {}, {{"effect", {}}}},
      {"course7/practiceA", {"effects"}, {{"effects", 4}}, {{"effects", {"effect", "rightBtn", "wrongBtn"}}}, {{"effect", {}}}},
      {"course7/practiceB", {"mc1", "mc2", "effects"}, {{"mc1", 6}, {"mc2", 6}, {"effects", 2}},
       {{"effects", {"effect", "rightBtn", "wrongBtn"}}}, {{"effect", {}}}},
      {"course8/practiceB", {"mc"}, {{"mc", 4}}, {{"mc", {"effect", "mc", "rightBtn", "wrongBtn"}}}, {{"effect", {}}}},
      {"course9/practiceB", {"mc"}, {{"mc", 4}}, {{"mc", {"effect", "bai_btn", "hei_btn", "light"}}}, {{"effect", {}}}},
      {"course11/practiceA", {"mc"}, {{"mc", 4}}, {{"mc", {"effect", "shang_btn", "xia_btn"}}}, {{"effect", {}}}},
      {"course11/practiceB", {"mc"}, {{"mc", 4}}, {{"mc", {"effect1", "effect2", "shang_btn", "xia_btn"}}},
       {{"effect1", {}}, {"effect2", {}}}},
      {"course11/practiceC", {"effect", "mc1", "mc2", "shang_btn", "xia_btn"}, {{"mc1", 3}, {"mc2", 3}}, {}, {{"effect", {}}}},
      {"course12/practiceC", {"effect", "mc1", "mc2", "mc3", "mc4", "mc5", "mc6"}, {{"mc1", 40}, {"mc6", 40}}, {},
       {{"mc1", {"animation"}}, {"effect", {}}}},
      {"course13/practiceA", {"mc"}, {{"mc", 4}}, {{"mc", {"effect", "rightBtn", "wrongBtn"}}}, {{"effect", {}}}},
  };
  for (const auto& root : kModuleRoots)
    for (const auto& p : practices) {
      const fs::path file = root / "courses" / (p.stem + ".art");
      auto names = p.names;
      names.insert(names.end(), {"tip_txt", "exit_btn"});
      std::map<std::string, int> frames = p.frames;
      expectArt(file, {names, frames});
      // A second instance, apart from the one `expectArt` made and dropped, since the frame moves
      // below change it.
      auto main = load(file)->createMain();
      ASSERT_TRUE(main) << file;
      for (const auto& [name, inEach] : p.eachFrame) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(named(main, name));
        ASSERT_TRUE(clip) << p.stem << " " << name;
        // Runs to the clip's real length, not the minimum in the table: a clip listed with 4
        // frames that has 6 must hold the names in all 6.
        for (int f = 1; f <= clip->totalFrames(); ++f) {
          clip->gotoAndStop(f);
          for (const auto& n : inEach) EXPECT_TRUE(named(clip, n)) << p.stem << " " << name << " frame " << f << ": " << n;
        }
        // The label lookups below search this same tree. Left on its last frame, the clip would
        // offer that frame's children instead of the first's.
        clip->gotoAndStop(1);
      }
      for (const auto& [name, wanted] : p.labels) {
        auto clip = std::dynamic_pointer_cast<rt::MovieClip>(named(main, name));
        ASSERT_TRUE(clip) << p.stem << " " << name;
        // An empty list names an effect clip: it carries the round's labels.
        std::vector<std::string> labels = wanted;
        if (labels.empty()) labels.assign(std::begin(kEffectLabels), std::end(kEffectLabels));
        for (const auto& label : labels) EXPECT_GT(clip->frameOfLabel(label), 0) << p.stem << " " << name << " " << label;
      }
    }
  // 6 C: the labels of the triangle cakes are frames of `sw`.
  auto cakes = load(kModuleRoots[1] / "courses/course6/practiceC.art")->createMain();
  auto cake = std::dynamic_pointer_cast<rt::MovieClip>(named(cakes, "mc1"));
  auto sw = std::dynamic_pointer_cast<rt::MovieClip>(named(cakes, "sw"));
  ASSERT_TRUE(cake && sw);
  // The label is read from the cake's current frame, so the cake must move first. The bound is 1
  // and not 0: a label on the first frame of `sw` does not count.
  for (int f : {3, 4}) {
    cake->gotoAndStop(f);
    EXPECT_GT(sw->frameOfLabel(cake->currentFrameLabel()), 1) << f;
  }
}

TEST(CourseFiles, SoundsOfTheChoicePractices) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  // Course number and the prompt files it needs: {5, "tip1_1"} becomes
  // mp3/courses/course5/tip1_1.mp3 in the library.
  const std::vector<std::pair<unsigned, std::vector<std::string>>> prompts = {
      {4, {"tip3"}},
      {5, {"tip1_1", "tip1_2", "tip2_1", "tip2_2", "tip3_1", "tip3_2"}},
      {6, {"tip1", "tip2", "tip3"}},
      {7, {"tip1", "tip2"}},
      {8, {"tip2"}},
      {9, {"tip2_1", "tip2_2"}},
      {11, {"tip1_1", "tip1_2", "tip2_1", "tip2_2", "tip3_1", "tip3_2"}},
      {12, {"tip3_1", "tip3_2"}},
      {13, {"tip1_1", "tip1_2", "tip1_3", "tip1_4"}},
  };
  for (const auto& [n, files] : prompts)
    for (const auto& f : files) {
      const auto s = kLibrary / "mp3" / course(n) / (f + ".mp3");
      EXPECT_GT(fs::exists(s) ? fs::file_size(s) : 0, 100u) << s;
    }
}

// The right-or-wrong scene practices: in each of the four scenes exactly one `rightBtn` and at
// least one `wrongBtn`, each big enough to tap; the effect clip's labels; the prompt sound.
TEST(CourseFiles, ScenePracticesHoldOneRightChoiceInEachScene) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  // Each letter is one practice of the course: {8, "AC"} stands for course8/practiceA and
  // course8/practiceC.
  const std::vector<std::pair<unsigned, std::string>> practices = {
      {4, "AB"},  {7, "C"},   {8, "AC"},  {19, "ABC"}, {20, "AC"},  {22, "C"},   {23, "BC"}, {24, "BC"},
      {33, "C"},  {38, "ABC"}, {39, "ABC"}, {40, "ABC"}, {43, "ABC"}, {45, "A"},
  };
  // Collects all matches at any depth, where `named` stops at the first, because the test must
  // tell one `rightBtn` from two. It is a `std::function` so that the lambda can call itself by
  // name, through the reference it captures.
  std::function<void(const rt::DisplayObjectPtr&, const std::string&, std::vector<rt::DisplayObjectPtr>&)> all =
      [&](const rt::DisplayObjectPtr& in, const std::string& name, std::vector<rt::DisplayObjectPtr>& out) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(in);
        if (!c) return;
        for (int k = 0; k < c->numChildren(); ++k) {
          if (c->getChildAt(k)->name() == name) out.push_back(c->getChildAt(k));
          all(c->getChildAt(k), name, out);
        }
      };
  std::size_t count = 0;
  for (const auto& [n, slots] : practices)
    for (char slot : slots) {
      ++count;
      const std::string stem = course(n) + "/practice" + slot;
      // The letter gives the prompt number: 'C' - 'A' + 1 is 3, so practice C needs tip3.mp3.
      const auto sound = kLibrary / "mp3" / course(n) / ("tip" + std::to_string(slot - 'A' + 1) + ".mp3");
      EXPECT_GT(fs::exists(sound) ? fs::file_size(sound) : 0, 100u) << sound;
      for (const auto& root : kModuleRoots) {
        const fs::path file = root / (stem + ".art");
        expectArt(file, {{"mc", "effect", "tip_txt", "exit_btn"}, {{"mc", 4}}});
        auto main = load(file)->createMain();
        ASSERT_TRUE(main) << file;
        auto effect = std::dynamic_pointer_cast<rt::MovieClip>(named(main, "effect"));
        ASSERT_TRUE(effect) << file;
        for (const char* label : kEffectLabels) EXPECT_GT(effect->frameOfLabel(label), 0) << file << " " << label;
        auto mc = std::dynamic_pointer_cast<rt::MovieClip>(named(main, "mc"));
        for (int f = 1; f <= 4; ++f) {
          mc->gotoAndStop(f);
          // Declared inside the loop so that each scene starts from empty lists; kept outside, the
          // second scene would count the first one's buttons too.
          std::vector<rt::DisplayObjectPtr> rights, wrongs;
          all(mc, "rightBtn", rights);
          all(mc, "wrongBtn", wrongs);
          EXPECT_EQ(rights.size(), 1u) << file << " scene " << f;
          EXPECT_GE(wrongs.size(), 1u) << file << " scene " << f;
          // Only the right choice must be a `SimpleButton`; wrong choices may be of another type.
          for (const auto& b : rights) EXPECT_TRUE(std::dynamic_pointer_cast<rt::SimpleButton>(b)) << file << " scene " << f;
          for (const auto& list : {rights, wrongs})
            for (const auto& b : list) {
              // Measured in the space of `mc`, so scaling between the button and `mc` counts. The
              // shorter side decides: 120 by 70 fails.
              const auto box = b->getBounds(mc.get());
              EXPECT_GE(std::min(box.width, box.height), 80.0) << file << " scene " << f;
            }
        }
      }
    }
  // Counts practices, not files, so the two roots do not double it. Adding or removing a letter in
  // the table means changing this number.
  EXPECT_EQ(count, 29u);
}
