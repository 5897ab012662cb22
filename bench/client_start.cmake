# The whole client as a person starts it and logs in, each run a process in
# a copy of the program folder: the client watched from inside
# (client_start_probe, the program's own start with a watch on its paints)
# against a plain Qt Widgets program showing the same bills in a QTableView
# (plain_table_start); client_start_bench runs both and compares them.
if(TARGET zel_gui_shell)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  add_executable(client_start_probe ${CMAKE_CURRENT_SOURCE_DIR}/client_start_probe.cpp)
  target_link_libraries(client_start_probe PRIVATE zel_gui_shell)
  add_executable(plain_table_start ${CMAKE_CURRENT_SOURCE_DIR}/plain_table_start.cpp)
  # It reads the bill rows through their generated record layout only.
  target_include_directories(plain_table_start PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  # The fair login reference checks a password with the client's own hash.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
  target_link_libraries(plain_table_start PRIVATE Qt6::Widgets PkgConfig::SODIUM)
  add_dependencies(plain_table_start zel_md_packages)
  set_target_properties(client_start_probe plain_table_start PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                                        ${CMAKE_BINARY_DIR}/bench)
  zel_benchmark(client_start_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/client_start_bench.cpp DEPS)
  target_compile_definitions(client_start_bench PRIVATE ZEL_BIN_DIR="${ZEL_BIN_DIR}"
                                                        ZEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                                        ZEL_BENCH_DIR="${CMAKE_BINARY_DIR}/bench")
  add_dependencies(client_start_bench client_start_probe plain_table_start zel_client)
endif()
