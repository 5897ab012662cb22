# The JSON codec against RapidJSON and nlohmann-json on a 10 MB bill list
# (both header-only, for this benchmark only).
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h)
find_package(nlohmann_json 3 QUIET)
if(RAPIDJSON_INCLUDE_DIR AND nlohmann_json_FOUND)
  zel_benchmark(json_load_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/json_load_bench.cpp
                DEPS zel_host zel_md_codecs nlohmann_json::nlohmann_json)
  target_include_directories(json_load_bench SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIR})
endif()
