// The bundle file format stays as shipped: every record, written and read, against bytes an
// earlier build wrote (tests/art/data/every_record.art).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "every_record.hpp"
#include "rt/art/bundle_format.hpp"

namespace {

rt::art::Bytes golden() {
  std::ifstream in(std::string(TEST_SOURCE_DIR) + "/tests/art/data/every_record.art", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BundleFormat, EveryRecordWritesAndReadsTheShippedBytes) {
  const auto shipped = golden();
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(rt::art::encodeBundle(art_test::everyRecord(), false), shipped);

  auto read = rt::art::decodeBundle(shipped);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(rt::art::encodeBundle(read.data, false), shipped);
  EXPECT_EQ(rt::art::dumpBundle(read.data), rt::art::dumpBundle(art_test::everyRecord()));
  // Held frames come back as frames of their own.
  EXPECT_EQ(read.data.symbols[4].timeline.frames.size(), 5u);
}

}  // namespace
