# The report list in owner-data mode against a plain QTableView over a bare
# model, both drawn offscreen (run with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_ui)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(ui_list_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_list_bench.cpp DEPS zel_ui Qt6::Widgets)
endif()
