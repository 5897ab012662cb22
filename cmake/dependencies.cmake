# Third-party libraries, found once for the whole tree.
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

# TinyXML 2.6 ships no CMake configuration; its Debian header already defines TIXML_USE_STL.
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(tinyxml::tinyxml UNKNOWN IMPORTED)
set_target_properties(tinyxml::tinyxml PROPERTIES
  IMPORTED_LOCATION ${TINYXML_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_INCLUDE_DIR}
  INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)

if(ZEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
