# Tests of the PID text format, import and export.
set(_pid "${CMAKE_CURRENT_LIST_DIR}")
set(_pid_src "${PROJECT_SOURCE_DIR}/src/document")
set(VORN_PID_SOURCES
    "${_pid_src}/modPidFormat.cpp" "${_pid_src}/modPidImport.cpp"
    "${_pid_src}/modPidExport.cpp" "${_pid_src}/modSupportLoaders.cpp"
    "${_pid_src}/modSupportFiles.cpp" "${_pid_src}/modTokenizer.cpp"
    "${_pid_src}/DocumentCells.cpp" "${_pid_src}/DocumentFormatError.cpp")
vorn_test(test_document_pid
    SOURCES "${_pid}/PidFormatTest.cpp" "${_pid}/PidExportTest.cpp"
            "${_pid}/PidImportTest.cpp" "${_pid}/PidRoundTripTest.cpp" ${VORN_PID_SOURCES}
    LIBS vorn_model)
target_include_directories(test_document_pid PRIVATE "${PROJECT_SOURCE_DIR}/tests/model")
