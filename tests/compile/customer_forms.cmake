# The customer edition's data windows and the customer data check, as real widgets.
vorn_test(build_customer_forms_tests
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/CustomerFormTest.h
        ${CMAKE_CURRENT_LIST_DIR}/NetlistInfoFormTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/OrderNetlistsFormTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/FeatureCodeFormTest.cpp
        ${CMAKE_CURRENT_LIST_DIR}/CustomerDataCheckTest.cpp
    LIBS vorn_compile)
target_include_directories(build_customer_forms_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/model)
