# Deleting a person through the user object over 1,000,000 bills (the
# count of the bills that name it) against a plain scan of the same mapped
# bill file.
zel_benchmark(user_delete_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/user_delete_bench.cpp
              DEPS zel_biz_system zel_host zel_host_xml zel_md_packages)
add_dependencies(user_delete_bench halcor_module)
target_compile_definitions(user_delete_bench PRIVATE ZEL_BIN_DIR="${ZEL_BIN_DIR}")
