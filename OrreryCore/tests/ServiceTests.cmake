racer_add_test(NAME OrreryCoreServiceTests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/ApplicationBundleTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/VersionNumberTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/OrreryErrorTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/OrreryTokenTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ServiceDateTest.cpp
  LIBS OrreryCore)
