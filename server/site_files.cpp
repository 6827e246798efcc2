/*
 * Finds, labels and reads static files of the site folder. resolveSiteFile turns a requested name
 * into a real path inside the folder; contentTypeOf and readSiteFile take a path as given and do
 * no such check, so a requested name has to go through resolveSiteFile first.
 */
#include "site_files.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <map>
#include <system_error>

namespace svc {

namespace fs = std::filesystem;

std::optional<fs::path> resolveSiteFile(const std::string& siteDir, const std::string& relative) {
  if (siteDir.empty() || relative.empty() || relative.find('\0') != std::string::npos) return std::nullopt;
  const fs::path rel(relative);
  // Joining an absolute path to the root would replace the root instead of extending it.
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  std::error_code ec;
  const fs::path root = fs::canonical(siteDir, ec);
  if (ec) return std::nullopt;
  // canonical fails when the file does not exist, so a missing file ends as nullopt too.
  const fs::path file = fs::canonical(root / rel, ec);
  if (ec) return std::nullopt;
  // Inside the folder: the root's components are a prefix of the file's.
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // Whole components are compared, not characters: with root /site, the file /site2/a fails at
  // site2, where a text prefix would match. f at the end means the folder itself was named.
  if (r != root.end() || f == file.end()) return std::nullopt;
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

std::string contentTypeOf(const fs::path& file) {
  static const std::map<std::string, std::string> types = {
      {".xml", "text/xml; charset=utf-8"}, {".html", "text/html; charset=utf-8"},
      {".htm", "text/html; charset=utf-8"}, {".txt", "text/plain; charset=utf-8"},
      {".json", "application/json"},        {".png", "image/png"},
      {".jpg", "image/jpeg"},               {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},                {".mp3", "audio/mpeg"},
      {".ogg", "audio/ogg"},                {".wav", "audio/wav"},
  };
  std::string ext = file.extension().string();
  // tolower is undefined for negative values, hence unsigned char. Lowercasing lets .JPG find
  // .jpg.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace svc

namespace svc {

std::optional<std::string> readSiteFile(const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  std::string bytes;
  char buf[1 << 16];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f.get())) > 0;) bytes.append(buf, n);
  // fread gives 0 both at the end and on an error; only ferror tells a short read from a whole
  // file.
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

}  // namespace svc
