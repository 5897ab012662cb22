# Build-time code generators as CMake functions, included from the top level so
# that any folder can call them whatever the order the folders join the build.
# The generator programs themselves are built in tools/.

# zel_md_package(<target> <schema file>)
# Makes the static library <target> from the package the schema declares
# (the file is named <package>.schema). Its `import` lines name packages made
# by earlier calls; their libraries are linked and their schemas given to the
# generator. Code includes the declarations as "md/<package>.h".
function(zel_md_package target schema)
  get_filename_component(schema ${schema} ABSOLUTE)
  get_filename_component(package ${schema} NAME_WE)
  file(STRINGS ${schema} import_lines REGEX "^[ \t]*import[ \t]+[A-Za-z_0-9]+[ \t]*;")
  set(imports "")
  set(import_schemas "")
  set(import_targets "")
  foreach(line IN LISTS import_lines)
    string(REGEX REPLACE "^[ \t]*import[ \t]+([A-Za-z_0-9]+).*$" "\\1" name "${line}")
    get_property(known GLOBAL PROPERTY ZEL_MD_SCHEMAS_${name})
    get_property(import_target GLOBAL PROPERTY ZEL_MD_TARGET_${name})
    if(NOT known)
      message(FATAL_ERROR "${schema}: package ${name} must be made (zel_md_package) before it is imported")
    endif()
    list(APPEND import_schemas ${known})
    list(APPEND import_targets ${import_target})
  endforeach()
  list(REMOVE_DUPLICATES import_schemas)
  set_property(GLOBAL PROPERTY ZEL_MD_SCHEMAS_${package} ${schema} ${import_schemas})
  set_property(GLOBAL PROPERTY ZEL_MD_TARGET_${package} ${target})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${schema})

  set(generated_dir ${CMAKE_BINARY_DIR}/generated)
  set(out_dir ${generated_dir}/md)
  file(MAKE_DIRECTORY ${out_dir})
  add_custom_command(
    OUTPUT ${out_dir}/${package}.h ${out_dir}/${package}.cpp
    COMMAND schema_gen ${out_dir} ${schema} ${import_schemas}
    DEPENDS schema_gen ${schema} ${import_schemas}
    COMMENT "Generating records of package ${package}"
    VERBATIM)
  add_library(${target} STATIC ${out_dir}/${package}.h ${out_dir}/${package}.cpp)
  target_include_directories(${target} PUBLIC ${generated_dir} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC zel_md_model ${import_targets})
endfunction()

# zel_lr_grammar(<target> <grammar file> <C symbol>): generates at build time
# the tables of the grammar (a path relative to the calling folder) and adds
# to <target> a source defining `const char <C symbol>[]`, the lr_infos
# document with a NUL after it, `const int <C symbol>Size`, its length, and
# `const unsigned char <C symbol>Image[]` with `const int <C symbol>ImageSize`,
# the tables compiled from it (CLRInfos::LoadFromImage takes them).
# It also generates the header "<folder>/<grammar>_codes.h" (the folder
# relative to the top of the source tree), which names the grammar's action
# codes and its state count in namespace <grammar>_codes; <target> and those
# that link it can include it.
function(zel_lr_grammar target grammar symbol)
  get_filename_component(grammar_path ${grammar} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(grammar_name ${grammar} NAME_WE)
  get_filename_component(grammar_dir ${grammar_path} DIRECTORY)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${grammar_dir})
  set(generated_dir ${CMAKE_BINARY_DIR}/generated)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${grammar_name}_lr_infos.cpp)
  set(codes ${generated_dir}/${folder}/${grammar_name}_codes.h)
  file(MAKE_DIRECTORY ${generated_dir}/${folder})
  add_custom_command(
    OUTPUT ${output} ${codes}
    COMMAND lr_gen --cpp ${output} --symbol ${symbol} --codes ${codes} ${grammar_path}
    DEPENDS lr_gen ${grammar_path}
    COMMENT "Generating the LR(1) tables of ${grammar_name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output} ${codes})
  target_include_directories(${target} PUBLIC ${generated_dir})
endfunction()
