#pragma once
// Reply check of the start-up screens: a reply passes when its root holds a Success whose
// leading integer is not 0; otherwise the result carries the reason in msg. Never throws.
#include <optional>
#include <string_view>

#include "com/data/DataResult.hpp"

inline constexpr const char* kReplyNotXml = "通讯数据错误!";
inline constexpr const char* kReplyEmpty = "通讯数据错误!!";
inline constexpr const char* kReplyNoMsg = "服务器端数据错误,请联系客服!";

DataResult CheckXml(std::string_view reply);
// A missing reply (its load failed) counts as one that does not parse: CheckXml(std::nullopt).
DataResult CheckXml(std::nullopt_t);

// The leading-integer reading of a Success text: blanks skipped, an optional sign, digits;
// true when those digits are not all zero.
bool leadingIntegerIsNonZero(std::string_view text);

// Reply check of the maths screens' loader: a reply stops its batch only when its root's Success
// reads exactly "0"; a missing Success, "00" or an empty text passes. Never throws.
bool replyStopsBatch(const pugi::xml_document& reply);
