# Build helpers shared by every folder.
#
# mirvex_library([DEPS target...] [PUBLIC_DEPS target...])
#   One static library per folder under src/, named after the folder's path
#   with '/' replaced by '_' (src/engine/scene -> engine_scene). Sources are
#   the folder's own *.cpp files (not sub-folders). Includes are rooted at src/.
#
# mirvex_test([DEPS target...])
#   One GoogleTest program per folder under tests/, from the folder's *.cpp
#   files, named test_<folder path>; its tests are discovered by CTest.
#
# mirvex_bench(NAME SOURCES ... DEPS ...)
#   One Google Benchmark program under bench/.

# -Wrestrict is off: GCC 12 reports false positives inside libstdc++'s string
# concatenation at -O3 (GCC bug 105329).
set(MIRVEX_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
# The fuzz build is clang's: its warnings are shown, the GCC build is the one that refuses them.
if(MIRVEX_FUZZ)
  set(MIRVEX_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Wno-unknown-warning-option)
endif()

# mirvex_third_party(<name> <shared library or target> <archive file>...)
#   The target third_party_<name> that the libraries link for a third-party
#   library: its shared library, or its static archives in an executable whose
#   property MIRVEX_LINK_ARCHIVES is on (see mirvex_link_archives). When an
#   archive is missing the shared library is used everywhere.
function(mirvex_third_party name shared)
  set(archives "")
  foreach(file ${ARGN})
    string(MAKE_C_IDENTIFIER "${file}" id)
    find_library(MIRVEX_ARCHIVE_${id} NAMES "${file}")
    if(NOT MIRVEX_ARCHIVE_${id})
      set(archives "")
      break()
    endif()
    list(APPEND archives "${MIRVEX_ARCHIVE_${id}}")
  endforeach()
  add_library(third_party_${name} INTERFACE)
  if(archives)
    string(REPLACE ";" "$<SEMICOLON>" archives "${archives}")
    target_link_libraries(third_party_${name} INTERFACE
                          "$<IF:$<BOOL:$<TARGET_PROPERTY:MIRVEX_LINK_ARCHIVES>>,${archives},${shared}>")
    # The headers come with the shared target either way.
    if(TARGET ${shared})
      target_include_directories(third_party_${name} SYSTEM INTERFACE
                                 $<TARGET_PROPERTY:${shared},INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(third_party_${name} INTERFACE
                                 $<TARGET_PROPERTY:${shared},INTERFACE_COMPILE_DEFINITIONS>)
    endif()
  else()
    target_link_libraries(third_party_${name} INTERFACE ${shared})
  endif()
endfunction()

# mirvex_link_archives(<executable>)
#   Links the executable with the static archives of the third-party libraries
#   and of the C++ run-time, so that starting it resolves next to no symbol (a
#   level run as a process spends most of its start there otherwise). Only the
#   C library stays shared: what is opened later (SDL, libcurl, libcrypto, the
#   embedded peer) is opened through C names only. The executable is position-
#   dependent (-no-pie). Not in the sanitized build,
#   whose run-time must be shared.
function(mirvex_link_archives target)
  if(MIRVEX_SANITIZE)
    return()
  endif()
  set_target_properties(${target} PROPERTIES MIRVEX_LINK_ARCHIVES ON)
  # Position-dependent: its addresses are fixed at link time, so the start relocates
  # next to nothing (a position-independent one rebases every vtable and table).
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -no-pie)
endfunction()

function(mirvex_folder_name out base)
  file(RELATIVE_PATH rel "${base}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REPLACE "/" "_" name "${rel}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(mirvex_library)
  cmake_parse_arguments(ML "" "" "DEPS;PUBLIC_DEPS;SOURCES" ${ARGN})
  mirvex_folder_name(name "${CMAKE_SOURCE_DIR}/src")
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(APPEND srcs ${ML_SOURCES})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
  target_compile_options(${name} PRIVATE ${MIRVEX_WARNINGS})
  # The libraries link one way only, down the layer order (cmake/LayerCheck.cmake
  # refuses a cycle), so each static library is named once on a link line.
  target_link_libraries(${name} PUBLIC ${ML_DEPS} ${ML_PUBLIC_DEPS} Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY MIRVEX_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY MIRVEX_LIBRARY_DEPS ${ML_DEPS} ${ML_PUBLIC_DEPS})
endfunction()

# The sanitized build links every library once, into one shared library that
# all tests, benchmarks and apps use: forty static copies of the instrumented
# code would fill a build machine's disk. Called after every library is defined.
function(mirvex_make_world)
  if(NOT MIRVEX_SANITIZE)
    return()
  endif()
  get_property(libs GLOBAL PROPERTY MIRVEX_LIBRARIES)
  get_property(deps GLOBAL PROPERTY MIRVEX_LIBRARY_DEPS)
  list(REMOVE_DUPLICATES deps)
  list(FILTER deps EXCLUDE REGEX "^\\$<TARGET_NAME_IF_EXISTS:")
  list(REMOVE_ITEM deps ${libs})
  # Written only when it changes, so a new configure does not relink everything.
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/mirvex_world.cpp" CONTENT "// Every library of the client, linked whole.\n")
  add_library(mirvex_world SHARED "${CMAKE_BINARY_DIR}/mirvex_world.cpp")
  set(files "")
  foreach(lib ${libs})
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  add_dependencies(mirvex_world ${libs})
  set_property(TARGET mirvex_world PROPERTY LINK_DEPENDS "${files}")
  target_link_libraries(mirvex_world PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive)
  target_link_libraries(mirvex_world PUBLIC ${deps} Threads::Threads)
  target_include_directories(mirvex_world PUBLIC "${CMAKE_SOURCE_DIR}/src" "${CMAKE_BINARY_DIR}/generated")
  # Headers generated at build time (the socket messages).
  target_include_directories(mirvex_world SYSTEM PUBLIC "${CMAKE_BINARY_DIR}/proto")
endfunction()

# Links an executable to the client libraries it names, or to the one shared
# library that holds them all in the sanitized build.
function(mirvex_link target)
  # What the target links by name, whichever way it is linked (ShippedLinks.cmake).
  set_property(TARGET ${target} APPEND PROPERTY MIRVEX_DECLARED_DEPS ${ARGN})
  if(MIRVEX_SANITIZE)
    get_property(libs GLOBAL PROPERTY MIRVEX_LIBRARIES)
    set(others ${ARGN})
    list(REMOVE_ITEM others ${libs})
    target_link_libraries(${target} PRIVATE mirvex_world ${others})
    # The runtime reads its options from the program itself, not from a library.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/cmake/SanitizerOptions.cpp")
      # The suppressions by their absolute path: the file's own name may be
      # relative (a compiler launcher rewrites paths) and programs run elsewhere.
      set_source_files_properties("${CMAKE_SOURCE_DIR}/cmake/SanitizerOptions.cpp" TARGET_DIRECTORY ${target}
                                  PROPERTIES COMPILE_DEFINITIONS
                                  "MIRVEX_UBSAN_SUPPRESSIONS=\"${CMAKE_SOURCE_DIR}/cmake/ubsan.supp\"")
    endif()
  else()
    target_link_libraries(${target} PRIVATE ${ARGN})
  endif()
endfunction()

function(mirvex_test)
  cmake_parse_arguments(MT "" "" "DEPS" ${ARGN})
  mirvex_folder_name(name "${CMAKE_SOURCE_DIR}/tests")
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(test_${name} ${srcs})
  target_compile_options(test_${name} PRIVATE ${MIRVEX_WARNINGS})
  # Shared test helpers: #include "support/PeerFixture.h".
  target_include_directories(test_${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  mirvex_link(test_${name} ${MT_DEPS})
  target_link_libraries(test_${name} PRIVATE GTest::gtest GTest::gmock)
  if(NOT EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/main.cpp")
    target_link_libraries(test_${name} PRIVATE GTest::gtest_main)
  endif()
  # The test's own folder, spelled from the source folder of "BuildPaths.h".
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  target_compile_definitions(test_${name} PRIVATE "MIRVEX_TEST_DIR=MIRVEX_SOURCE_DIR \"/${rel}\"")
  gtest_discover_tests(test_${name} WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                       DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

function(mirvex_bench)
  cmake_parse_arguments(MB "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${MB_NAME} ${MB_SOURCES})
  target_compile_options(bench_${MB_NAME} PRIVATE ${MIRVEX_WARNINGS})
  # "BuildPaths.h", also for a benchmark that links no client library.
  target_include_directories(bench_${MB_NAME} PRIVATE "${CMAKE_BINARY_DIR}/generated")
  mirvex_link(bench_${MB_NAME} ${MB_DEPS})
  target_link_libraries(bench_${MB_NAME} PRIVATE benchmark::benchmark benchmark::benchmark_main)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/ShippedLinks.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/HotSections.cmake")

# Adds every sub-folder (at any depth) of the current folder that has a CMakeLists.txt.
function(mirvex_add_subfolders)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(dir "${l}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()
