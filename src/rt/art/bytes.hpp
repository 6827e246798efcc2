#pragma once
#include <cstdint>
#include <vector>

namespace rt::art {
using Bytes = std::vector<std::uint8_t>;
}  // namespace rt::art
