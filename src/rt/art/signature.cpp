/*
 * Creates and checks detached signatures with libsodium and moves raw keys to and from disk. Each
 * function that calls libsodium initialises it first, so callers need no set-up step.
 */
#include "rt/art/signature.hpp"

#include <sodium.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rt::art {
namespace {

void ensureSodium() {
  // sodium_init gives 1 when it has already run, so repeated calls pass and only a negative result
  // is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> readExact(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::array<std::uint8_t, N> key{};
  in.read(reinterpret_cast<char*>(key.data()), N);
  // The read must fill the array and then meet the end of the file: for a 32-byte key, files of 31
  // and 33 bytes are both refused.
  if (in.gcount() != static_cast<std::streamsize>(N) || in.peek() != std::ifstream::traits_type::eof())
    return std::nullopt;
  return key;
}

}  // namespace

KeyPair makeKeyPair() {
  ensureSodium();
  KeyPair k{};
  crypto_sign_keypair(k.publicKey.data(), k.secretKey.data());
  return k;
}

PublicKey publicKeyOf(const SecretKey& secretKey) {
  ensureSodium();
  PublicKey pk{};
  crypto_sign_ed25519_sk_to_pk(pk.data(), secretKey.data());
  return pk;
}

Signature sign(std::span<const std::uint8_t> data, const SecretKey& secretKey) {
  ensureSodium();
  Signature sig{};
  crypto_sign_detached(sig.data(), nullptr, data.data(), data.size(), secretKey.data());
  return sig;
}

bool verify(std::span<const std::uint8_t> data, std::span<const std::uint8_t> signature, const PublicKey& publicKey) {
  ensureSodium();
  // libsodium takes the signature as a bare pointer and reads 64 bytes, so the length has to be
  // checked before the call.
  if (signature.size() != kSignatureSize) return false;
  return crypto_sign_verify_detached(signature.data(), data.data(), data.size(), publicKey.data()) == 0;
}

std::optional<PublicKey> readPublicKey(const std::filesystem::path& file) { return readExact<kPublicKeySize>(file); }
std::optional<SecretKey> readSecretKey(const std::filesystem::path& file) { return readExact<kSecretKeySize>(file); }

bool writeKeyFile(const std::filesystem::path& file, std::span<const std::uint8_t> key) {
  std::error_code ec;
  // An error here is not reported directly; it shows when the file cannot be opened.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(key.data()), static_cast<std::streamsize>(key.size()));
  return static_cast<bool>(out);
}

}  // namespace rt::art
