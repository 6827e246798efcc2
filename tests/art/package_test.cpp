// The bundles the build wrote into the package: every one loads, every remote one is signed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rt/art/bundle.hpp"
#include "rt/art/signature.hpp"

using namespace rt::art;
namespace fs = std::filesystem;

namespace {

// Reads raw bytes without skipping whitespace. A file that can't be opened gives empty bytes, so a
// missing signature reaches `verify` as an empty one and fails there.
Bytes readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PackageBundles, AllLoadAndRemoteOnesCarryGoodSignatures) {
  const fs::path package = fs::path(TEST_BINARY_DIR) / "package";
  if (!fs::exists(package / "boot")) GTEST_SKIP() << "the package has not been built";
  const auto key = readPublicKey(package / kPublicKeyPackagePath);
  // Has to stop the test here, because the loop below dereferences `key`.
  ASSERT_TRUE(key) << "public key in the package";
  int bundles = 0;
  for (auto& e : fs::recursive_directory_iterator(package)) {
    if (!e.is_regular_file() || !hasBundleExtension(e.path().string())) continue;
    ++bundles;
    const Bytes bytes = readFile(e.path());
    auto b = Bundle::load(bytes);
    EXPECT_TRUE(b) << e.path() << ": " << b.error;
    if (b) {
      EXPECT_TRUE(b.bundle->createMain());
    }
    // The generic form uses forward slashes on every platform, which the "site/" prefix test below
    // relies on.
    const auto rel = fs::relative(e.path(), package).generic_string();
    if (rel.rfind("site/", 0) == 0) {
      EXPECT_TRUE(verify(bytes, readFile(e.path().string() + kSignatureSuffix), *key)) << rel;
    }
  }
  // Without this, a package holding no bundles would pass with nothing checked.
  EXPECT_GT(bundles, 0);
}

TEST(PackageBundles, ExtensionInAnyCase) {
  EXPECT_TRUE(hasBundleExtension("/appapk/boot/login.art"));
  EXPECT_TRUE(hasBundleExtension("LOGIN.ART"));
  // The extension has to end the string, so a query after it doesn't count; the cases below also
  // show that the dot is required.
  EXPECT_FALSE(hasBundleExtension("login.art?v=1"));
  EXPECT_FALSE(hasBundleExtension("login.part2"));
  EXPECT_FALSE(hasBundleExtension("art"));
  EXPECT_FALSE(hasBundleExtension("loginart"));
}
