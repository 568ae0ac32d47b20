# The test compile's preparation: selection, merge of macro 1, macro blocks (headless tables),
# and one run end to end through the compile window and the real compiler library.
vorn_test(build_test_compile_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/TestCompileFixture.h
        ${CMAKE_CURRENT_LIST_DIR}/StageRecorder.h
        ${CMAKE_CURRENT_LIST_DIR}/TestCompilePreparationTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CombineNetlistsTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/MacroBlocksTest.cpp
    LIBS vorn_compile)
target_include_directories(build_test_compile_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/model)
