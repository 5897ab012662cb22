# Recording a bill from the entry page over 100,000 bills with the entry,
# statistics, account and category pages and the navigation panel open,
# against the same call without a pool followed by plain Qt views (run
# with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_gui_bills AND TARGET zel_gui_master AND TARGET zel_gui_nav AND TARGET zel_gui_data)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_record_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_record_bench.cpp
                DEPS zel_gui_bills zel_gui_master zel_gui_nav zel_gui_data zel_biz_system zel_host zel_host_xml
                     zel_md_packages zel_ui Qt6::Widgets)
  add_dependencies(gui_record_bench halcor_module)
endif()
