# Run with cmake -P: installs the build in BINARY_DIR into a fresh prefix PREFIX, then checks that the
# installed lumivale-cli, started through its link in bin/, runs and finds the styles of its program
# folder, and that the desktop files are in place. The prefix is removed again when all went well.

function(check_failed text)
  message(FATAL_ERROR "install check: ${text}")
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  check_failed("cmake --install failed (${result}):\n${output}")
endif()

foreach(file
    bin/lumivale bin/lumivale-cli
    share/lumivale/lumivale-cli share/lumivale/default.sgm
    share/lumivale/languages/English.ini share/lumivale/languages/German.ini
    share/lumivale/style/Simple
    share/applications/lumivale.desktop
    share/icons/hicolor/scalable/apps/lumivale.svg
    share/mime/packages/lumivale.xml)
  if(NOT EXISTS "${PREFIX}/${file}")
    check_failed("${file} is missing in the installed tree")
  endif()
endforeach()
if(NOT IS_SYMLINK "${PREFIX}/bin/lumivale-cli")
  check_failed("bin/lumivale-cli is not a link into share/lumivale")
endif()

# Started from elsewhere, with no hint where its folder is: it must find it by itself.
set(cli "${PREFIX}/bin/lumivale-cli")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LUMIVALE_PROGRAM_DIR "${cli}" --version
  WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "^lumivale-cli ")
  check_failed("the installed lumivale-cli does not run (${result}):\n${output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LUMIVALE_PROGRAM_DIR "${cli}" params
    "${PREFIX}/share/lumivale/style/Simple"
  WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "^Simple: [1-9][0-9]* parameters")
  check_failed("the installed lumivale-cli does not read an installed style (${result}):\n${output}")
endif()
# A project outside the program folder names its style; only the program folder's catalogue knows it.
file(COPY_FILE "${PREFIX}/share/lumivale/default.sgm" "${PREFIX}/project.sgm")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=LUMIVALE_PROGRAM_DIR "LUMIVALE_WORK_DIR=${PREFIX}/work"
    "${cli}" project "${PREFIX}/project.sgm"
  WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "\nstyle: [^\n]+ \\([1-9][0-9]* parameters\\)")
  check_failed("the installed lumivale-cli does not find the styles of its program folder (${result}):\n${output}")
endif()

file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "install check: the installed lumivale-cli runs and reads its styles")
