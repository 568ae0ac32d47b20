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

# vorn_compile_in_layers(QT_INCLUDE_ROOT)
# Every compile of the targets made after it is judged by the files the compiler read for it
# against the layer table (cmake/CompileInLayer.sh, as the compiler launcher, before ccache when
# there is one): a source that read a file of a layer its own may not use fails to compile.
# QT_INCLUDE_ROOT is the folder of the header folders of Qt's modules.
macro(vorn_compile_in_layers qt_include_root)
    foreach(_lang C CXX)
        set(CMAKE_${_lang}_COMPILER_LAUNCHER bash "${PROJECT_SOURCE_DIR}/cmake/CompileInLayer.sh"
            "${CMAKE_COMMAND}" "${PROJECT_SOURCE_DIR}" "${CMAKE_BINARY_DIR}"
            "${PROJECT_SOURCE_DIR}/src/layers.txt" "${qt_include_root}" -- ${CCACHE_PROGRAM})
    endforeach()
endmacro()

# _vorn_link_session_document(TARGET LIBS...)
# A test program links one definition of the open document's names (State, MakeDocument, ...):
# one that links the shell or the program (vorn_shell, vorn_app) takes the shell's, one that
# links another library of ours the test support's (vorn_test_session_document), which makes
# the document it uses with no shell.
function(_vorn_link_session_document target)
    if("vorn_shell" IN_LIST ARGN OR "vorn_app" IN_LIST ARGN)
        return()
    endif()
    foreach(lib IN LISTS ARGN)
        if(lib MATCHES "^vorn_")
            target_link_libraries(${target} PRIVATE vorn_test_session_document)
            return()
        endif()
    endforeach()
endfunction()

