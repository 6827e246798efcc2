#pragma once
// The art compiler: editable XML sources to bundle descriptions. The format is described in
// art/README.md. Compiling resolves includes of shared libraries (their symbols are copied in, so a
// bundle is self-contained) and embeds pictures. Build side only: the art tool, tests and
// benchmarks link it; the runtime reads compiled bundles, never sources.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rt/art/bundle_data.hpp"

namespace artsrc {

struct CompileOptions {
  std::filesystem::path libDir;   // where <include lib="common/buttons"/> looks (common/buttons.xml)
  std::filesystem::path rootDir;  // second place for picture files, after the source's own folder
};

struct CompileResult {
  bool ok = false;
  std::string error;  // "file:line: message"
  rt::art::BundleData data;
  std::vector<std::filesystem::path> dependencies;  // every file read: the source, libraries, pictures
};

CompileResult compileSourceFile(const std::filesystem::path& source, const CompileOptions& options);
// `name` is used in messages and as the base for relative picture paths.
CompileResult compileSourceText(std::string_view xml, const std::filesystem::path& name, const CompileOptions& options);

}  // namespace artsrc
