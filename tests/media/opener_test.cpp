// Opening web addresses outside the application.
#include <gtest/gtest.h>

#include "rt/host/opener.hpp"

namespace {

// Checks which addresses are handed to the desktop and in what form, without opening anything in
// the address tests. The fixture puts a recorder in place of the function that starts programs,
// and openUrl's argument lists are then read from calls. The recorder captures the fixture, so
// TearDown has to take it out before the fixture is destroyed.
class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Opener::setSpawnFunction([this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return true;
    });
  }
  void TearDown() override { rt::Opener::setSpawnFunction({}); }
  std::vector<std::vector<std::string>> calls;
};

TEST_F(OpenerTest, HttpAddressesGoToTheDesktopOpenerAsOneArgument) {
  // The scheme matches in either case, and shell characters arrive unchanged inside a single
  // argument.
  for (const char* url : {"http://example.org", "HTTPS://example.org/a?b=1&c=2", "https://x.org/$(id);rm`x`|y"}) {
    calls.clear();
    EXPECT_TRUE(rt::Opener::openUrl(url)) << url;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
  }
}

TEST_F(OpenerTest, EverythingElseIsRefused) {
  // Covers other schemes, missing schemes and hosts, blanks and line breaks inside, and characters
  // before the scheme.
  for (const char* url : {"", "example.org", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org",
                          "market://details?id=x", "http://", "https:///path", "http://a b", "http://x\n-y",
                          "-http://x", " http://x"}) {
    EXPECT_FALSE(rt::Opener::openUrl(url)) << url;
  }
  EXPECT_TRUE(calls.empty());
}

TEST(OpenerSpawn, LaunchesWithoutAShell) {
  // Starts a real program, so "true" has to be on the search path.
  EXPECT_TRUE(rt::Opener::spawnDetached({"true"}));
  // A command line is not split or interpreted: it names a program that does not exist.
  EXPECT_FALSE(rt::Opener::spawnDetached({"true; echo shell"}));
  EXPECT_FALSE(rt::Opener::spawnDetached({}));
}

}  // namespace
