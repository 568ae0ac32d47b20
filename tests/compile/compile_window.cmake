# The compile window: against a recording double of the control (a library of its own, loaded
# through the registry as the real one is) and end to end against libWVComp.so.
add_library(wvcomp_recorder SHARED ${CMAKE_CURRENT_LIST_DIR}/RecordingControl.cpp)
target_include_directories(wvcomp_recorder PRIVATE "${PROJECT_SOURCE_DIR}/src")
set_target_properties(wvcomp_recorder PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
vorn_test(build_compile_window_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CompileRunTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CompileWindowTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CompileSourceTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OtherDocumentTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/TestCompileRunTest.cpp
    LIBS vorn_compile_windows FIXED_CLOCK)
target_compile_definitions(build_compile_window_tests PRIVATE
    RECORDER_LIBRARY="$<TARGET_FILE:wvcomp_recorder>")
add_dependencies(build_compile_window_tests WVComp wvcomp_recorder)
# The compiler facade's typed calls, against the same recording double.
vorn_test(build_compiler_facade_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/CompilerFacadeTest.cpp
    LIBS vorn_compile CORE)
target_compile_definitions(build_compiler_facade_tests PRIVATE
    RECORDER_LIBRARY="$<TARGET_FILE:wvcomp_recorder>")
add_dependencies(build_compiler_facade_tests wvcomp_recorder)
