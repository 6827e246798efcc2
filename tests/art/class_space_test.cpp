#include "rt/art/class_space.hpp"

#include <gtest/gtest.h>

#include "art_test_util.hpp"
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
  EXPECT_TRUE(space.create("Lib_A", b.get())) << "names of other loaded bundles are visible everywhere";
  EXPECT_FALSE(space.create("Lib_Unknown"));

  auto obj = a->createMain();
  EXPECT_EQ(Bundle::owning(obj.get()), a);
  EXPECT_EQ(framesOf(space.createFor("Lib_Same", obj.get())), 2);

  space.add(a);  // loading again makes it the newest
  EXPECT_EQ(framesOf(space.create("Lib_Same")), 2);
  EXPECT_TRUE(space.remove(a.get()));
  EXPECT_EQ(framesOf(space.create("Lib_Same")), 3);
  EXPECT_FALSE(space.create("Lib_A"));
}

TEST(ClassSpace, EachLookupMakesANewInstance) {
  auto a = bundleWith(2, "Lib_A");
  auto x = a->create("Lib_A"), y = a->create("Lib_A");
  ASSERT_TRUE(x && y);
  EXPECT_NE(x, y);
  EXPECT_NE(a->createMain(), a->createMain());
}
