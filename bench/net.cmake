# The HTTP client against libcurl keeping the body in memory (when its
# development files are there) and the curl program writing to /dev/null,
# all downloading from a loopback server of the benchmark's own.
zel_benchmark(http_client_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/http_client_bench.cpp DEPS zel_base ZLIB::ZLIB)
find_package(CURL QUIET)
if(CURL_FOUND)
  target_link_libraries(http_client_bench PRIVATE CURL::libcurl)
  target_compile_definitions(http_client_bench PRIVATE ZEL_BENCH_HAVE_LIBCURL=1)
endif()
