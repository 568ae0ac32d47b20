# Tests of the path operations, the line tokenizer and the support files (included from
# tests/CMakeLists.txt, so that they stay apart from the document codec tests).
set(_doc "${CMAKE_CURRENT_LIST_DIR}")
vorn_test(test_document_paths SOURCES "${_doc}/PathsTest.cpp" LIBS vorn_document)
