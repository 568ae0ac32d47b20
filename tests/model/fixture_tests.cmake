# The fixture table and fixture generation.
vorn_test(test_fixture_table
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/test_fixture_table.cpp
        ${CMAKE_CURRENT_LIST_DIR}/test_fixture_autogen.cpp
    LIBS vorn_model)
