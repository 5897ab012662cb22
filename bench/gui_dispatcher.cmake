# The data dispatcher filling the bill book's list from 100,000 bills against
# a plain QTableView over a bare model reset with the same newest bills (run
# with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_ui AND TARGET zel_gui_data)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_dispatcher_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_dispatcher_bench.cpp
                DEPS zel_gui_data zel_biz_system zel_host zel_host_xml zel_md_packages zel_ui Qt6::Widgets)
  add_dependencies(gui_dispatcher_bench halcor_module)
  target_compile_definitions(gui_dispatcher_bench PRIVATE ZEL_BIN_DIR="${ZEL_BIN_DIR}")
endif()
