#pragma once
// Addresses the application loads from, and where each is allowed to lead.
//
// Package addresses ("/<package>/boot/login.xyz" or "<package>/boot/login.xyz", <package> being
// AppConfig::packageFolder) name files of the application's own package folder (Settings::packageDir). They resolve inside that folder and can
// never leave it: ".." segments are refused, and the resolved real path (symlinks followed) must
// lie under the real package folder. A query or fragment after the name is ignored.
//
// Remote addresses are http(s). Roots and endpoints are built on the host settings (joinUrl); an
// address that arrives in a service reply (a picture, an ad file) is used only when
// isTrustedRemote() accepts it: http(s) under one of the host settings, obeying the transport rule.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "rt/core/loop.hpp"
#include "rt/net/fetch_result.hpp"
#include "rt/net/url.hpp"
#include "rt/settings.hpp"

namespace rt::net {

bool isPackageAddress(std::string_view address);
// http:// or https:// in any letter case.
bool isRemoteAddress(std::string_view address);

// The real path of the package file an address names, or nullopt when the address is not a
// package address, leaves the package, or names nothing that exists (for a missing file inside
// the package: nullopt too; use packageRelativePath to tell the two apart).
std::optional<std::filesystem::path> resolvePackagePath(std::string_view address,
                                                        const std::filesystem::path& packageDir);
// The address's path below the package folder after the lexical checks ("boot/login.xyz"), or
// nullopt when it is not a package address or has a ".." segment.
std::optional<std::filesystem::path> packageRelativePath(std::string_view address);

// http(s) under one of the host settings (AppConfig::hosts; same scheme, host and port), without
// user info, and plain http only to loopback.
bool isTrustedRemote(std::string_view url, const Settings& settings);
bool isTrustedRemote(std::string_view url);  // with Settings::global()

// Reads package files through the loop: the result always arrives from the loop on a later step,
// never inside read(). A file larger than maxBytes fails with FetchError::TooLarge.
class PackageReader {
 public:
  struct Handle {
    Loop* loop = nullptr;
    Loop::TimerId timer = 0;
  };
  static Handle read(std::string address, std::filesystem::path packageDir, std::size_t maxBytes,
                     std::function<void(FetchResult)> onDone);
  static void cancel(Handle& handle);
  // The synchronous part: resolve and read now.
  static FetchResult readNow(std::string_view address, const std::filesystem::path& packageDir, std::size_t maxBytes);
};

}  // namespace rt::net
