# Tests of the line tokenizer and the support files.
set(_doc "${CMAKE_CURRENT_LIST_DIR}")
set(_src "${PROJECT_SOURCE_DIR}/src/document")
vorn_test(test_document_tokenizer SOURCES "${_doc}/TokenizerTest.cpp" "${_src}/modTokenizer.cpp"
    LIBS vorn_model CORE)
vorn_test(test_document_support_files
    SOURCES "${_doc}/SupportFilesTest.cpp" "${_doc}/SupportLoadersTest.cpp"
            "${_src}/modSupportFiles.cpp" "${_src}/modSupportLoaders.cpp"
            "${_src}/modTokenizer.cpp"
    LIBS vorn_model vorn_stdfile CORE)

# The shipped VORN.SQI must be the one its readable table gives.
add_test(NAME data_sqi_matches_table
    COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/data/sqi/instructions.tsv
            -DOUT=${PROJECT_SOURCE_DIR}/data/VORN.SQI -DCHECK=ON
            -P ${PROJECT_SOURCE_DIR}/data/sqi/make_sqi.cmake)
