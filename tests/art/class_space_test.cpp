/*
 * Tests how symbols are found by name across several loaded bundles, and how long a bundle lives.
 * Test bundles share the symbol "Lib_Same" with different frame counts, so the count of a created
 * clip tells which bundle it came from. ClassSpace and BundleShare only refer to bundles; the
 * tests drop the owning pointers one at a time to show what keeps a bundle alive.
 */
#include "rt/art/class_space.hpp"

#include <gtest/gtest.h>

#include "art_test_util.hpp"
#include "rt/art/bundle_share.hpp"
#include "rt/display/display.hpp"

using namespace rt;
using namespace rt::art;

namespace {

// A bundle whose symbol "Lib_Same" is a clip with `frames` frames, plus one symbol of its own.
BundlePtr bundleWith(int frames, const std::string& own) {
  auto r = Bundle::fromData(art_test::compiled("<bundle><symbol name=\"Lib_Same\" frames=\"" + std::to_string(frames) +
                                               "\"/><symbol name=\"" + own + "\"/></bundle>"));
  EXPECT_TRUE(r) << r.error;
  return r.bundle;
}

// Gives -1 for a null pointer or an object that is no clip, so a failed lookup can't pass for a
// frame count.
int framesOf(const DisplayObjectPtr& obj) {
  auto clip = std::dynamic_pointer_cast<MovieClip>(obj);
  return clip ? clip->totalFrames() : -1;
}

}  // namespace

TEST(ClassSpace, NewestBundleFirstAndAGivenBundleFindsItsOwn) {
  ClassSpace space;
  auto a = bundleWith(2, "Lib_A");
  auto b = bundleWith(3, "Lib_B");
  space.add(a);
  space.add(b);
  EXPECT_EQ(framesOf(space.create("Lib_Same")), 3) << "most recently loaded first";
  EXPECT_EQ(framesOf(space.create("Lib_Same", a.get())), 2) << "the given bundle's own symbol";
  // The given bundle b is asked first but is no limit: Lib_A exists only in a.
  EXPECT_TRUE(space.create("Lib_A", b.get())) << "names of other loaded bundles are visible everywhere";
  EXPECT_FALSE(space.create("Lib_Unknown"));

  auto obj = a->createMain();
  EXPECT_EQ(Bundle::owning(obj.get()), a);
  // createFor() starts from the bundle that owns the object, so a's two frames win although b was
  // added later.
  EXPECT_EQ(framesOf(space.createFor("Lib_Same", obj.get())), 2);

  space.add(a);  // loading again makes it the newest
  EXPECT_EQ(framesOf(space.create("Lib_Same")), 2);
  // The pointer a still holds the bundle here, so Lib_A disappears below because of the removal,
  // not because the bundle died.
  EXPECT_TRUE(space.remove(a.get()));
  EXPECT_EQ(framesOf(space.create("Lib_Same")), 3);
  EXPECT_FALSE(space.create("Lib_A"));
}

TEST(ClassSpace, EachLookupMakesANewInstance) {
  auto a = bundleWith(2, "Lib_A");
  auto x = a->create("Lib_A"), y = a->create("Lib_A");
  ASSERT_TRUE(x && y);
  EXPECT_NE(x, y);
  // Both temporaries live until the end of the statement, so different addresses do mean two
  // objects.
  EXPECT_NE(a->createMain(), a->createMain());
}

// The space refers to bundles; what keeps one is its users: a holder, or anything made from it.
TEST(BundleLifetime, ABundleLivesWhileAnythingMadeFromItDoesAndTheSpaceOnlyRefersToIt) {
  ClassSpace space;
  auto a = bundleWith(2, "Lib_A");
  std::weak_ptr<const Bundle> weak = a;
  space.add(a);
  auto main = a->createMain();
  auto part = a->create("Lib_A");
  // From here only main and part hold the bundle; each is released in turn below.
  a.reset();
  ASSERT_FALSE(weak.expired()) << "what was made from it keeps it";
  EXPECT_EQ(space.size(), 1u);
  EXPECT_TRUE(space.createFor("Lib_Same", main.get()));
  main.reset();
  EXPECT_FALSE(weak.expired());
  part.reset();
  EXPECT_TRUE(weak.expired()) << "nobody uses it any more";
  EXPECT_EQ(space.size(), 0u);
  EXPECT_FALSE(space.create("Lib_A"));
}

TEST(BundleLifetime, TheSameFileFromTheSameAddressIsSharedWhileItLives) {
  BundleShare share;
  int loads = 0;
  // Counts its calls, which shows when the share really loads and when it hands out a live bundle.
  auto load = [&](std::span<const std::uint8_t> file) {
    ++loads;
    return Bundle::load(file);
  };
  auto bytesOf = [](const std::string& own) {
    return encodeBundle(art_test::compiled("<bundle><symbol name=\"" + own + "\"/></bundle>"));
  };
  const auto one = bytesOf("Lib_One"), two = bytesOf("Lib_Two");

  auto first = share.load("/a.art", one, load).bundle;
  auto again = share.load("/a.art", one, load).bundle;
  ASSERT_TRUE(first);
  EXPECT_EQ(again, first);
  EXPECT_EQ(loads, 1);
  // Nobody keeps this result, so it doesn't count as live further down.
  EXPECT_NE(share.load("/b.art", one, load).bundle, first) << "another address";
  auto changed = share.load("/a.art", two, load).bundle;
  EXPECT_NE(changed, first) << "a changed file";
  EXPECT_TRUE(changed->has("Lib_Two"));
  EXPECT_EQ(loads, 3);
  EXPECT_FALSE(share.load("/c.art", std::vector<std::uint8_t>{1, 2, 3}, load)) << "a broken file is no bundle";

  first.reset();
  again.reset();
  changed.reset();
  EXPECT_EQ(share.liveCount(), 0u);
  EXPECT_TRUE(share.load("/a.art", one, load));
  // The calls were: first, /b.art, the changed file, the broken file, and this one. The repeated
  // load of /a.art made none.
  EXPECT_EQ(loads, 5) << "once released, the file is read again";
}
