# The styled tree of 10,000 items with an attribute entry each against a
# plain QTreeView over a bare model of the same items (and the window
# layer's own tree), drawn offscreen (run with QT_QPA_PLATFORM=offscreen).
if(TARGET zel_ui AND TARGET zel_gui_controls)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(gui_styled_tree_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/gui_styled_tree_bench.cpp
                DEPS zel_gui_controls zel_ui Qt6::Widgets)
endif()
