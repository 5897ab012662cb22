# The login's journal replay into the bill file against SQLite inserting
# the same rows in one transaction.
find_package(SQLite3 QUIET)
if(SQLite3_FOUND)
  zel_benchmark(user_replay_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/user_replay_bench.cpp
                DEPS zel_biz_system zel_host zel_host_xml zel_md_packages SQLite::SQLite3)
  # The journal gets its XML engine from the module host in bin/.
  add_dependencies(user_replay_bench halcor_module)
  target_compile_definitions(user_replay_bench PRIVATE ZEL_BIN_DIR="${ZEL_BIN_DIR}")
endif()
