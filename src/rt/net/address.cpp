/*
 * Tells package addresses from remote URLs and reads package files from disk. An address loses its
 * package prefix, becomes a relative path without "..", is joined to the package folder and
 * resolved through symlinks, and the result must still lie under that folder. readNow adds the
 * size limit and turns failures into an error code and message; read schedules it on the current
 * loop, and cancel calls that off. Remote URLs are compared with the configured hosts by scheme,
 * host and port.
 */
#include "rt/net/address.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "rt/app_config.hpp"

namespace rt::net {
namespace {

// The address after its package prefix ("/<folder>/" or "<folder>/"), or nullopt without one.
std::optional<std::string_view> afterPackagePrefix(std::string_view address) {
  // The result is a view into the caller's text and lives no longer than that. With folder "pkg",
  // "/pkg/a.png" gives "a.png", "pkgs/a.png" gives nullopt, and "/pkg/" gives an empty view, which
  // still counts as a package address.
  const std::string& folder = appConfig().packageFolder;
  if (!address.empty() && address.front() == '/') address.remove_prefix(1);
  if (folder.empty() || address.size() <= folder.size() || address.substr(0, folder.size()) != folder ||
      address[folder.size()] != '/')
    return std::nullopt;
  return address.substr(folder.size() + 1);
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
  return true;
}

// Compares whole components, so /data/pkg2 is not under /data/pkg. Both paths must be canonical,
// because links and ".." are not interpreted here.
bool isUnder(const std::filesystem::path& inner, const std::filesystem::path& root) {
  auto r = root.begin(), i = inner.begin();
  for (; r != root.end(); ++r, ++i) {
    if (r->empty()) continue;  // trailing separator of the root
    if (i == inner.end() || *i != *r) return false;
  }
  return true;
}

bool sameOrigin(const UrlParts& a, const std::string& setting) {
  auto b = parseHttpUrl(setting);
  return b && a.scheme == b->scheme && a.host == b->host && a.port == b->port;
}

}  // namespace

bool isPackageAddress(std::string_view address) { return afterPackagePrefix(address).has_value(); }

bool isRemoteAddress(std::string_view address) {
  return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

std::optional<std::filesystem::path> packageRelativePath(std::string_view address) {
  auto after = afterPackagePrefix(address);
  // A zero byte would end the name early in the system's file calls, so the file opened would not
  // be the one checked.
  if (!after || after->find('\0') != std::string_view::npos) return std::nullopt;
  std::string_view rest = *after;
  // Query and fragment are not part of the file name: "a.png?v=2" becomes "a.png".
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::filesystem::path out;
  while (!rest.empty()) {
    auto slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (seg.empty() || seg == ".") continue;  // "//" and "/./" add nothing, and cannot make it absolute
    // Refused even where it would stay inside, as in "a/../b".
    if (seg == "..") return std::nullopt;
    out /= std::string(seg);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<std::filesystem::path> resolvePackagePath(std::string_view address,
                                                        const std::filesystem::path& packageDir) {
  auto rel = packageRelativePath(address);
  if (!rel) return std::nullopt;
  std::error_code ec;
  const auto root = std::filesystem::canonical(packageDir, ec);
  if (ec) return std::nullopt;
  // canonical also fails for a missing file, so nullopt from here means either missing or outside
  // the package.
  const auto real = std::filesystem::canonical(root / *rel, ec);  // follows every symlink
  if (ec || !isUnder(real, root)) return std::nullopt;
  return real;
}

bool isTrustedRemote(std::string_view url, const Settings& settings) {
  if (!isAllowedTransport(url)) return false;
  auto p = parseHttpUrl(url);
  if (!p) return false;
  // The hosts' settings are looked up on each call, and one match in scheme, host and port is
  // enough.
  for (const auto& host : appConfig().hosts)
    if (sameOrigin(*p, settings.getString(host.key))) return true;
  return false;
}

bool isTrustedRemote(std::string_view url) { return isTrustedRemote(url, Settings::global()); }

FetchResult PackageReader::readNow(std::string_view address, const std::filesystem::path& packageDir,
                                   std::size_t maxBytes) {
  FetchResult r;
  auto rel = packageRelativePath(address);
  if (!rel) {
    r.error = FetchError::BadAddress;
    r.message = "not an address inside the package";
    return r;
  }
  std::error_code ec;
  const auto root = std::filesystem::canonical(packageDir, ec);
  if (ec) {
    r.error = FetchError::NotFound;
    r.message = "package folder missing";
    return r;
  }
  const auto wanted = root / *rel;
  // resolvePackagePath cannot tell missing from outside, so existence is tested first to report
  // NotFound. symlink_status does not follow a final link: one whose target is gone passes here
  // and ends as BadAddress below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(wanted, ec))) {
    r.error = FetchError::NotFound;
    r.message = "no such package file";
    return r;
  }
  auto real = resolvePackagePath(address, packageDir);
  if (!real) {
    r.error = FetchError::BadAddress;
    r.message = "address leads outside the package";
    return r;
  }
  if (!std::filesystem::is_regular_file(*real, ec)) {
    r.error = FetchError::NotFound;
    r.message = "not a file";
    return r;
  }
  const auto size = std::filesystem::file_size(*real, ec);
  if (ec) {
    r.error = FetchError::Network;
    r.message = "cannot stat package file";
    return r;
  }
  // Tested before the body is sized, so an oversized file costs no memory; exactly maxBytes is
  // accepted.
  if (size > maxBytes) {
    r.error = FetchError::TooLarge;
    r.message = "file larger than " + std::to_string(maxBytes) + " bytes";
    return r;
  }
  std::ifstream in(*real, std::ios::binary);
  r.body.resize(static_cast<size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(r.body.data()), static_cast<std::streamsize>(size))) {
    // A read that comes up short also fails, and the partly filled body is dropped.
    r.body.clear();
    r.error = FetchError::Network;
    r.message = "cannot read package file";
    return r;
  }
  r.ok = true;
  return r;
}

PackageReader::Handle PackageReader::read(std::string address, std::filesystem::path packageDir,
                                          std::size_t maxBytes, std::function<void(FetchResult)> onDone) {
  Handle h;
  h.loop = &Loop::current();
  // The closure owns the address, folder and callback, so the caller's own copies need not outlive
  // this call.
  h.timer = h.loop->schedule(h.loop->nowMs(), [address = std::move(address), packageDir = std::move(packageDir),
                                              maxBytes, onDone = std::move(onDone)] {
    auto r = readNow(address, packageDir, maxBytes);
    if (onDone) onDone(std::move(r));
  });
  return h;
}

void PackageReader::cancel(Handle& handle) {
  // A handle without a loop or timer is left alone. The loop is held by plain pointer and must
  // still exist here.
  if (handle.loop && handle.timer) handle.loop->cancel(handle.timer);
  handle = {};
}

}  // namespace rt::net
