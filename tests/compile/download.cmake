# The download window, with a pseudo-terminal for the serial line.
vorn_test(build_download_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/DownloadTest.cpp ${CMAKE_CURRENT_LIST_DIR}/PseudoTerminal.h
    LIBS vorn_compile_windows util)
