# Third-party libraries, found once for the whole tree.
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)

# Plain XML (the host configuration, the embedded table documents) is read
# with TinyXML-2. TinyXML 2.6 is only a reference of the benchmarks, found there.
find_package(tinyxml2 REQUIRED)

if(ZEL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
