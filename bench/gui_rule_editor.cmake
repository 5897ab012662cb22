# The rule editor adding an hourly schedule and painting its year of points,
# against a plain QTableView over a bare model given the same points (run
# with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_gui_rules)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_rule_editor_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_rule_editor_bench.cpp
                DEPS zel_gui_rules zel_gui_dis_func zel_gui_data zel_biz_system zel_host zel_host_xml zel_md_packages
                     zel_ui Qt6::Widgets)
  add_dependencies(gui_rule_editor_bench halcor_module)
  target_compile_definitions(gui_rule_editor_bench PRIVATE ZEL_BIN_DIR="${ZEL_BIN_DIR}")
endif()
