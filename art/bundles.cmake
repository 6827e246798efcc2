# Compiles art sources into bundles of the package.
#   art/src/<path>.xml            -> package/<path>.art ("appapk/" left out: the package folder is
#                                    the application's "/appapk/" folder)
#   art/src/<path>.scrambled.xml  -> package/<path>.art in the scrambled form
#   art/src/site/<path>.xml       -> package/site/<path>.art, signed (<file>.sig beside it)
#   art/src/appapk/sxmodule/<p>   -> also package/site/android/sxmodule/<p>, signed: the module's art
#                                    exists under the local and the remote root
# Generators: durudo_add_art_generator(script table) runs a python3 script that writes sources
# from a table into the build folder; they compile the same way. Every art/gen/<name>.py with a
# table art/gen/<name>.csv or .json beside it is added automatically.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(DURUDO_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
set(DURUDO_ART_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DURUDO_ART_LIB ${DURUDO_ART_DIR}/lib)

# The signing key of remote bundles: a path from the setting or the environment, else a
# development key made in the build folder. Private keys never live in the source tree.
set(DURUDO_SIGNING_KEY "$ENV{DURUDO_SIGNING_KEY}" CACHE FILEPATH "Secret key that signs remote art bundles")
set(DURUDO_PUBLIC_KEY ${DURUDO_PACKAGE_DIR}/keys/bundle_sign.pub)
if(DURUDO_SIGNING_KEY)
  set(DURUDO_SECRET_KEY ${DURUDO_SIGNING_KEY})
  set(keygen_mode --existing)
else()
  set(DURUDO_SECRET_KEY ${CMAKE_BINARY_DIR}/keys/bundle_sign.key)
  set(keygen_mode "")
endif()
add_custom_command(OUTPUT ${DURUDO_PUBLIC_KEY}
  COMMAND $<TARGET_FILE:artc> keygen --secret ${DURUDO_SECRET_KEY} --public ${DURUDO_PUBLIC_KEY} ${keygen_mode}
  DEPENDS artc
  COMMENT "Signing key of remote art bundles" VERBATIM)
add_custom_target(art_signing_key ALL DEPENDS ${DURUDO_PUBLIC_KEY})

# One compile of `src` into `out`; `signed` adds the signature. Appends the outputs to `outputs_var`.
function(_durudo_art_command src out scrambled signed outputs_var)
  # Dependency files stay out of the package folder.
  file(RELATIVE_PATH rel_out ${DURUDO_PACKAGE_DIR} ${out})
  set(depfile ${CMAKE_BINARY_DIR}/art-deps/${rel_out}.d)
  set(args compile ${src} -o ${out} --lib ${DURUDO_ART_LIB} --root ${DURUDO_ART_DIR} --depfile ${depfile})
  set(_outs ${out})
  set(deps artc ${src})
  if(scrambled)
    list(APPEND args --scramble)
  endif()
  if(signed)
    list(APPEND args --sign-key ${DURUDO_SECRET_KEY})
    list(APPEND _outs ${out}.sig)
    list(APPEND deps ${DURUDO_PUBLIC_KEY})
  endif()
  add_custom_command(OUTPUT ${_outs}
    COMMAND $<TARGET_FILE:artc> ${args}
    DEPENDS ${deps}
    DEPFILE ${depfile}
    COMMENT "Art ${rel_out}" VERBATIM)
  set(${outputs_var} ${${outputs_var}} ${_outs} PARENT_SCOPE)
endfunction()

# Compiles one source whose path below art/src (or a generator's folder) is `rel`.
function(durudo_compile_art src rel outputs_var)
  string(REGEX REPLACE "\\.xml$" "" stem "${rel}")
  set(scrambled OFF)
  if(stem MATCHES "\\.scrambled$")
    string(REGEX REPLACE "\\.scrambled$" "" stem "${stem}")
    set(scrambled ON)
  endif()
  set(_art_outs "")
  set(signed OFF)
  if(stem MATCHES "^site/")
    set(signed ON)
  endif()
  # The package folder is the application's "/appapk/" folder: "appapk/boot/login" is read as
  # "/appapk/boot/login.art" from <package>/boot/login.art.
  string(REGEX REPLACE "^appapk/" "" package_stem "${stem}")
  _durudo_art_command(${src} ${DURUDO_PACKAGE_DIR}/${package_stem}.art ${scrambled} ${signed} _art_outs)
  if(stem MATCHES "^appapk/sxmodule/(.*)$")
    _durudo_art_command(${src} ${DURUDO_PACKAGE_DIR}/site/android/sxmodule/${CMAKE_MATCH_1}.art ${scrambled} ON _art_outs)
  endif()
  set(${outputs_var} ${${outputs_var}} ${_art_outs} PARENT_SCOPE)
endfunction()

function(durudo_add_art_generator script table)
  get_filename_component(script_name ${script} NAME_WE)
  get_filename_component(table_name ${table} NAME_WE)
  set(target art_gen_${script_name}_${table_name})
  set(outdir ${CMAKE_BINARY_DIR}/art-gen/${script_name}_${table_name})
  # Modules beside the script (such as common.py) are part of it; -B keeps their bytecode out of
  # the source tree.
  get_filename_component(script_dir ${script} DIRECTORY)
  file(GLOB script_modules CONFIGURE_DEPENDS ${script_dir}/*.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script_modules} ${table})
  # The generator names its sources at configure time, so the build knows every output.
  execute_process(COMMAND ${Python3_EXECUTABLE} -B ${script} --list ${table}
    OUTPUT_VARIABLE listed RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "art generator ${script} failed to list its sources: ${err}")
  endif()
  string(REPLACE "\n" ";" rels "${listed}")
  set(sources "")
  foreach(rel ${rels})
    list(APPEND sources ${outdir}/${rel})
  endforeach()
  add_custom_command(OUTPUT ${sources}
    COMMAND ${Python3_EXECUTABLE} -B ${script} ${table} ${outdir}
    DEPENDS ${script_modules} ${table}
    COMMENT "Art sources from ${table_name}" VERBATIM)
  set(_gen_outs "")
  foreach(rel ${rels})
    durudo_compile_art(${outdir}/${rel} ${rel} _gen_outs)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_gen_outs})
endfunction()

file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${DURUDO_ART_DIR}/src/*.xml)
set(art_outputs "")
foreach(src ${art_sources})
  file(RELATIVE_PATH rel ${DURUDO_ART_DIR}/src ${src})
  durudo_compile_art(${src} ${rel} art_outputs)
endforeach()
add_custom_target(art_bundles ALL DEPENDS ${art_outputs})

file(GLOB art_generators CONFIGURE_DEPENDS ${DURUDO_ART_DIR}/gen/*.py)
foreach(script ${art_generators})
  get_filename_component(stem ${script} NAME_WE)
  foreach(ext csv json)
    if(EXISTS ${DURUDO_ART_DIR}/gen/${stem}.${ext})
      durudo_add_art_generator(${script} ${DURUDO_ART_DIR}/gen/${stem}.${ext})
    endif()
  endforeach()
endforeach()
