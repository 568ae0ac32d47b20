# The control's core: tables, messages, encoding, program writer, compile run, dispatch.
vorn_test(compiler_core_tests PLAIN
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CompileTablesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MessageReporterTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StepEncoderTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ProgramWriterTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CompileRunTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DispatchTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/WalkthroughTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DiagnosticFileTest.cpp
    LIBS wvcomp_core ${CMAKE_DL_LIBS} FIXED_CLOCK)
add_dependencies(compiler_core_tests wvbincheck WVComp)

# The test tools and the real shared library, driven as a host drives them.
vorn_test(compiler_tool_tests PLAIN
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/ToolsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/OutputFilesTest.cpp
    LIBS vorn_test_child vorn_fixed_clock ${CMAKE_DL_LIBS})
target_include_directories(compiler_tool_tests PRIVATE "${PROJECT_SOURCE_DIR}/src")
add_dependencies(compiler_tool_tests WVComp wvcompc wvbincheck)
