/*
 * Compiles XML strings for the art tests, with library and root folders taken from the source
 * tree.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "artsrc/source_compiler.hpp"

namespace art_test {

inline artsrc::CompileOptions options() {
  artsrc::CompileOptions o;
  o.libDir = std::string(TEST_SOURCE_DIR) + "/art/lib";
  o.rootDir = std::string(TEST_SOURCE_DIR) + "/art";
  return o;
}

// The name "test.xml" is what error messages carry as their file.
inline artsrc::CompileResult compile(const std::string& xml) {
  return artsrc::compileSourceText(xml, "test.xml", options());
}

// A failed compile is recorded, but the test goes on with whatever data came back.
inline rt::art::BundleData compiled(const std::string& xml) {
  auto r = compile(xml);
  EXPECT_TRUE(r.ok) << r.error;
  return r.data;
}

}  // namespace art_test
