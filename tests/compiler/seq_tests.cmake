# Sequence output and macros, sequential build, label jobs.
vorn_test(compiler_sequence_tests PLAIN
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/LabelJobTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/LabelJobPhaseTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MacroExpanderTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SequenceOutputPhaseTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SequentialBuildPhaseTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SequentialBuildTest.cpp
    LIBS wvcomp_core vorn_test_child)

# Compiles at the 16-bit limits: finish or refuse cleanly.
vorn_test(compiler_stress_tests PLAIN
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CompileStressTest.cpp
    LIBS wvcomp_core)

# Label jobs, sequence output and sequential build through the shared library and wvcompc.
vorn_test(compiler_sequence_script_tests PLAIN
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/SequenceScriptTest.cpp
    LIBS wvcomp_core vorn_fixed_clock)
add_dependencies(compiler_sequence_script_tests WVComp wvcompc wvbincheck)
