# The client's list control and dialog layout against plain Qt widgets doing
# the same, drawn offscreen (run with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_gui_controls AND TARGET zel_gui_kit)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_data_list_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_data_list_bench.cpp
                DEPS zel_gui_controls zel_gui_kit zel_biz_system zel_host zel_host_xml zel_md_packages Qt6::Widgets)
endif()
