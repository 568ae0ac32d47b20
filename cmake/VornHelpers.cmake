# vorn_library(NAME [SOURCES ...] [LIBS ...])
# A static library of the program, with the src/ folder as include root; without sources, an
# interface library that only hands on its include root and LIBS. Qt comes in through LIBS.
function(vorn_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_SOURCES)
        add_library(${name} STATIC ${ARG_SOURCES})
        add_dependencies(${name} vorn_layer_check)
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE vorn_warnings)
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()

# vorn_test(NAME SOURCES ... LIBS ... [PLAIN | CORE])
# PLAIN tests use gtest's own main (no Qt); the others use a shared Qt test main, which sets the
# offscreen platform, the C locale and a private HOME/settings folder. CORE tests, of the layers
# below the windows, use the one without windows (a QCoreApplication), and link none of Qt's
# window modules (checked once every test is made: vorn_forbid_windows_in_core_tests).
function(vorn_test name)
    cmake_parse_arguments(ARG "PLAIN;CORE" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    if(ARG_PLAIN)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main vorn_warnings)
    elseif(ARG_CORE)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} vorn_test_core_main vorn_warnings)
        set_property(GLOBAL APPEND PROPERTY VORN_CORE_TESTS ${name})
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} vorn_test_main vorn_warnings)
    endif()
    target_compile_definitions(${name} PRIVATE
        VORN_BIN_DIR="${VORN_BIN_DIR}"
        VORN_TOOLS_DIR="${VORN_TOOLS_DIR}"
        VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    # Every test has a time limit, so a hang fails the run instead of stalling it.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

# vorn_forbid_windows(TARGETS...)
# Stops the configure step when one of the targets links one of Qt's window modules (QtGui,
# QtWidgets, QtPrintSupport), directly or through what it links: the layers below the windows
# stand alone. Call it once every target is made.
function(vorn_forbid_windows)
    foreach(top ${ARGN})
        set(seen "")
        set(queue ${top})
        while(queue)
            list(POP_FRONT queue lib)
            if(lib IN_LIST seen OR NOT TARGET ${lib})
                continue()
            endif()
            list(APPEND seen ${lib})
            if(lib MATCHES "^Qt6::(Gui|Widgets|PrintSupport)$")
                message(FATAL_ERROR "${top} links ${lib}, a window module of Qt: it stands "
                    "below the windows (src/layers.txt)")
            endif()
            get_target_property(type ${lib} TYPE)
            set(links "")
            if(NOT type STREQUAL "INTERFACE_LIBRARY")
                get_target_property(direct ${lib} LINK_LIBRARIES)
                if(direct)
                    list(APPEND links ${direct})
                endif()
            endif()
            get_target_property(interface ${lib} INTERFACE_LINK_LIBRARIES)
            if(interface)
                list(APPEND links ${interface})
            endif()
            foreach(link ${links})
                # $<LINK_ONLY:x> and the like name the target inside.
                string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" link "${link}")
                list(APPEND queue ${link})
            endforeach()
        endwhile()
    endforeach()
endfunction()

# The CORE tests (vorn_test) link none of Qt's window modules.
function(vorn_forbid_windows_in_core_tests)
    get_property(tests GLOBAL PROPERTY VORN_CORE_TESTS)
    vorn_forbid_windows(${tests})
endfunction()
