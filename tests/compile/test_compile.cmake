# The test compile's preparation: selection, merge of macro 1, macro blocks; the compile's core
# alone (its run through the compile window is in compile_window.cmake).
vorn_test(build_test_compile_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TestCompileFixture.h
        ${CMAKE_CURRENT_LIST_DIR}/StageRecorder.h
        ${CMAKE_CURRENT_LIST_DIR}/TestCompilePreparationTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CombineNetlistsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MacroBlocksTest.cpp
    LIBS vorn_compile CORE)
target_include_directories(build_test_compile_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/model)
