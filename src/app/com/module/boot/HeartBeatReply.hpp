#pragma once
// The fields the hub reads from a heartbeat reply that passed the reply check: the count of new
// messages and the single-login code the service holds for this account now.
#include <optional>
#include <string>

#include "com/data/DataResult.hpp"

struct HeartBeatReply {
  int msgCount = 0;       // 0 when missing or not a number
  std::string loginCode;  // "" when missing

  // None for a reply that failed the check (it carries no code to compare).
  static std::optional<HeartBeatReply> read(const DataResult& checked);
};
