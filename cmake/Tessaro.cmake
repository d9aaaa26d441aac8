# Build helpers shared by every unit of the tree.

# Adds DIR as one unit when it holds a CMakeLists.txt, then looks into its subfolders, in name
# order, the same way: every folder with a CMakeLists.txt is a unit, however deep, and no unit
# adds its own subfolders.
function(tessaro_add_units dir)
  # A build that cannot carry some units (the WebAssembly one) names them in TESSARO_SKIP_UNITS.
  if(dir IN_LIST TESSARO_SKIP_UNITS)
    return()
  endif()
  set(abs ${PROJECT_SOURCE_DIR}/${dir})
  if(NOT IS_DIRECTORY ${abs})
    return()
  endif()
  if(EXISTS ${abs}/CMakeLists.txt)
    add_subdirectory(${abs} ${PROJECT_BINARY_DIR}/${dir})
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${abs} ${abs}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${abs}/${child})
      tessaro_add_units(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Warnings, sanitizers and the shared include root for one target.
function(tessaro_target_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(TESSARO_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
  target_compile_definitions(${target} PRIVATE
    TESSARO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TESSARO_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

if(TESSARO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# tessaro_library(NAME [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
# A static library whose headers are included by their path from the tree's root
# ("engine/core/Log.h", "game/grid/Matrix.h"). DEPS are public link dependencies.
function(tessaro_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    tessaro_target_options(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tessaro_test(NAME SOURCES ... [DEPS ...] [LABELS ...])
# One GoogleTest program, registered with CTest as one test.
function(tessaro_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tessaro_test_support GTest::gtest GTest::gmock)
  tessaro_target_options(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# tessaro_executable(NAME SOURCES ... [DEPS ...])
function(tessaro_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  tessaro_target_options(${name})
endfunction()
