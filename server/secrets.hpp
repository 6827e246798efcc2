#pragma once
// Password hashes and random tokens (libsodium).
#include <string>
#include <string_view>

namespace svc {

enum class HashCost {
  Interactive,  // libsodium's interactive limits: what a real account store uses
  Minimal,      // the smallest limits: for tests and benchmarks only
};

// Hashes and checks running at once in the process; more wait their turn.
inline constexpr int kConcurrentHashes = 4;
// The most that ran at once so far (for tests).
int hashesAtOncePeak();

// Throws std::runtime_error when libsodium cannot start or hash (out of memory).
std::string hashPassword(std::string_view password, HashCost cost);
bool verifyPassword(const std::string& hash, std::string_view password);
// `bytes` random bytes as lowercase hex.
std::string randomHex(std::size_t bytes);
// A random text of `length` characters from an alphabet without look-alike characters.
std::string randomPassword(std::size_t length);
// A uniform random number below `bound`.
unsigned randomBelow(unsigned bound);

}  // namespace svc
