// The unscrambling item: the scrambled form, plain files, broken files, and remote bundles that
// must carry a valid signature.
#include <zlib.h>

#include "com/core/ResourceLoader.hpp"
#include "learning_service.hpp"
#include "loading/DecryptItem.hpp"
#include "maths_fixture.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Compresses into a buffer of compressBound's worst-case size, then trims it to the length
// compress2 writes back into size. Without the trim, unused zero bytes would follow the stream.
Bytes zlibOf(const Bytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6);
  out.resize(size);
  return out;
}

// Puts the 8-byte mark in front of a stream without masking anything, so a test controls the
// masked bytes itself. The string is built from iterators, which keeps zero bytes in the stream.
Bytes withMagic(const Bytes& stream) {
  const std::string text = "PackData" + std::string(stream.begin(), stream.end());
  return Bytes(text.begin(), text.end());
}

TEST(UnscrambleTest, MagicFilesAreInflatedAndUnmaskedOthersPassUnchanged) {
  const std::uint8_t m = rt::art::kMask;
  struct Case {
    const char* name;
    Bytes file;
    bool ok;
    Bytes expected;
  };
  const Bytes plain = {0x10, 0x20, 0x30, 0x40, 0x50};
  // In the first case only the middle byte is masked: 0x11, 0x22 ^ m, 0x33 must come back as 0x11,
  // 0x22, 0x33. "Pack" is too short to hold the mark and passes as it is, whereas the corrupt
  // stream does carry the mark and so must fail instead of passing unchanged.
  const Case cases[] = {
      {"offset 0 kept, offset 1 masked", withMagic(zlibOf({0x11, static_cast<std::uint8_t>(0x22 ^ m), 0x33})), true,
       {0x11, 0x22, 0x33}},
      {"no magic", {'N', 'o', 't', 'P', 'a', 'c', 'k', '!', 1, 2}, true, {'N', 'o', 't', 'P', 'a', 'c', 'k', '!', 1, 2}},
      {"shorter than 8 bytes", {'P', 'a', 'c', 'k'}, true, {'P', 'a', 'c', 'k'}},
      {"corrupt stream", withMagic({0x78, 0x9c, 0xde, 0xad, 0xbe, 0xef}), false, {}},
      {"round trip through the writer", rt::art::scramble(plain), true, plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = DecryptItem::unscramble(c.file);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (c.ok) {
      EXPECT_EQ(r.data, c.expected);
    }
  }
}

// 5000 zero bytes compress to far fewer than 1000, so it is the inflated size and not the file
// size that breaks the cap.
TEST(UnscrambleTest, InflatedSizeOverTheCapFails) {
  const auto cap = DecryptItem::maxInflated();
  DecryptItem::setMaxInflated(1000);
  auto r = DecryptItem::unscramble(withMagic(zlibOf(Bytes(5000, 0))));
  // The cap is static and shared with the other tests, so the saved value goes back before
  // anything is checked.
  DecryptItem::setMaxInflated(cap);
  EXPECT_FALSE(r.ok);
}

class DecryptLoadTest : public mbase::MathsTest {
 protected:
  void SetUp() override {
    MathsTest::SetUp();
    loader = std::make_unique<ResourceLoader>([this] { ++callbacks; });
  }
  // Releases the loader before the base fixture is torn down, the reverse of SetUp.
  void TearDown() override {
    loader.reset();
    MathsTest::TearDown();
  }
  // Loads one address as the screen art; the clip, or null when the item failed.
  std::shared_ptr<rt::MovieClip> load(const std::string& url) {
    // Each load uses the same id, Mark::UI_ID, so the queue is emptied first and the clip returned
    // belongs to this address.
    loader->removeAll();
    const int before = callbacks;
    loader->add(url, ResourceLoader::options(Mark::UI_ID));
    loader->start();
    // A failed item never runs the callback, so the wait also ends on batchFailed(); otherwise
    // each broken bundle would run into the timeout.
    EXPECT_TRUE(pumpUntil([&] { return callbacks > before || loader->batchFailed(); }));
    return loader->batchFailed() ? nullptr : loader->getMovieClip(Mark::UI_ID);
  }
  std::unique_ptr<ResourceLoader> loader;
  int callbacks = 0;
};

// One symbol placed once, under the name "probe". Tests can thus check two things apart: that the
// clip was built, and that Lib_Probe was registered in the class space.
const char* const kArt =
    "<bundle fps=\"24\"><symbol name=\"Lib_Probe\"><rect x=\"0\" y=\"0\" w=\"9\" h=\"9\" fill=\"red\"/></symbol>"
    "<main><place symbol=\"Lib_Probe\" name=\"probe\"/><stop/></main></bundle>";

TEST_F(DecryptLoadTest, PackageBundlesLoadScrambledPlainAndInCapitals) {
  const Bytes plain = mbase::bundleBytes(kArt);
  struct Case {
    const char* path;
    Bytes file;
  };
  const Case cases[] = {{"t/plain.art", plain}, {"t/scrambled.art", rt::art::scramble(plain)},
                        {"t/capital.ART", rt::art::scramble(plain)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Without clearing, Lib_Probe from an earlier pass would still be found and the last check
    // would prove nothing about this file.
    rt::ClassSpace::application().clear();
    auto clip = load(addArt(c.path, c.file));
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->getChildByName("probe"), nullptr);
    EXPECT_NE(rt::ClassSpace::application().find("Lib_Probe"), nullptr);
  }
}

// With "?v=3" the address no longer ends in the extension, so the unscrambling step is skipped.
// The file is therefore written plain, yet its symbols still have to reach the application's class
// space.
TEST_F(DecryptLoadTest, QueryAfterTheExtensionLoadsAsAnOrdinaryBundleInTheClassSpace) {
  auto address = addArt("t/query.art", mbase::bundleBytes(kArt));
  auto clip = load(address + "?v=3");
  ASSERT_NE(clip, nullptr);
  EXPECT_NE(rt::ClassSpace::application().find("Lib_Probe"), nullptr);
}

TEST_F(DecryptLoadTest, BrokenBundlesAreFailedItems) {
  struct Case {
    const char* path;
    Bytes file;
  };
  // The first file carries the mark and fails while inflating. The other two lack it, pass through
  // unscrambling unchanged and fail later because they are no bundles.
  const Case cases[] = {{"t/corrupt.art", withMagic({0x78, 0x9c, 1, 2, 3, 4})},
                        {"t/short.art", {'P', 'a', 'c', 'k'}},
                        {"t/notart.art", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(load(addArt(c.path, c.file)), nullptr);
    EXPECT_EQ(loader->progressClip()->getChild<rt::TextField>("tip")->text(), "获取资源失败！");
  }
}

// Serves four variants of a bundle from a scratch folder: signed, without a signature, altered
// after signing, and a different bundle beside a signature made for another. Only the first may
// load.
TEST_F(DecryptLoadTest, RemoteBundleNeedsItsValidSignature) {
  mbase::ReplyServer server;
  const auto site = package_ / "scratch-site";
  const auto built = mbase::builtPackage() / "site/android/sxmodule";
  fs::create_directories(site);
  fs::copy_file(built / "keyboard.art", site / "good.art");
  fs::copy_file(built / "keyboard.art.sig", site / "good.art.sig");
  fs::copy_file(built / "keyboard.art", site / "nosig.art");
  std::ifstream in(built / "keyboard.art", std::ios::binary);
  Bytes tampered((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Flips one bit in the middle and keeps the length, so the smallest change must already void the
  // signature.
  tampered[tampered.size() / 2] ^= 0x01;
  mbase::writeFile(site / "tampered.art", tampered);
  fs::copy_file(built / "keyboard.art.sig", site / "tampered.art.sig");
  // This bundle is readable in itself, as the package tests load the same art, so its failure here
  // comes down to the signature that does not belong to it.
  mbase::writeFile(site / "wrongsig.art", mbase::bundleBytes(kArt));
  fs::copy_file(built / "keyboard.art.sig", site / "wrongsig.art.sig");
  server.serveSite(site);

  auto good = load(server.url("/site/good.art"));
  ASSERT_NE(good, nullptr);
  EXPECT_NE(good->getChildByName("one_jpbtn"), nullptr);
  for (const char* bad : {"/site/nosig.art", "/site/tampered.art", "/site/wrongsig.art"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(load(server.url(bad)), nullptr);
  }
}

// Runs the real service over the built site folder instead of the small reply server. The art goes
// through the same load(), so every address listed must also pass the signature check.
TEST_F(DecryptLoadTest, LearningServiceServesTheSignedRemoteModuleRoot) {
  svc::ServiceOptions o;
  o.dbPath = (package_ / "service.db").string();
  o.siteDir = (mbase::builtPackage() / "site").string();
  o.hashCost = svc::HashCost::Minimal;
  svc::LearningService service(o);
  service.start();
  const std::string webModule = service.baseUrl() + "/site/android/sxmodule";
  for (const char* art : {"/keyboard.art", "/others_ui/error.art", "/progress.art"}) {
    SCOPED_TRACE(art);
    EXPECT_NE(load(webModule + art), nullptr);
  }
}

}  // namespace
