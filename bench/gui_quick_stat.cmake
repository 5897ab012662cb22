# The quick statistics page picking each mode over 100,000 bills until its
# list is painted, against a plain QTableView reset with the same sums (run
# with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_gui_bills AND TARGET zel_gui_data)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_quick_stat_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_quick_stat_bench.cpp
                DEPS zel_gui_bills zel_gui_data zel_biz_system zel_host zel_host_xml zel_md_packages zel_ui Qt6::Widgets)
  add_dependencies(gui_quick_stat_bench halcor_module)
endif()
