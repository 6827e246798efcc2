/*
 * Hashes and checks passwords and draws random tokens with libsodium. The functions that use the
 * library start it through ensureSodium first. Password work then holds a HashSlot, which enters
 * and leaves one gate shared by the whole process, so no more than kConcurrentHashes run together.
 */
#include "secrets.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace svc {

namespace {

void ensureSodium() {
  // A function-local static is set up once even when threads race here. sodium_init gives 1 when
  // already started, so only a negative result is a failure.
  static const bool ok = sodium_init() >= 0;
  if (!ok) throw std::runtime_error("libsodium failed to start");
}

// Each hash at the interactive cost takes 64 MiB: a burst of logins waits here instead of
// taking the memory all at once.
class HashGate {
 public:
  HashGate() = default;
  void enter() {
    std::unique_lock lock(mu_);
    free_.wait(lock, [&] { return running_ < kConcurrentHashes; });
    ++running_;
    peak_ = std::max(peak_, running_);
  }
  void leave() {
    {
      std::lock_guard lock(mu_);
      --running_;
    }
    free_.notify_one();
  }
  int peak() {
    std::lock_guard lock(mu_);
    return peak_;
  }

 private:
  std::mutex mu_;
  std::condition_variable free_;
  int running_ = 0, peak_ = 0;
};

HashGate& gate() {
  static HashGate g;
  return g;
}

struct HashSlot {
  HashSlot() { gate().enter(); }
  ~HashSlot() { gate().leave(); }
  HashSlot(const HashSlot&) = delete;
  HashSlot& operator=(const HashSlot&) = delete;
};

}  // namespace

int hashesAtOncePeak() { return gate().peak(); }

std::string hashPassword(std::string_view password, HashCost cost) {
  ensureSodium();
  HashSlot slot;
  char out[crypto_pwhash_STRBYTES];
  const unsigned long long ops =
      cost == HashCost::Interactive ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
  const size_t mem =
      cost == HashCost::Interactive ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
  // The text in out carries the salt and the cost limits, so verifyPassword needs no HashCost. On
  // a throw the slot's destructor still frees its place.
  if (crypto_pwhash_str(out, password.data(), password.size(), ops, mem) != 0)
    throw std::runtime_error("password hashing failed");
  return out;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
  ensureSodium();
  HashSlot slot;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string randomHex(std::size_t bytes) {
  ensureSodium();
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  // sodium_bin2hex also writes a closing zero: 8 bytes need 17 characters, and pop_back leaves 16.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  return hex;
}

std::string randomPassword(std::size_t length) {
  static constexpr char kAlphabet[] = "abcdefghjkmnpqrstuvwxyz23456789";
  ensureSodium();
  std::string s;
  // sizeof counts the closing zero, so 1 is taken off to draw from the 31 letters and digits only.
  for (std::size_t k = 0; k < length; ++k) s += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  return s;
}

unsigned randomBelow(unsigned bound) {
  ensureSodium();
  return randombytes_uniform(bound);
}

}  // namespace svc
