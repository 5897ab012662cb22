# Render scripts: compiling a 1 MB page against a flex scanner and bison
# parser of the same grammar (bench/render_reference/), laying out and
# running it with the recording owner, and the hit test against a linear
# scan. Built only where flex and bison are found.
find_package(FLEX QUIET)
find_package(BISON QUIET)
if(FLEX_FOUND AND BISON_FOUND)
  set(render_ref_dir ${CMAKE_CURRENT_SOURCE_DIR}/render_reference)
  set(render_ref_out ${CMAKE_CURRENT_BINARY_DIR}/render_reference)
  file(MAKE_DIRECTORY ${render_ref_out})
  bison_target(render_ref_parser ${render_ref_dir}/render_reference.y ${render_ref_out}/render_reference.tab.c
               DEFINES_FILE ${render_ref_out}/render_reference.tab.h)
  flex_target(render_ref_scanner ${render_ref_dir}/render_reference.l ${render_ref_out}/render_reference.yy.c)
  add_flex_bison_dependency(render_ref_scanner render_ref_parser)
  # Built as C++ so that the project's C++ warning options apply to it quietly.
  set_source_files_properties(${BISON_render_ref_parser_OUTPUTS} ${FLEX_render_ref_scanner_OUTPUTS}
                              PROPERTIES LANGUAGE CXX)
  add_library(render_reference STATIC ${BISON_render_ref_parser_OUTPUTS} ${FLEX_render_ref_scanner_OUTPUTS})
  target_include_directories(render_reference PUBLIC ${render_ref_dir} ${render_ref_out})
  # Generated code: its warnings are flex's and bison's, not ours.
  target_compile_options(render_reference PRIVATE -w)
  zel_benchmark(render_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp
                DEPS zel_render zel_render_testing render_reference)
endif()
