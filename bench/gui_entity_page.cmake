# A category page over 100,000 bills bound to a subtree of 20 categories
# until its list is painted, against a plain QTableView over a bare model
# given the same bills (run with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_gui_master AND TARGET zel_gui_data)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_entity_page_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_entity_page_bench.cpp
                DEPS zel_gui_master zel_gui_data zel_biz_system zel_host zel_host_xml zel_md_packages zel_ui Qt6::Widgets)
  add_dependencies(gui_entity_page_bench halcor_module)
endif()
