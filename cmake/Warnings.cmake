# Warnings are errors for our own code only; third-party headers come in as SYSTEM.
# DURUDO_WERROR is on for development builds and in scripts/ (so CI), and off by default for an
# optimised release build: a packager's compiler may warn, at -O3, where ours does not (GCC's
# flow-based warnings such as -Wrestrict give false positives there), and that must not stop it.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(_durudo_werror_default OFF)
else()
  set(_durudo_werror_default ON)
endif()
option(DURUDO_WERROR "Treat compiler warnings in the project's own code as errors" ${_durudo_werror_default})
add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion -Wformat=2)
if(DURUDO_WERROR)
  target_compile_options(project_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O3 takes "text" + std::string for an overlapping memcpy (GCC bug 105329); the
# packager's Release build must not fail on it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(project_warnings INTERFACE -Wno-restrict)
  # Its -Wnull-dereference at -O3 also fires inside inlined standard containers (std::vector's
  # back(), shared_ptr copies) where no pointer can be null; the other builds keep the check.
  target_compile_options(project_warnings INTERFACE $<$<CONFIG:Release,MinSizeRel>:-Wno-null-dereference>)
endif()

# Fuzz builds always run under the sanitizers: a fuzzer without them misses most memory faults.
if(DURUDO_SANITIZE OR DURUDO_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Coverage hooks in every library, so the fuzzer sees the branches of the code it feeds;
# only the fuzz executables link libFuzzer's own main.
if(DURUDO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "DURUDO_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
