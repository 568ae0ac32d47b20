# Net solver, net phases and device phases, compiled from Add* calls to step lines.
vorn_test(compiler_solver_tests PLAIN
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/NetIndexTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/NetPhasesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/DevicePhasesTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SolverRunTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/SolverReferenceTest.cpp
    LIBS wvcomp_core FIXED_CLOCK)
add_dependencies(compiler_solver_tests wvbincheck)
