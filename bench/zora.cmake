# The table script engine against SQLite: adds, reads by id, conditional
# updates, scanning a table file and compiling large scripts.
find_package(SQLite3 QUIET)
if(SQLite3_FOUND)
  zel_benchmark(zora_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/zora_bench.cpp
                DEPS zel_zora zel_host zel_host_xml SQLite::SQLite3)
endif()
