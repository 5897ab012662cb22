# The bill-record table against SQLite on the same million bills: Open of a
# shuffled file, SumByMonth and Select.
find_package(SQLite3 QUIET)
if(SQLite3_FOUND)
  zel_benchmark(bill_record_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bill_record_bench.cpp
                DEPS zel_tables SQLite::SQLite3)
endif()
