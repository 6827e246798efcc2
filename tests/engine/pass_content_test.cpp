// The pass maps', the number-planet screen's and the free course choice's content as the code
// reaches it: every bundle under both module roots with the instance names and frames the code
// looks up, every course's tile (signed) and spoken title, and titles that agree with the voices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "rt/art/bundle.hpp"
#include "rt/display/movie_clip.hpp"
#include "rt/display/text_field.hpp"

namespace {

namespace fs = std::filesystem;

// The build directory is fixed at compile time. Both tests skip when sxmodule is missing below
// this path, so a build without the package does not fail.
const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";

// Gives null for a bundle that does not load, which callers must check before use. The extra
// parentheses around the first iterator keep the line from being read as a function declaration.
std::shared_ptr<rt::MovieClip> mainOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const rt::art::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
  auto loaded = rt::art::Bundle::load(bytes);
  return loaded ? loaded.bundle->createMain() : nullptr;
}

TEST(PassContent, SevenMapsAndThePlanetScreenUnderBothRoots) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  // First and last course of each map, both included. The ranges join without gap or overlap from
  // 1 to 101, so each course has its clip on exactly one map.
  const std::map<std::string, std::pair<unsigned, unsigned>> maps = {
      {"pass1", {1, 13}},     {"pass2", {14, 28}},    {"pass3", {29, 45}},     {"MPPass1", {46, 59}},
      {"MPPass2", {60, 73}},  {"MPPass3", {74, 87}},  {"MPPass4", {88, 101}}};
  for (const char* root : {"sxmodule", "site/android/sxmodule"}) {
    const fs::path dir = kPackage / root / "passModule";
    // Signatures are required only under the site root; the local bundles are not checked for one.
    if (std::string(root) != "sxmodule") {
      for (const auto& [file, range] : maps) EXPECT_TRUE(fs::exists(dir / (file + ".art.sig"))) << file;
    }
    for (const auto& [file, range] : maps) {
      auto main = mainOf(dir / (file + ".art"));
      ASSERT_TRUE(main) << root << "/" << file;
      EXPECT_TRUE(main->getChildByName("exit_btn")) << file;
      // The neighbours just outside the range must be missing: pass1 may hold neither mc0 nor
      // mc14.
      EXPECT_FALSE(main->getChildByName("mc" + std::to_string(range.first - 1))) << file;
      EXPECT_FALSE(main->getChildByName("mc" + std::to_string(range.second + 1))) << file;
      for (unsigned n = range.first; n <= range.second; ++n) {
        auto clip = main->getChild<rt::MovieClip>("mc" + std::to_string(n));
        ASSERT_TRUE(clip && clip->totalFrames() == 3) << file << " mc" << n;
        // Children depend on the frame, so the lookups follow each move. Frame 1 is a finished
        // course with practice only, frame 2 the current one with practice and task, frame 3 a
        // locked one with neither.
        clip->gotoAndStop(1);
        EXPECT_TRUE(clip->getChildByName("practice_btn") && !clip->getChildByName("task_btn")) << n;
        clip->gotoAndStop(2);
        EXPECT_TRUE(clip->getChildByName("practice_btn") && clip->getChildByName("task_btn")) << n;
        clip->gotoAndStop(3);
        EXPECT_FALSE(clip->getChildByName("practice_btn") || clip->getChildByName("task_btn")) << n;
      }
    }
    auto planet = mainOf(dir / "mathPlanet.art");
    ASSERT_TRUE(planet) << root;
    for (const char* n : {"btn1", "btn2", "btn3", "btn4", "exit_btn"}) EXPECT_TRUE(planet->getChildByName(n)) << n;
  }
}

TEST(PassContent, TheFreeChoiceUnderBothRootsAndEveryCoursesTileAndTitle) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  for (const char* root : {"sxmodule", "site/android/sxmodule"}) {
    auto main = mainOf(kPackage / root / "freeCourses/freeCourses.art");
    ASSERT_TRUE(main) << root;
    for (const char* n : {"s_btn", "x_btn", "page_txt", "exit_btn"}) EXPECT_TRUE(main->getChildByName(n)) << n;
    auto over = mainOf(kPackage / root / "freeCourses/teachingOver.art");
    ASSERT_TRUE(over) << root;
    for (const char* n : {"teachingAgain_btn", "exit_btn"}) EXPECT_TRUE(over->getChildByName(n)) << n;
    // Eight places to a page, each needing its button, its container and a state clip of two
    // frames or more.
    for (int k = 1; k <= 8; ++k) {
      const std::string s = std::to_string(k);
      EXPECT_TRUE(main->getChildByName("btn" + s) && main->getChildByName("con" + s)) << k;
      auto state = main->getChild<rt::MovieClip>("s" + s);
      EXPECT_TRUE(state && state->totalFrames() >= 2) << k;
    }
  }
  // The voices say each course's number and the title its tile shows.
  std::ifstream voices(fs::path(TEST_SOURCE_DIR) / "art/voices/course_titles.tsv");
  std::map<unsigned, std::string> spoken;
  for (std::string line; std::getline(voices, line);) {
    const auto tab = line.find('\t');
    // Searching backwards from the tab finds the last slash of the path, even when the title holds
    // a slash itself. Lines without a tab or a slash are skipped.
    const auto slash = line.rfind('/', tab);
    if (tab == std::string::npos || slash == std::string::npos) continue;
    // stoul stops at the first character that is no digit, so a name such as 12.mp3 gives 12. A
    // repeated number overwrites the earlier title and leaves the map short of 101.
    spoken[static_cast<unsigned>(std::stoul(line.substr(slash + 1)))] = line.substr(tab + 1);
  }
  ASSERT_EQ(spoken.size(), 101u);
  for (unsigned n = 1; n <= 101; ++n) {
    const fs::path tile = kPackage / "site/android/sxlib/swf/freeCourses" / (std::to_string(n) + ".art");
    EXPECT_TRUE(fs::exists(tile.string() + ".sig")) << tile;
    auto main = mainOf(tile);
    ASSERT_TRUE(main) << tile;
    std::string texts;
    // Joins the text fields directly on the tile, in display order, with a full-width comma after
    // each. Fields A and B give "A，B，", which is why the spoken title gets one more comma before
    // the comparison.
    for (int c = 0; c < main->numChildren(); ++c)
      if (auto t = std::dynamic_pointer_cast<rt::TextField>(main->getChildAt(c))) texts += t->text() + "，";
    EXPECT_EQ(texts, spoken[n] + "，") << n;
    const fs::path mp3 = kPackage / "site/android/sxlib/mp3/title" / (std::to_string(n) + ".mp3");
    // Existence is tested first because file_size throws for a missing file.
    EXPECT_TRUE(fs::exists(mp3) && fs::file_size(mp3) > 0) << mp3;
  }
}

}  // namespace
