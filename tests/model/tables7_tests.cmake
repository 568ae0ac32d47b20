# The component, reversible pair, message, test parameter, sequence, instruction list and code
# tables.
vorn_test(test_tables7
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/test_tables7_components.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_tables7_reverse.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_tables7_messages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_tables7_parameters.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_tables7_sequence.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_tables7_code.cpp
    LIBS vorn_model)
