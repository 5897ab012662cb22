# Generated record operations against the copies and allocations they stand for.
zel_benchmark(md_assign_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/md_assign_bench.cpp DEPS zel_md_packages)
