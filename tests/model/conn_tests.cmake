# The connection tables: pins, groups, connectors, switches, wires and wire colours.
vorn_test(test_conn_tables
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/test_conn_pins.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_conn_groups.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_conn_connectors.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_conn_switches.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_conn_wires.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_conn_colors.cpp
    LIBS vorn_model)
