#pragma once
#include <gtest/gtest.h>

#include <string>

#include "rt/art/source_compiler.hpp"

namespace art_test {

inline rt::art::CompileOptions options() {
  rt::art::CompileOptions o;
  o.libDir = std::string(TEST_SOURCE_DIR) + "/art/lib";
  o.rootDir = std::string(TEST_SOURCE_DIR) + "/art";
  return o;
}

inline rt::art::CompileResult compile(const std::string& xml) {
  return rt::art::compileSourceText(xml, "test.xml", options());
}

inline rt::art::BundleData compiled(const std::string& xml) {
  auto r = compile(xml);
  EXPECT_TRUE(r.ok) << r.error;
  return r.data;
}

}  // namespace art_test
