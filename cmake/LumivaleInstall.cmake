# `cmake --install` (or `make install`) into a prefix: the program folder goes whole into
# share/lumivale/, where the programs keep finding their data beside themselves (the program folder is
# the executable's own folder, and Linux reports the symlinks' target as that); bin/ gets symlinks to the
# two programs, and the desktop gets its launcher, icon and project file type.
include(GNUInstallDirs)
set(LUMIVALE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/lumivale)

# The folder as the build laid it out: languages, templates, engine files, pictures, the default project
# and the executables (their permissions kept).
install(DIRECTORY ${LUMIVALE_PROGRAM_DIR}/ DESTINATION ${LUMIVALE_INSTALL_DIR} USE_SOURCE_PERMISSIONS)

set(desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop}/lumivale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/lumivale.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop}/lumivale-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME lumivale.xml)

# Relative links, so a staged install (DESTDIR) still points inside its prefix once moved into place.
# The desktop's caches learn the new file type and launcher at once, except in a staged install, whose
# package manager runs those tools itself.
file(RELATIVE_PATH lumivale_bin_to_program /${CMAKE_INSTALL_BINDIR} /${LUMIVALE_INSTALL_DIR})
set(lumivale_install_code [[
  set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${prefix}/@bin@")
  foreach(program lumivale lumivale-cli)
    file(REMOVE "${prefix}/@bin@/${program}")
    file(CREATE_LINK "@link@/${program}" "${prefix}/@bin@/${program}" SYMBOLIC)
    message(STATUS "Linking: ${prefix}/@bin@/${program} -> @link@/${program}")
  endforeach()
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(update_mime update-mime-database)
    if(update_mime)
      execute_process(COMMAND "${update_mime}" "${prefix}/@data@/mime" RESULT_VARIABLE ignored)
    endif()
    find_program(update_desktop update-desktop-database)
    if(update_desktop)
      execute_process(COMMAND "${update_desktop}" "${prefix}/@data@/applications" RESULT_VARIABLE ignored)
    endif()
  endif()
]])
string(REPLACE "@bin@" "${CMAKE_INSTALL_BINDIR}" lumivale_install_code "${lumivale_install_code}")
string(REPLACE "@data@" "${CMAKE_INSTALL_DATADIR}" lumivale_install_code "${lumivale_install_code}")
string(REPLACE "@link@" "${lumivale_bin_to_program}" lumivale_install_code "${lumivale_install_code}")
install(CODE "${lumivale_install_code}")
