# lumivale_library(NAME DIRS dir... LIBS lib...)
# A static library of every .cpp directly inside the given folders (sub-folders are not included, so a
# folder's ui/ stays out of the core). Until a folder holds code the library is an interface target, which
# lets a layer be declared before it is written.
function(lumivale_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${LUMIVALE_SANITIZE_FLAGS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# lumivale_test(NAME DIR dir LIBS lib... [LABELS label...])
# One GoogleTest executable of every .cpp in a test folder.
function(lumivale_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    LUMIVALE_SOURCE_ROOT="${LUMIVALE_SOURCE_ROOT}"
    LUMIVALE_CORPUS_DIR="${LUMIVALE_CORPUS_DIR}"
    LUMIVALE_PROGRAM_DIR="${LUMIVALE_PROGRAM_DIR}"
    LUMIVALE_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The test code itself needs no -O3: half of a test file's compile time went into optimising the
  # test macros' expansions. The code under test keeps the build's own level.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-Og>)
  if(LUMIVALE_SANITIZE)
    # Line tables are all a sanitizer report needs from the test files.
    target_compile_options(${name} PRIVATE -g1)
  endif()
  # Every test file includes GoogleTest (and most of the core's and windows' tests Qt Core): compiled once
  # per executable instead of once per file, which is most of a clean build's time on two cores.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <functional> <memory> <string> <vector>)
  if(TARGET Qt6::Core AND NOT LUMIVALE_FORMAT_ONLY AND ARG_LIBS MATCHES "lumivale_(core|windows)")
    target_precompile_headers(${name} PRIVATE <QDir> <QFile> <QFileInfo> <QString> <QStringList>)
  endif()
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  # Table cases are named by their name generators; the values themselves would print as byte dumps.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} NO_PRETTY_VALUES
    PROPERTIES LABELS "${labels}" ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
