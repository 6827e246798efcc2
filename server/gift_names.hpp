#pragma once
// The gift each finished course earns: its name and how it is earned, for getGiftInfo.
#include <string>

namespace svc {

inline constexpr long long kGiftCount = 101;

// Empty outside 1..kGiftCount.
std::string giftName(long long gift);
std::string giftCondition(long long gift);

}  // namespace svc
