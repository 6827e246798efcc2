/*
 * Checks how a command line becomes an invocation: the first address in it gives the reason
 * "openUrl" with that address as the single argument, anything else gives "standard" with none.
 */
#include "rt/host/invocation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

rt::Invocation parse(const std::vector<const char*>& args) {
  // The vector is filled with the program's name and one longer than the arguments. Copying from
  // index 1 on leaves the name at index 0, also when there are no arguments.
  std::vector<const char*> argv(args.size() + 1, "durudo");
  std::copy(args.begin(), args.end(), argv.begin() + 1);
  return rt::Invocation::fromCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(Invocation, AnAddressOnTheCommandLineIsAnOpenUrlInvocation) {
  const char* address = "durudo://login?u=kid&p=pw";
  // The word after --settings is passed over as its value, and a second address is ignored.
  for (const auto& args : std::vector<std::vector<const char*>>{
           {address},
           {"--invoke", address},
           {"--invoke=durudo://login?u=kid&p=pw"},
           {"--settings", "/tmp/s.conf", address},
           {"--fullscreen", address, "durudo://other"},
       }) {
    const auto inv = parse(args);
    EXPECT_EQ(inv.reason, "openUrl");
    ASSERT_EQ(inv.arguments.size(), 1u);
    EXPECT_EQ(inv.arguments[0], address);
  }
}

TEST(Invocation, WithoutAnAddressTheReasonIsStandard) {
  // Near misses: an address used as the settings path, a flag with nothing after it, and schemes
  // that are empty or begin with a digit.
  for (const auto& args : std::vector<std::vector<const char*>>{
           {},
           {"--settings", "durudo://taken-as-the-settings-path"},
           {"plain-word", "/some/path"},
           {"--invoke"},
           {"://no-scheme", "1abc:digits-first"},
       }) {
    const auto inv = parse(args);
    EXPECT_EQ(inv.reason, "standard");
    EXPECT_TRUE(inv.arguments.empty());
  }
  EXPECT_EQ(rt::Invocation::fromCommandLine(0, nullptr).reason, "standard");
  const char* withNull[] = {"durudo", nullptr};
  EXPECT_EQ(rt::Invocation::fromCommandLine(2, withNull).reason, "standard");
}

}  // namespace
