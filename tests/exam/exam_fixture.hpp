#pragma once
// The exams' test world: the client world of the tests' support, with a logged-in account and a
// stand-in for the map clip the exam screens open over.
#include "screen_wiring.hpp"
#include "support/client_world.hpp"

namespace examtest {

namespace fs = std::filesystem;

class ExamTest : public testsupport::ClientWorldTest {
 protected:
  ExamTest() : ClientWorldTest("exam-test", "map") {}

  void SetUp() override {
    wireScreens();
    ClientWorldTest::SetUp();
    login("child");
  }

  std::shared_ptr<rt::MovieClip>& map_ = holder_;
};

}  // namespace examtest
