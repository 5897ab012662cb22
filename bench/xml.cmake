# The XML engine against TinyXML and pugixml on a 25 MB table file.
find_package(pugixml QUIET)
if(pugixml_FOUND)
  zel_benchmark(xml_load_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_load_bench.cpp
                DEPS zel_host zel_host_xml zel_md_packages tinyxml::tinyxml pugixml::pugixml)
endif()
