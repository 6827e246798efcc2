/*
 * Checks signing and key files with key pairs made afresh in each test. A signature must hold for
 * exactly the signed bytes and the matching public key, and key files must read back as written.
 */
#include "rt/art/signature.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace rt::art;

TEST(Signature, VerifiesOnlyTheSignedBytesWithTheRightKey) {
  const auto keys = makeKeyPair();
  const auto other = makeKeyPair();
  const std::vector<std::uint8_t> data = {'P', 'a', 'c', 'k', 'D', 'a', 't', 'a', 1, 2, 3};
  const auto sig = sign(data, keys.secretKey);
  EXPECT_TRUE(verify(data, sig, keys.publicKey));

  auto changed = data;
  // Flips a single bit, the smallest change there is; the signature below is altered in the same
  // way.
  changed.back() ^= 1;
  auto badSig = sig;
  badSig[10] ^= 0x40;
  EXPECT_FALSE(verify(changed, sig, keys.publicKey)) << "changed bundle";
  EXPECT_FALSE(verify(data, badSig, keys.publicKey)) << "changed signature";
  EXPECT_FALSE(verify(data, sig, other.publicKey)) << "another key";
  EXPECT_FALSE(verify(data, {}, keys.publicKey)) << "missing signature";
  EXPECT_FALSE(verify(data, std::span(sig).first(63), keys.publicKey)) << "short signature";
  EXPECT_EQ(publicKeyOf(keys.secretKey), keys.publicKey);
}

TEST(Signature, KeyFilesRoundTripAndWrongSizesAreRefused) {
  const auto dir = std::filesystem::path(TEST_BINARY_DIR) / "art_test_keys";
  // Clears what an earlier run may have left. The directory is then absent, so `writeKeyFile` has
  // to create it.
  std::filesystem::remove_all(dir);
  const auto keys = makeKeyPair();
  ASSERT_TRUE(writeKeyFile(dir / "k.key", keys.secretKey));
  ASSERT_TRUE(writeKeyFile(dir / "k.pub", keys.publicKey));
  EXPECT_EQ(readSecretKey(dir / "k.key"), keys.secretKey);
  EXPECT_EQ(readPublicKey(dir / "k.pub"), keys.publicKey);
  // The file exists and is a good key of the other kind, so this refusal must come from its size.
  EXPECT_FALSE(readPublicKey(dir / "k.key")) << "a secret key is not a public key";
  EXPECT_FALSE(readSecretKey(dir / "missing.key"));
  std::filesystem::remove_all(dir);
}
