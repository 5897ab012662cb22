# Recording one bill through the user object, with 100,000 bills in the
# open bill book, against SQLite inserting it and re-reading the list.
find_package(SQLite3 QUIET)
if(SQLite3_FOUND)
  zel_benchmark(user_bill_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/user_bill_bench.cpp
                DEPS zel_biz_system zel_host zel_host_xml zel_md_packages SQLite::SQLite3)
  add_dependencies(user_bill_bench halcor_module)
  target_compile_definitions(user_bill_bench PRIVATE ZEL_BIN_DIR="${ZEL_BIN_DIR}")
endif()
