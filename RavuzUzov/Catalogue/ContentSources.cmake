# Game content model, queries, validation of the top level and loading.
target_sources(RavuzUzov PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AssetInventory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentIssue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourseStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExperienceRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacerTheme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeasonRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZeroSeasonBook.cpp
)
