/*
 * Checks that callbacks wrapped by a guard go silent once it is revoked or destroyed, while one
 * wrapped after a revoke works until the guard ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "rt/core/guard.hpp"

namespace {

TEST(Guard, RevokeAndTheGuardsEndDisconnectWhatWasHandedOutButNotWhatComesAfter) {
  int calls = 0;
  // Declared outside the inner block so that they outlive the guard and can still be called after
  // its end.
  std::function<void()> early, late, orphan;
  std::function<void(int)> withArgument;
  {
    rt::Guard guard;
    early = guard.wrap([&] { ++calls; });
    withArgument = guard.wrap([&](int n) { calls += n; });
    early();
    withArgument(10);
    EXPECT_EQ(calls, 11);

    const auto watch = guard.watch();
    guard.revoke();
    EXPECT_TRUE(watch.expired());
    early();
    withArgument(10);
    EXPECT_EQ(calls, 11) << "a revoked callback ran";

    late = guard.wrap([&] { ++calls; });
    late();
    EXPECT_EQ(calls, 12) << "a callback wrapped after the revoke is live";
    orphan = guard.wrap([&] { ++calls; });
  }
  late();
  orphan();
  EXPECT_EQ(calls, 12) << "a callback ran after its guard was gone";
}

}  // namespace
