# Tests of the PID text format, import and export.
set(_pid "${CMAKE_CURRENT_LIST_DIR}")
vorn_test(test_document_pid
    SOURCES "${_pid}/PidFormatTest.cpp" "${_pid}/PidExportTest.cpp"
            "${_pid}/PidImportTest.cpp" "${_pid}/PidImportRollbackTest.cpp"
            "${_pid}/PidRoundTripTest.cpp"
    LIBS vorn_document vorn_shell)
target_include_directories(test_document_pid PRIVATE "${PROJECT_SOURCE_DIR}/tests/model")
