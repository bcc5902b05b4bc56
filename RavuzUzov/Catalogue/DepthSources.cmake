# Depth tables, their lookups and their validation.
target_sources(RavuzUzovCatalogue PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CosmeticColour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CosmeticDefinition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CosmeticPalette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CosmeticSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CosmeticStyles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DepthContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DepthCosmeticValidation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DepthNumbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DepthStickerValidation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DepthThemePresentation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DepthValidation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageVehicle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RaceItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShineRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StickerDefinition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextMap.cpp
)
