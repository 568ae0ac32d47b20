# Tests of the PID text format, import and export. The imports' questions are asked as the
# program asks them (AskedImportDecisions, built in: it needs only the prompter).
set(_pid "${CMAKE_CURRENT_LIST_DIR}")
vorn_test(test_document_pid
    SOURCES "${_pid}/PidFormatTest.cpp" "${_pid}/PidExportTest.cpp"
            "${_pid}/PidImportTest.cpp" "${_pid}/PidImportRollbackTest.cpp"
            "${_pid}/PidRoundTripTest.cpp"
            "${PROJECT_SOURCE_DIR}/src/shell/AskedImportDecisions.cpp"
    LIBS vorn_document CORE)
target_include_directories(test_document_pid PRIVATE "${PROJECT_SOURCE_DIR}/tests/model")
