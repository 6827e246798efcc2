#pragma once
// Static files of the web site folder, with no path leaving it.
#include <filesystem>
#include <optional>
#include <string>

namespace svc {

// The file under `siteDir` that `relative` names, when it is a regular file inside the folder
// (symbolic links and ".." resolved first).
std::optional<std::filesystem::path> resolveSiteFile(const std::string& siteDir, const std::string& relative);
std::string contentTypeOf(const std::filesystem::path& file);
std::optional<std::string> readSiteFile(const std::filesystem::path& file);

}  // namespace svc
