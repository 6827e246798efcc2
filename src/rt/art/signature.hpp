#pragma once
// Detached Ed25519 signatures of bundles served from outside the package. The build signs each
// remote bundle ("<file>.sig" beside it); the application verifies with the public key it ships.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rt::art {

inline constexpr std::size_t kPublicKeySize = 32;
inline constexpr std::size_t kSecretKeySize = 64;
inline constexpr std::size_t kSignatureSize = 64;
inline constexpr const char* kSignatureSuffix = ".sig";
// Where the package carries the public key, relative to the package folder.
inline constexpr const char* kPublicKeyPackagePath = "keys/bundle_sign.pub";

using PublicKey = std::array<std::uint8_t, kPublicKeySize>;
using SecretKey = std::array<std::uint8_t, kSecretKeySize>;
using Signature = std::array<std::uint8_t, kSignatureSize>;

struct KeyPair {
  PublicKey publicKey;
  SecretKey secretKey;
};

KeyPair makeKeyPair();
PublicKey publicKeyOf(const SecretKey& secretKey);
Signature sign(std::span<const std::uint8_t> data, const SecretKey& secretKey);
// False for a wrong signature, a signature of the wrong size (missing: empty) or a bad key.
bool verify(std::span<const std::uint8_t> data, std::span<const std::uint8_t> signature, const PublicKey& publicKey);

// Key files hold the raw key bytes. Reading gives nothing when the file is missing or the wrong size.
std::optional<PublicKey> readPublicKey(const std::filesystem::path& file);
std::optional<SecretKey> readSecretKey(const std::filesystem::path& file);
bool writeKeyFile(const std::filesystem::path& file, std::span<const std::uint8_t> key);

}  // namespace rt::art
