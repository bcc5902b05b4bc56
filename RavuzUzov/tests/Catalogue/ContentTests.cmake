# Game content model, queries, validation of the top level and loading.
racer_add_test(NAME RavuzUzovCatalogueContentTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AssetInventoryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueDepthQueriesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CatalogueLoaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContentIssueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ExperienceRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameContentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameContentValidationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SeasonRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZeroSeasonBookTest.cpp
  LIBS RavuzUzovCatalogue)
if(TARGET RavuzUzovCatalogueContentTests)
  racer_copy_core_bundle(RavuzUzovCatalogueContentTests)
endif()
