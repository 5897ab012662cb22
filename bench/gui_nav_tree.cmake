# The navigation tree's display functions against a plain QTreeWidget doing
# the same, offscreen (run with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_gui_dis_func)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_nav_tree_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_nav_tree_bench.cpp
                DEPS zel_gui_dis_func zel_host zel_host_xml zel_md_packages Qt6::Widgets)
endif()
