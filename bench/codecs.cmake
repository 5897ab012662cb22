# Codecs and the mapped append writer against their references: md5sum, the
# base64 program, and fwrite through a 64 KiB buffer.
zel_benchmark(md5_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/md5_bench.cpp DEPS zel_base)
zel_benchmark(base64_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/base64_bench.cpp DEPS zel_base)
zel_benchmark(map_file_writer_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/map_file_writer_bench.cpp DEPS zel_base)
