// The image loader and its spinners on the virtual clock, with pictures in a package folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "loading/AsynLoader.hpp"
#include "rt/core/loop.hpp"
#include "rt/media/image_codec.hpp"

namespace {

namespace fs = std::filesystem;

// The folder name carries the process id, so test processes running side by side do not share
// pictures. The tests hand this folder to the loader's queue, which finds "/appapk/pics/a.png" as
// pics/a.png in it.
struct LoadingTest : ::testing::Test {
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hub-loading-" + std::to_string(::getpid()));
    fs::create_directories(dir / "pics");
    for (const char* name : {"a", "b", "c"}) {
      const auto png = rt::encodePng(rt::PixelBuffer(20, 10, 0xFF336699));
      std::ofstream(dir / "pics" / (std::string(name) + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
  }
  void TearDown() override { fs::remove_all(dir); }

  std::shared_ptr<rt::Sprite> placeholder(double w, double h) {
    auto s = rt::make<rt::Sprite>();
    s->graphics().beginFill(0xCCCCCC);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
  }
  AsynLoader::Props into(const std::shared_ptr<rt::Sprite>& box, bool autoScale = true) {
    AsynLoader::Props p;
    p.UI = box;
    p.AutoScale = autoScale;
    return p;
  }
  // The deadline is in real time, so a picture that does not arrive ends the wait after five
  // seconds whatever the virtual clock shows. The caller checks pendingCount() itself; the twenty
  // ticks run what may still follow the last picture.
  void settle(AsynLoader& loader) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (loader.pendingCount() > 0 && std::chrono::steady_clock::now() < end) {
      loop.tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (int k = 0; k < 20; ++k) loop.tick();
  }

  // The spinner box at a child index, or a fresh empty one (so a failed lookup fails the checks).
  static std::shared_ptr<Loadeffect> boxAt(const std::shared_ptr<rt::Sprite>& box, int index) {
    // For an empty box a caller's numChildren() - 1 is -1, which the range check turns into the
    // empty Loadeffect.
    auto found = index >= 0 && index < box->numChildren() ? std::dynamic_pointer_cast<Loadeffect>(box->getChildAt(index)) : nullptr;
    return found ? found : std::make_shared<Loadeffect>();
  }
  static bool hasPicture(const std::shared_ptr<rt::Sprite>& box, int index) { return boxAt(box, index)->picture() != nullptr; }

  fs::path dir;
  rt::Loop loop{rt::Loop::ClockKind::Virtual};
};

TEST_F(LoadingTest, SpinnerLightMovesOnByOneBarEveryTick) {
  Loadeffect1 spinner;
  spinner.Start();
  ASSERT_EQ(spinner.bars().size(), 12u);
  // Twelve bars stand 30 degrees apart, so bar 3 is at 90.
  EXPECT_DOUBLE_EQ(spinner.bars()[3]->rotation(), 90);
  auto alphas = [&] {
    std::vector<double> a;
    for (const auto& bar : spinner.bars()) a.push_back(bar->alpha());
    return a;
  };
  std::vector<std::vector<double>> seen;
  // Two cycles of 13 states are recorded for the comparison below. In the first 12 ticks bar tick
  // - 1 is the dimmest, so tick 4 dims bar 3 to 1/12; the thirteenth state is left out of that
  // check.
  for (int tick = 1; tick <= 26; ++tick) {
    loop.advance(50);
    seen.push_back(alphas());
    if (tick > 12) continue;
    int dimmest = 0;
    for (int k = 1; k < 12; ++k)
      if (seen.back()[k] < seen.back()[dimmest]) dimmest = k;
    EXPECT_EQ(dimmest, tick - 1) << "tick " << tick;
    EXPECT_NEAR(seen.back()[dimmest], 1.0 / 12, 1e-9);
  }
  for (int t = 0; t < 13; ++t) EXPECT_EQ(seen[t], seen[t + 13]) << "13 values make one cycle";
  spinner.Stop();
  // The 500 ms below are ten steps, not a whole cycle of 13, so a spinner still turning would not
  // be back at the same state.
  const double kept = spinner.bars()[5]->alpha();
  loop.advance(500);
  EXPECT_DOUBLE_EQ(spinner.bars()[5]->alpha(), kept);
}

TEST_F(LoadingTest, FetchesTwoAtATimeOncePerAddressAndFillsEveryBox) {
  AsynLoader loader(0xFEBDA3);
  loader.queue()->setPackageDir(dir);
  auto a1 = placeholder(100, 100), a2 = placeholder(100, 100), b = placeholder(84, 120), c = placeholder(42, 42);
  loader.Add("/appapk/pics/a.png", into(a1));
  loader.Add("/appapk/pics/a.png", into(a2));
  loader.Add("/appapk/pics/b.png", into(b));
  loader.Add("/appapk/pics/c.png", into(c, false));
  loader.Add("", into(c));  // nothing, no spinner
  // Two boxes share one address, so three addresses are queued for four waiting boxes; the empty
  // address counts in neither.
  EXPECT_EQ(loader.queue()->size(), 3u);
  EXPECT_EQ(loader.pendingCount(), 4u);
  // An unscaled spinner is 42 wide. Box b is 84 by 120, and its smaller side gives 84 / 42 = 2.
  EXPECT_DOUBLE_EQ(boxAt(a1, 0)->scaleX(), 100.0 / 42);
  EXPECT_DOUBLE_EQ(boxAt(b, 0)->scaleX(), 2);  // the smaller side
  EXPECT_EQ(c->numChildren(), 1);
  loader.start();
  // The third address has to wait for one of the two connections.
  EXPECT_EQ(loader.queue()->connections(), 2);
  settle(loader);
  EXPECT_EQ(loader.pendingCount(), 0u);
  for (const auto& box : {a1, a2, b, c}) {
    auto filled = boxAt(box, box->numChildren() - 1);
    EXPECT_TRUE(filled->picture());
    EXPECT_TRUE(box->graphics().empty());  // the empty frame is cleared
    EXPECT_EQ(filled->spinner()->parent(), nullptr);
  }
  EXPECT_NEAR(boxAt(a1, 0)->width(), 100, 1e-6);
  EXPECT_NEAR(boxAt(c, 0)->width(), 42, 1e-6);  // AutoScale off

  // A box for an address already loaded is served at once.
  auto late = placeholder(50, 50);
  loader.Add("/appapk/pics/a.png", into(late));
  EXPECT_EQ(loader.pendingCount(), 0u);
  EXPECT_TRUE(hasPicture(late, 0));
}

TEST_F(LoadingTest, FailedPictureKeepsItsSpinnerUntilInitAndClearEndsTheLoader) {
  AsynLoader loader;
  loader.queue()->setPackageDir(dir);
  auto box = placeholder(60, 60);
  loader.Add("/appapk/pics/missing.png", into(box));
  loader.start();
  // settle() would sit out its five seconds here, as the count does not fall to zero.
  for (int k = 0; k < 50; ++k) loop.tick();
  EXPECT_EQ(loader.pendingCount(), 1u);
  EXPECT_TRUE(boxAt(box, 0)->spinner()->turning());
  // Init() takes off the waiting spinner and leaves the loader usable. Clear() further down drops
  // the queue, and an Add() after it leaves nothing pending.
  loader.Init();
  EXPECT_EQ(box->numChildren(), 0);
  EXPECT_EQ(loader.pendingCount(), 0u);

  loader.Add("/appapk/pics/b.png", into(box));  // usable again
  loader.start();
  settle(loader);
  EXPECT_TRUE(hasPicture(box, 0));
  loader.Clear();
  EXPECT_EQ(box->numChildren(), 1);  // a served picture stays
  loader.Add("/appapk/pics/c.png", into(box));
  EXPECT_EQ(loader.pendingCount(), 0u);
  EXPECT_EQ(loader.queue(), nullptr);
}

TEST_F(LoadingTest, AddLocalFitsAnObjectIntoItsBox) {
  struct Case {
    double w, h, scale, endW, endH, x, y;
  } cases[] = {
      {200, 100, 0.9, 90, 45, 4.5, 5},  // wide: x from the scaled width, y from the whole height
      {200, 100, 1, 100, 50, 0, 0},     // scale 1: the box's width, position unchanged
      {50, 200, 1, 25, 100, 0, 0},      // tall: the box's height
  };
  for (const Case& c : cases) {
    AsynLoader loader;
    auto box = placeholder(100, 100);
    auto obj = placeholder(c.w, c.h);
    // The object keeps its proportions and its longer side becomes scale times the box: 200 by 100
    // at 0.9 ends as 90 by 45. Half of the tenth left over, 0.05, times 90 gives x 4.5, and times
    // the box's height of 100 gives y 5.
    loader.AddLocal(box, obj, c.scale);
    EXPECT_NEAR(obj->width(), c.endW, 1e-9);
    EXPECT_NEAR(obj->height(), c.endH, 1e-9);
    EXPECT_NEAR(obj->x(), c.x, 1e-9);
    EXPECT_NEAR(obj->y(), c.y, 1e-9);
    EXPECT_EQ(obj->parent(), box.get());
    loader.Init();
    EXPECT_EQ(obj->parent(), nullptr);
  }
}

}  // namespace
