# Game content model, queries, validation of the top level and loading.
include(GNUInstallDirs)
target_sources(RavuzUzovCatalogue PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AssetInventory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CatalogueQueries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentIssue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExperienceRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameContentValidation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacerTheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceBundle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeasonRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZeroSeasonBook.cpp
)
# The installed data folder is where an installed game finds the resource bundle (after the
# executable's own folder, where a build from the tree has its copy).
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ResourceBundle.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  RACER_CORE_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/sumvale-kerbdash")
target_link_libraries(RavuzUzovCatalogue PRIVATE ${CMAKE_DL_LIBS})
