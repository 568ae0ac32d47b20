# The host adapter of the compiler control, with the real libWVComp.so. The adapter's source is
# built in directly so that these tests need only QtCore and the platform layer.
vorn_test(build_compiler_control_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CompilerControlTest.cpp
        ${PROJECT_SOURCE_DIR}/src/compile/CompilerControl.cpp
        ${PROJECT_SOURCE_DIR}/src/compile/CompilerControl.h
        ${PROJECT_SOURCE_DIR}/src/compile/CompilerLibraries.cpp
    LIBS vorn_platform Qt6::Core CORE)
add_dependencies(build_compiler_control_tests WVComp)
