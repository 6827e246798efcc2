// The exam paper reader over any text: a paper or a refusal with its reason, never a crash; a
// paper read lists its instance names and is checked against an empty copy.
#include <cstddef>
#include <cstdint>
#include <string>

#include "com/module/durudo/examModule/ExamPaper.hpp"
#include "rt/display/movie_clip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  auto paper = ExamPaper::parse(std::string(reinterpret_cast<const char*>(data), size), &why);
  if (paper) {
    (void)paper->instanceNames();
    auto empty = rt::make<rt::MovieClip>();
    (void)paper->missingIn(*empty);
  }
  return 0;
}
