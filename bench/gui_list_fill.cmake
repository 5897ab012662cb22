# The list display functions refilling a bill list at a batch end, and the
# list's own sort, against a QTableView doing the same, drawn offscreen (run
# with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_gui_dis_func)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_list_fill_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_list_fill_bench.cpp
                DEPS zel_gui_dis_func zel_host zel_host_xml zel_md_packages Qt6::Widgets)
endif()
