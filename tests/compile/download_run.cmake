# The download's run alone, over a pseudo-terminal standing for the serial line: no window.
vorn_test(build_download_run_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DownloadRunTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PseudoTerminal.h
    LIBS vorn_compile util CORE)
