// Every file the authored courses' stages load, found where the stages look for it, under both
// module roots, readable and holding the instance names and labels their code looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "rt/art/bytes.hpp"
#include "rt/art/bundle.hpp"
#include "rt/display/movie_clip.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kPackage = fs::path(TEST_BINARY_DIR) / "package";
// The local module root and the remote one the course flow uses.
const std::vector<fs::path> kModuleRoots = {kPackage / "sxmodule", kPackage / "site/android/sxmodule"};
const fs::path kLibrary = kPackage / "site/android/sxlib";

rt::art::BundlePtr load(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  const rt::art::Bytes bytes(std::istreambuf_iterator<char>(in), {});
  auto loaded = rt::art::Bundle::load(bytes);
  return loaded.bundle;
}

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

std::string course(unsigned n) { return "courses/course" + std::to_string(n); }

// What a stage's code looks up in its art: names on the first frame, and clips with their frames.
struct Expect {
  std::vector<std::string> names;
  std::map<std::string, int> minFrames;
};

void expectArt(const fs::path& file, const Expect& want) {
  SCOPED_TRACE(file.string());
  auto bundle = load(file);
  ASSERT_TRUE(bundle) << "missing or unreadable";
  auto main = bundle->createMain();
  ASSERT_TRUE(main);
  for (const auto& name : want.names) EXPECT_TRUE(named(main, name)) << name;
  for (const auto& [name, frames] : want.minFrames) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(named(main, name));
    ASSERT_TRUE(clip) << name;
    EXPECT_GE(clip->totalFrames(), frames) << name;
  }
}

const Expect kAnimation{{"animation_mc", "stop_mc", "next_btn"}, {{"animation_mc", 2}, {"stop_mc", 2}}};
const Expect kTeaching{{"stop_mc", "next_btn"}, {{"stop_mc", 2}}};
const char* const kEffectLabels[] = {"normal", "right", "rightOver", "wrong", "wrongOver"};

}  // namespace

TEST(CourseFiles, EveryCourseHasItsAnimationsTeachingAndParagraphs) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  for (unsigned n = 1; n <= 45; ++n) {
    for (const auto& root : kModuleRoots) {
      expectArt(root / course(n) / "animationA.art", kAnimation);
      expectArt(root / course(n) / "animationB.art", kAnimation);
      expectArt(root / course(n) / "teaching.art", kTeaching);
    }
    // The paragraph file: each frame's `mc` stands on frame 1 and plays from frame 2.
    auto paragraphs = load(kLibrary / "swf" / course(n) / "d.art");
    ASSERT_TRUE(paragraphs) << n;
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(paragraphs->createMain());
    ASSERT_TRUE(clip && clip->totalFrames() >= 1) << n;
    for (int f = 1; f <= clip->totalFrames(); ++f) {
      clip->gotoAndStop(f);
      auto mc = std::dynamic_pointer_cast<rt::MovieClip>(named(clip, "mc"));
      ASSERT_TRUE(mc) << "course " << n << " paragraph " << f;
      EXPECT_GE(mc->totalFrames(), 2) << "course " << n << " paragraph " << f;
    }
  }
}

TEST(CourseFiles, CountingPracticesHoldWhatTheirCodeLooksUp) {
  if (!fs::exists(kPackage / "sxmodule")) GTEST_SKIP() << "the package has not been built";
  auto numbered = [](const std::string& prefix, int first, int last) {
    std::vector<std::string> out;
    for (int k = first; k <= last; ++k) out.push_back(prefix + std::to_string(k));
    return out;
  };
  auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out{"tip_txt", "exit_btn"};
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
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
  for (unsigned n : {1u, 2u})
    for (int k = 1; k <= 3; ++k)
      sounds.push_back(kLibrary / "mp3" / course(n) / ("tip" + std::to_string(k) + ".mp3"));
  for (int n = 1; n <= 10; ++n) sounds.push_back(kLibrary / "mp3" / (std::to_string(n) + ".mp3"));
  for (int k = 0; k < 4; ++k) {
    sounds.push_back(kLibrary / "mp3" / ("right" + std::to_string(k) + ".mp3"));
    sounds.push_back(kLibrary / "mp3" / ("wrong" + std::to_string(k) + ".mp3"));
  }
  for (const auto& s : sounds) EXPECT_GT(fs::exists(s) ? fs::file_size(s) : 0, 100u) << s;
}
