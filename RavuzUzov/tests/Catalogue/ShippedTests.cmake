# The catalogue the game ships: loaded through the real loader from the bundle copied beside
# the test executable, then its cross-checked facts and its balance.
racer_add_test(NAME RavuzUzovCatalogueShippedTests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/ShippedCatalogueTest.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/ShippedBalanceTest.cpp
  LIBS RavuzUzovCatalogue)
if(RACER_TESTS)
  racer_copy_core_bundle(RavuzUzovCatalogueShippedTests)
endif()
