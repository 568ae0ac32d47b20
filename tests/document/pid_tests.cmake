# Tests of the PID text format, import and export. The imports' questions get the tests' own
# answers (ScriptedImportDecisions); how the program asks them is tried in the shell's tests.
set(_pid "${CMAKE_CURRENT_LIST_DIR}")
vorn_test(test_document_pid
    SOURCES "${_pid}/PidFormatTest.cpp" "${_pid}/PidExportTest.cpp"
            "${_pid}/PidImportTest.cpp" "${_pid}/PidImportRollbackTest.cpp"
            "${_pid}/PidRoundTripTest.cpp" "${_pid}/TableColumnsTest.cpp"
    LIBS vorn_document CORE)
target_include_directories(test_document_pid PRIVATE "${PROJECT_SOURCE_DIR}/tests/model")
