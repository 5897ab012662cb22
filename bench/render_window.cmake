# The script window: mouse moves over a page of 10,000 printed elements and
# one relayout with paint, against a QGraphicsView with hover highlighting
# and a QWidget painting the same rectangles (run with
# QT_QPA_PLATFORM=offscreen).
if(TARGET zel_render_ui)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  zel_benchmark(render_window_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_window_bench.cpp
                DEPS zel_render_ui Qt6::Widgets)
endif()
