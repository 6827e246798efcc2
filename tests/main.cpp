// Every test executable's main: the application's names go to the platform layer first, as in the
// application's own main, then the tests run.
#include <gtest/gtest.h>

#include "com/data/AppPlatform.hpp"

int main(int argc, char** argv) {
  AppPlatform::install();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
