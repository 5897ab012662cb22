# The XML engine against TinyXML 2.6 and pugixml on a 25 MB table file.
find_package(pugixml QUIET)
# TinyXML 2.6 ships no CMake configuration; its Debian header already defines TIXML_USE_STL.
find_path(TINYXML_INCLUDE_DIR tinyxml.h)
find_library(TINYXML_LIBRARY tinyxml)
if(pugixml_FOUND AND TINYXML_INCLUDE_DIR AND TINYXML_LIBRARY)
  add_library(tinyxml::tinyxml UNKNOWN IMPORTED)
  set_target_properties(tinyxml::tinyxml PROPERTIES
    IMPORTED_LOCATION ${TINYXML_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_INCLUDE_DIR}
    INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)
  zel_benchmark(xml_load_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xml_load_bench.cpp
                DEPS zel_host zel_host_xml zel_md_packages tinyxml::tinyxml pugixml::pugixml)
  # The change journal against fwrite and getline + pugixml or TinyXML.
  zel_benchmark(journal_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/journal_bench.cpp
                DEPS zel_host zel_host_xml zel_md_codecs tinyxml::tinyxml pugixml::pugixml)
  # The journal gets its XML engine from the module host in bin/.
  add_dependencies(journal_bench halcor_module)
  target_compile_definitions(journal_bench PRIVATE ZEL_BIN_DIR="${ZEL_BIN_DIR}")
endif()
