racer_add_test(NAME OrreryCoreServiceTests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/ApplicationBundleTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/VersionNumberTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/OrreryErrorTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/OrreryTokenTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ServiceDateTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/UrlTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ConfigurationTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ServiceStatusTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/AccountModelsTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SupportModelsTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/SupportServiceErrorTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/PromotedAppTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/OurAppsTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/AppleWebSignInTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ProcessPolicyTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/TemporaryFilesTest.cpp
  LIBS OrreryCore OrreryCoreTestSupport)
