racer_add_test(NAME OrreryCoreLoggingTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FileErrorTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogTimeFormatTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SerialQueueTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserDefaultsTests.cpp
  LIBS OrreryCore)
