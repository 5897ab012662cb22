# The HTTP client against curl, both downloading from a loopback server of
# the benchmark's own.
zel_benchmark(http_client_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/http_client_bench.cpp DEPS zel_base ZLIB::ZLIB)
