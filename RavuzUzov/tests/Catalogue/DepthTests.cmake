racer_add_test(NAME RavuzUzovCatalogueDepthTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CosmeticTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DepthContentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DepthThemePresentationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DepthValidationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GarageVehicleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RaceItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShineRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerDefinitionTest.cpp
  LIBS RavuzUzovCatalogue)