# vorn_test(NAME SOURCES ... LIBS ... [PLAIN | CORE] [FIXED_CLOCK])
# PLAIN tests use gtest's own main (no Qt); the others use a shared Qt test main, which sets the
# offscreen platform, the C locale and a private HOME/settings folder. CORE tests, of the layers
# below the windows, use the one without windows (a QCoreApplication), and link none of Qt's
# window modules (checked once every test is made: vorn_forbid_windows_in_core_tests). The open
# document is the shell's for a test that links it, else the test support's
# (_vorn_link_session_document). FIXED_CLOCK tests fix the system's clock in their own process
# (tests/support/FixedSystemClock.h), as the compiler library reads it.
function(vorn_test name)
    cmake_parse_arguments(ARG "PLAIN;CORE;FIXED_CLOCK" "" "SOURCES;LIBS" ${ARGN})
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
    # The shared Qt mains end the test program's document.
    if(ARG_PLAIN)
        _vorn_link_session_document(${name} ${ARG_LIBS})
    else()
        _vorn_link_session_document(${name} ${ARG_LIBS} vorn_model)
    endif()
    target_compile_definitions(${name} PRIVATE
        VORN_BIN_DIR="${VORN_BIN_DIR}"
        VORN_TOOLS_DIR="${VORN_TOOLS_DIR}"
        VORN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    if(ARG_FIXED_CLOCK)
        # libfaketime, preloaded, reads the clock's time (FAKETIME) at every reading, and fakes
        # neither the clocks that measure waits nor files' times; it reads these settings once, at
        # start, so the program starts with them (through env, as ctest starts it and lists its
        # tests). Preloaded, it comes before a sanitizer's run-time library.
        target_link_libraries(${name} PRIVATE vorn_fixed_clock)
        set(fixed "env;LD_PRELOAD=${VORN_FAKETIME_LIBRARY};FAKETIME_NO_CACHE=1"
            "FAKETIME_DONT_FAKE_MONOTONIC=1;NO_FAKE_STAT=1")
        if(VORN_SANITIZE)
            list(APPEND fixed "ASAN_OPTIONS=verify_asan_link_order=0")
        endif()
        set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${fixed}")
    endif()
    # Every test has a time limit, so a hang fails the run instead of stalling it.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endfunction()

# _vorn_link_names(LINK OUT): the names a link item holds, through any generator expressions
# around them, however nested ($<$<CONFIG:Debug>:$<LINK_ONLY:x>> holds CONFIG, Debug, LINK_ONLY
# and x): each that is a target, or names a module of Qt, is what the item links.
function(_vorn_link_names link out)
    string(REPLACE "::" "@@" link "${link}")
    string(REGEX REPLACE "[$<>,:;]+" ";" names "${link}")
    list(TRANSFORM names REPLACE "@@" "::")
    list(FILTER names EXCLUDE REGEX "^$")
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# _vorn_qt_module(NAME OUT): the module of Qt a link name is (QtWidgets for Qt6::Widgets and the
# versionless Qt::Widgets), or empty.
function(_vorn_qt_module name out)
    set(module "")
    if(name MATCHES "^Qt[0-9]*::(.+)$")
        set(module "Qt${CMAKE_MATCH_1}")
    endif()
    set(${out} "${module}" PARENT_SCOPE)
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
            if(lib MATCHES "^Qt[0-9]*::(Gui|Widgets|PrintSupport)$")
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
                _vorn_link_names("${link}" names)
                list(APPEND queue ${names})
            endforeach()
        endwhile()
    endforeach()
endfunction()

# The CORE tests (vorn_test) link none of Qt's window modules.
function(vorn_forbid_windows_in_core_tests)
    get_property(tests GLOBAL PROPERTY VORN_CORE_TESTS)
    vorn_forbid_windows(${tests})
endfunction()

# vorn_check_layer_links()
# Stops the configure step when a target of ours links a library of a layer its own may not use
# (src/layers.txt, read as the include check reads it): a library of src/ is of its folder's
# layer; a test, benchmark or harness is of the layer its own sources are judged as (the highest
# of them), and a source of src/ it builds in counts as a library it links. Every name a link
# holds counts, through generator expressions however nested; a module of Qt (Qt6::Widgets or the
# versionless Qt::Widgets) is of its group in the table, and one of no group is a fault. Links of the tests' shared mains and
# doubles are their own, judged where they are made; one that links the shell links no test
# program's own document (vorn_test_session_document). Call it once every target is made.
function(vorn_check_layer_links)
    include("${PROJECT_SOURCE_DIR}/cmake/LayerTable.cmake")
    vorn_read_layer_table("${PROJECT_SOURCE_DIR}/src/layers.txt")
    set(targets "")
    set(dirs "${PROJECT_SOURCE_DIR}")
    while(dirs)
        list(POP_FRONT dirs dir)
        get_property(made DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
        get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
        list(APPEND targets ${made})
        list(APPEND dirs ${subdirs})
    endwhile()
    # Each target's layer, and the sources of src/ a target outside it builds in.
    set(faults "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        set(own "")
        set(built_in "")
        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<|_autogen/|mocs_compilation")
                continue()
            endif()
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
            file(RELATIVE_PATH path "${PROJECT_SOURCE_DIR}" "${path}")
            if(path MATCHES "^\\.\\./")
                continue()
            endif()
            vorn_layer_of("${path}" layer)
            if(layer STREQUAL "")
                continue()
            endif()
            file(RELATIVE_PATH dir "${PROJECT_SOURCE_DIR}" "${source_dir}")
            if(path MATCHES "^src/" AND NOT dir MATCHES "^src(/|$)")
                list(APPEND built_in "${layer}:${path}")
            else()
                list(APPEND own "${layer}")
            endif()
        endforeach()
        list(REMOVE_DUPLICATES own)
        # The highest: the one that may use all the others.
        set(top "")
        foreach(layer IN LISTS own)
            set(all TRUE)
            foreach(other IN LISTS own)
                if(NOT other IN_LIST "_may_${layer}")
                    set(all FALSE)
                endif()
            endforeach()
            if(all)
                set(top "${layer}")
            endif()
        endforeach()
        if(own AND top STREQUAL "")
            list(JOIN own ", " own)
            list(APPEND faults "${target} is built of sources of layers ${own}, none of which may use all the others")
            continue()
        endif()
        set_property(TARGET ${target} PROPERTY VORN_LAYER "${top}")
        set("_built_in_${target}" ${built_in})
    endforeach()
    foreach(target IN LISTS targets)
        if(NOT TARGET ${target})
            continue()
        endif()
        get_target_property(layer ${target} VORN_LAYER)
        if(NOT layer)
            continue()
        endif()
        get_target_property(source_dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH dir "${PROJECT_SOURCE_DIR}" "${source_dir}")
        # The shared mains and doubles of the tests are judged where they are made; what links
        # them gets what they link, not more.
        set(links "")
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(direct ${target} ${property})
            if(direct)
                list(APPEND links ${direct})
            endif()
        endforeach()
        set(reached "")
        set(own_document FALSE)
        set(names "")
        foreach(item IN LISTS links)
            _vorn_link_names("${item}" item_names)
            list(APPEND names ${item_names})
        endforeach()
        list(REMOVE_DUPLICATES names)
        foreach(link IN LISTS names)
            if(link STREQUAL "vorn_test_session_document")
                set(own_document TRUE)
            endif()
            set(used "")
            _vorn_qt_module("${link}" module)
            if(NOT module STREQUAL "")
                vorn_qt_module_layer("${module}" used)
                if(used STREQUAL "")
                    set(used "${module}")
                endif()
            elseif(TARGET ${link})
                get_target_property(imported ${link} IMPORTED)
                get_target_property(link_dir ${link} SOURCE_DIR)
                if(NOT imported AND link_dir)
                    file(RELATIVE_PATH link_dir "${PROJECT_SOURCE_DIR}" "${link_dir}")
                    if(link_dir MATCHES "^src(/|$)")
                        get_target_property(used ${link} VORN_LAYER)
                    endif()
                endif()
            endif()
            if(used)
                list(APPEND reached "${used}:${link}")
            endif()
        endforeach()
        foreach(source IN LISTS _built_in_${target})
            list(APPEND reached "${source}")
        endforeach()
        # Tests, benchmarks and harnesses may use what the table gives them besides their layer's.
        set(harness TRUE)
        if(dir MATCHES "^src(/|$)")
            set(harness FALSE)
        endif()
        vorn_file_may("${layer}" ${harness} may_list)
        foreach(entry IN LISTS reached)
            string(REGEX MATCH "^([^:]*):(.*)$" entry "${entry}")
            set(used "${CMAKE_MATCH_1}")
            set(what "${CMAKE_MATCH_2}")
            # A test program's own document stands in for the shell's: one that links the shell
            # takes the shell's, and a program links one.
            if(own_document AND "shell" IN_LIST "_may_${used}")
                list(APPEND faults "${target} (${dir}, layer ${layer}) links vorn_test_session_document, the open document of a test program that links no shell, and ${what} of layer ${used}, which gives the shell's (a program links one)")
            endif()
            if(used IN_LIST may_list)
                continue()
            endif()
            vorn_layer_may_text("${layer}" may)
            set(of "of layer ${used}")
            if(used MATCHES "^Qt")
                vorn_qt_module_text("${used}" of)
            endif()
            list(APPEND faults "${target} (${dir}, layer ${layer}) links ${what} ${of}, which layer ${layer} may not use (it may use ${may})")
        endforeach()
    endforeach()
    if(faults)
        foreach(fault IN LISTS faults)
            message(NOTICE "${fault}")
        endforeach()
        list(LENGTH faults count)
        message(FATAL_ERROR "${count} target(s) link a layer they may not use; the layers are in "
            "src/layers.txt")
    endif()
endfunction()
