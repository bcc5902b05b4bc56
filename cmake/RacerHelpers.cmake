# racer_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [OPTIMIZED] [SHARDS <n>] [COST <seconds>])
# One GoogleTest executable, run by CTest as one test of the same name (`ctest -R <name>`);
# one case runs as `<name> --gtest_filter=<Suite.case>` from the executable's folder. Tests
# run with RACER_UNDER_TESTS=1 and the source folder of the test in RACER_TEST_SOURCE_DIR,
# so fixtures under testdata/ are found from any build folder.
# SHARDS splits a long executable into that many CTest tests `<name>/<i>of<n>`, each running
# every n-th case (GoogleTest's own sharding), so the cores stay busy to the end. COST is
# the usual run time in seconds of each of those tests: CTest starts the costly ones first,
# which counts on a fresh build folder, where it has no times of its own yet.
function(racer_add_test)
  cmake_parse_arguments(ARG "OPTIMIZED" "NAME;SHARDS;COST" "SOURCES;LIBS" ${ARGN})
  if(NOT RACER_TESTS)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  # The test executables build as merged sources of up to eight files each: every file reads
  # the test framework and the models' templates, so merging them compiles those once per
  # batch, and eight leaves a two-core machine several batches to run side by side. Names
  # local to one file must therefore be unique within its executable; a file that must build
  # alone is marked SKIP_UNITY_BUILD_INCLUSION where it is listed.
  set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  racer_test_tool(${ARG_NAME})
  # Test code itself compiles without optimisation: under the sanitizers optimising a test
  # unit's templates cost about as much as the rest of its compile, while the run is spent in
  # the modules' code, which keeps its build's level. A target whose own code runs long
  # (OPTIMIZED: a scripted play replayed through hundreds of faults) keeps the tools' level.
  if(NOT ARG_OPTIMIZED)
    target_compile_options(${ARG_NAME} PRIVATE -O0)
  endif()
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${ARG_NAME} PRIVATE RACER_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT ARG_OPTIMIZED)
    racer_reuse_test_headers(${ARG_NAME})
  endif()
  # One process per executable, not per case: starting a process costs 0.05-0.25 s (more
  # with Qt or the sanitizers), longer than most cases take. A failure still names its case
  # in the executable's output, which `ctest --output-on-failure` prints.
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    if(ARG_SHARDS EQUAL 1)
      set(test ${ARG_NAME})
      set(environment "RACER_UNDER_TESTS=1")
    else()
      math(EXPR number "${index} + 1")
      set(test "${ARG_NAME}/${number}of${ARG_SHARDS}")
      set(environment "RACER_UNDER_TESTS=1;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
    endif()
    add_test(NAME ${test} COMMAND ${ARG_NAME})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" COST ${ARG_COST})
  endforeach()
endfunction()

# racer_reuse_test_headers(<target>): the test target reads the standard library, GoogleTest
# and JSON headers (cmake/TestHeaders.h) from one precompiled header made once per build by
# the object library racer_test_headers, instead of parsing them in each of its merged units:
# a test unit compiles in about a sixth less time under clang's sanitizers. racer_add_test
# calls it for every target but an OPTIMIZED one. A precompiled header serves only units
# compiled with its flags, so the header target has a test's: the tools' level, -O0, and
# -fPIC, which Qt asks of whatever links it and which every test therefore takes. A test
# that adds a compile option of its own or defines a macro those headers read (GCC says so:
# "not used because ...", an error with -Werror) leaves the precompiled header out:
# set_target_properties(<target> PROPERTIES DISABLE_PRECOMPILE_HEADERS ON).
# RACER_PCH=OFF builds every test without it.
option(RACER_PCH "Tests reuse one precompiled header of the standard, GoogleTest and JSON headers" ON)
function(racer_reuse_test_headers target)
  if(NOT RACER_PCH)
    return()
  endif()
  if(NOT TARGET racer_test_headers)
    add_library(racer_test_headers OBJECT ${PROJECT_SOURCE_DIR}/cmake/TestHeaders.cpp)
    racer_test_tool(racer_test_headers)
    target_compile_options(racer_test_headers PRIVATE -O0 -fPIC)
    target_link_libraries(racer_test_headers PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(racer_test_headers PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestHeaders.h)
    # Without the headers' times in it, a precompiled header that ccache hands back from
    # another build folder still matches the headers here.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_compile_options(racer_test_headers PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
  target_compile_options(${target} PRIVATE -fPIC)
  target_precompile_headers(${target} REUSE_FROM racer_test_headers)
endfunction()

# racer_merge_sources(<target>): a plain C++ module target compiles its sources merged, up to
# RACER_MODULE_BATCH files per unit. Its sources read the same standard library, JSON and
# model headers, so merging parses those once per batch; sixteen took a fifth less compiler
# time than eight, and the largest target still gives five units to build side by side.
# Names local to one file (anonymous namespace, `static`, namespace-scope `using`) must
# therefore be unique within the target; a file that must build alone is marked
# SKIP_UNITY_BUILD_INCLUSION where it is listed.
set(RACER_MODULE_BATCH 16 CACHE STRING "Sources merged into one unit in the plain C++ module targets")
function(racer_merge_sources target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${RACER_MODULE_BATCH})
endfunction()

# racer_test_tool(<target>): an executable that serves only the tests or the pictures to
# review (probes, galleries, screenshot tools) compiles at -O1 in the Release build (a test
# then goes down to -O0 unless OPTIMIZED): it exercises the modules' code, which stays at -O2
# for the product and the benchmarks, and its own code gains little from -O2. It declares no
# Qt object types, so Qt's code generators do not run over it (a test that does sets AUTOMOC
# ON after this); its sources then also need not wait for the modules' generated files.
function(racer_test_tool target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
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
# catalogue loader looks for it. Executables that share a folder share one copying step, so
# a parallel build never has two copies of the same bundle written into one place at once.
function(racer_copy_core_bundle target)
  get_target_property(folder ${target} BINARY_DIR)
  string(MD5 folder_key "${folder}")
  set(copy racer_core_bundle_${folder_key})
  if(NOT TARGET ${copy})
    set(bundle "${PROJECT_SOURCE_DIR}/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle")
    file(GLOB_RECURSE bundle_files CONFIGURE_DEPENDS "${bundle}/*")
    set(stamp "${folder}/VazidUdo_RavuzUzov.bundle.stamp")
    add_custom_command(OUTPUT "${stamp}"
      COMMAND ${CMAKE_COMMAND} -E copy_directory "${bundle}" "${folder}/VazidUdo_RavuzUzov.bundle"
      COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
      DEPENDS ${bundle_files}
      VERBATIM)
    add_custom_target(${copy} DEPENDS "${stamp}")
  endif()
  add_dependencies(${target} ${copy})
endfunction()

# racer_register_module(<target>): lists a module target for the benchmarks and fuzz targets.
function(racer_register_module target)
  set_property(GLOBAL APPEND PROPERTY RACER_MODULES ${target})
endfunction()

# racer_register_test_support(<target>): lists a library of test doubles (a faulty file
# system, commits that fail on purpose) for the benchmarks and fuzz targets. The tests link
# the ones they use by name; the game links none.
function(racer_register_test_support target)
  set_property(GLOBAL APPEND PROPERTY RACER_TEST_SUPPORT ${target})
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

# racer_layer(<name> AREA <folder> [USES <layers>...]): declares one layer. A layer may
# include only itself and the layers it USES (listed transitively), so the areas keep one
# direction. A layer named after a target (the core's areas) may also link only those; an
# area of a larger module target (RacerStorage, RacerRendering) takes any other name, and
# only its includes are checked. racer_check_layers() refuses a configuration that breaks
# it, and the test LayerDirection checks the includes again on every test run.
function(racer_layer target)
  cmake_parse_arguments(ARG "" "AREA" "USES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY RACER_LAYERS ${target})
  set_property(GLOBAL PROPERTY RACER_LAYER_AREA_${target} ${ARG_AREA})
  set_property(GLOBAL PROPERTY RACER_LAYER_USES_${target} "${ARG_USES}")
endfunction()

# Writes the layer table, checks the links of every layer that is a target and the includes
# of all through cmake/CheckLayers.cmake; call once, after every layer is declared.
function(racer_check_layers)
  get_property(layers GLOBAL PROPERTY RACER_LAYERS)
  set(table "${CMAKE_BINARY_DIR}/RacerLayers.cmake")
  set(text "set(RACER_LAYERS \"${layers}\")\n")
  foreach(layer ${layers})
    get_property(area GLOBAL PROPERTY RACER_LAYER_AREA_${layer})
    get_property(uses GLOBAL PROPERTY RACER_LAYER_USES_${layer})
    string(APPEND text "set(RACER_LAYER_AREA_${layer} \"${area}\")\nset(RACER_LAYER_USES_${layer} \"${uses}\")\n")
    if(NOT TARGET ${layer})
      continue()
    endif()
    get_target_property(linked ${layer} LINK_LIBRARIES)
    get_target_property(exported ${layer} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS linked exported)
      if(library IN_LIST layers AND NOT library STREQUAL layer AND NOT library IN_LIST uses)
        message(FATAL_ERROR "${layer} links ${library}, which it may not use: layers go one way.")
      endif()
    endforeach()
  endforeach()
  file(WRITE "${table}" "${text}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DRACER_LAYER_TABLE=${table} -DRACER_SOURCE_DIR=${PROJECT_SOURCE_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Layers go one way: an area includes a layer it may not use (see above).")
  endif()
  if(RACER_TESTS)
    add_test(NAME LayerDirection
      COMMAND ${CMAKE_COMMAND} -DRACER_LAYER_TABLE=${table} -DRACER_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  endif()
endfunction()

# racer_qml_files(<module target> <file>...): an area's QML files for its module. Qt 6.4 runs
# the ahead-of-time QML compiler only for files added from the module target's own folder, so
# the areas list their files here and racer_compile_qml(<module target>), called in that folder
# after the areas, adds them all at once, compiled, each under its bare file name. They are
# compiled to byte code only: the bindings Qt 6.4 compiles to C++ crash on some lookups of the
# scope object's properties. Either way a launch no longer compiles the game's QML itself.
function(racer_qml_files target)
  foreach(file ${ARGN})
    get_filename_component(path ${file} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY RACER_QML_FILES_${target} ${path})
  endforeach()
endfunction()

function(racer_compile_qml target)
  get_property(files GLOBAL PROPERTY RACER_QML_FILES_${target})
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  set_target_properties(${target} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  qt_target_qml_sources(${target} QML_FILES ${files})
endfunction()
