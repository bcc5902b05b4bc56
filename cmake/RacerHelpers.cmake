# racer_add_test(NAME <name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable, its cases discovered by CTest. Tests run with
# RACER_UNDER_TESTS=1 and the source folder of the test in RACER_TEST_SOURCE_DIR,
# so fixtures under testdata/ are found from any build folder.
function(racer_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT RACER_TESTS)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE RACER_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "RACER_UNDER_TESTS=1")
endfunction()

# A module target may be declared before any of its areas adds a source; give such a
# target one generated empty unit so it still builds and links.
function(racer_finish_module target)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp")
    file(WRITE "${stub}" "// ${target} has no sources yet.\n")
    target_sources(${target} PRIVATE "${stub}")
  endif()
endfunction()

# Puts a copy of the core module's resource bundle beside an executable, where the
# catalogue loader looks for it.
function(racer_copy_core_bundle target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory
      "${PROJECT_SOURCE_DIR}/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle"
      "$<TARGET_FILE_DIR:${target}>/VazidUdo_RavuzUzov.bundle"
    VERBATIM)
endfunction()

# racer_register_module(<target>): lists a module target for the benchmarks and fuzz targets.
function(racer_register_module target)
  set_property(GLOBAL APPEND PROPERTY RACER_MODULES ${target})
endfunction()

# racer_add_areas(<area>...): adds each area folder of the current module that has a
# CMakeLists.txt, in the order given (lower areas first).
macro(racer_add_areas)
  foreach(area ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      add_subdirectory(${area})
    endif()
  endforeach()
endmacro()
