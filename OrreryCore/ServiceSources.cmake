# Tokens, dates, versions, configuration, service models, sign-in checks, temporary folders.

# The application information dictionary has one source of truth, config/Info.json; it
# is compiled into the program as a generated header.
set(racer_info_source ${PROJECT_SOURCE_DIR}/config/Info.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${racer_info_source})
file(READ ${racer_info_source} RACER_INFO_JSON)
if(RACER_INFO_JSON MATCHES "\\)racerinfo\"")
  message(FATAL_ERROR "config/Info.json must not contain the text )racerinfo\"")
endif()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/ApplicationInfoResource.h.in
  ${CMAKE_CURRENT_BINARY_DIR}/generated/OrreryCore/ApplicationInfoResource.h @ONLY)
target_include_directories(OrreryCore PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)

target_sources(OrreryCore PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/ApplicationBundle.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/VersionNumber.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OrreryError.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OrreryToken.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ServiceDate.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/Url.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ClientIdentity.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OrreryConfiguration.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ServiceStatus.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/AccountModels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SupportModels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SupportServiceError.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PromotedApp.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OurApps.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/AppleWebSignIn.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/OrreryProcessPolicy.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/TemporaryFiles.cpp)
