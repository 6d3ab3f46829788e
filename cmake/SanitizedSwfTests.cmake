# Builds the SWF library's tests in a tree of their own with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs them: a ctest entry, so that the sanitizer build runs beside the browser tests (which mostly wait
# on movie time) instead of before every test.
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... [-DJOBS=N] -P SanitizedSwfTests.cmake
foreach(var SOURCE_DIR BINARY_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SanitizedSwfTests.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT DEFINED JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the sanitizer run failed while it ${what} (exit ${code})")
  endif()
endfunction()

run_step("configured ${BINARY_DIR}"
  ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMIVALE_SANITIZE=ON
  -DLUMIVALE_FORMAT_ONLY=ON)
run_step("built test_swf" ${CMAKE_COMMAND} --build ${BINARY_DIR} --target test_swf -j ${JOBS})
run_step("ran test_swf" ${BINARY_DIR}/tests/test_swf --gtest_brief=1)
