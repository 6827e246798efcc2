// htmlText comes from art and from replies: the subset parser must take any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rt/text/html_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  auto runs = rt::parseHtmlText(html, rt::TextFormat{});
  rt::plainText(runs);
  return 0;
}
