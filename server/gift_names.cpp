// The gift of every course, as the gift album names it: each course finished earns its own, and
// each says how it is earned. Both come from the gift table the gifts' pictures are drawn from.
#include "gift_names.hpp"

namespace svc {

namespace {
struct Gift {
  const char* name;
  const char* condition;
};
const Gift kGifts[kGiftCount] = {
#include "gift_names.inc"
};
}  // namespace

std::string giftName(long long gift) { return gift >= 1 && gift <= kGiftCount ? kGifts[gift - 1].name : ""; }

std::string giftCondition(long long gift) {
  return gift >= 1 && gift <= kGiftCount ? kGifts[gift - 1].condition : "";
}

}  // namespace svc
