# vorn_qt_library(NAME SOURCES... [QT Core Widgets ...] [LIBS ...])
# A static library of the program, with the src/ folder as include root.
function(vorn_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE vorn_warnings)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()

# vorn_test(NAME SOURCES ... LIBS ... [PLAIN])
# PLAIN tests use gtest's own main (no Qt); the others use the shared Qt test main, which
# sets the offscreen platform, the C locale and a private HOME/settings folder.
function(vorn_test name)
    cmake_parse_arguments(ARG "PLAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    if(ARG_PLAIN)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main vorn_warnings)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} vorn_test_main vorn_warnings)
    endif()
    target_compile_definitions(${name} PRIVATE
        VORN_BIN_DIR="${VORN_BIN_DIR}"
        VORN_TOOLS_DIR="${VORN_TOOLS_DIR}"
        VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        VORN_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    # Every test has a time limit, so a hang fails the run instead of stalling it.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()
