#pragma once
// Numbers as the scripting language of the art prints them: integers without a point, otherwise
// the shortest digits that read back as the same double (2.3 * 0.4 -> "0.92"), plain digits from
// 1e-6 up to below 1e21 and exponent form outside that, "NaN", "Infinity", "-Infinity".
#include <string>

namespace rt {

std::string numberText(double value);

}  // namespace rt
