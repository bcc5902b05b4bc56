racer_add_test(NAME OrreryCoreLoggingTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FileErrorTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FaultyFileSystemTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogTimeFormatTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SerialQueueTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserDefaultsTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HomeFolderTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DiagnosticLogStoreTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrreryLoggerTests.cpp
  LIBS OrreryCore OrreryCoreTestSupport)
# The start-up path uses the process-wide store, so it runs in a process of its own.
racer_add_test(NAME OrreryCoreLoggingStartUpTests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LoggingStartUpTests.cpp
  LIBS OrreryCore)
