# Run with cmake -P: copies the program's data files from SOURCE_DIR into PROGRAM_DIR, and the Ruffle
# package from RUFFLE_DIR into PROGRAM_DIR/engine/ruffle when that package exists. Files are copied only
# when they differ, and files put into the folders by other build steps (compiled templates) are kept.

foreach(folder languages style preloader preloaderext engine images)
  file(MAKE_DIRECTORY ${PROGRAM_DIR}/${folder})
endforeach()

function(copy_into source destination)
  file(COPY_FILE ${source} ${destination} ONLY_IF_DIFFERENT)
endfunction()

file(GLOB languages ${SOURCE_DIR}/languages/*.ini)
foreach(file IN LISTS languages)
  get_filename_component(name ${file} NAME)
  copy_into(${file} ${PROGRAM_DIR}/languages/${name})
endforeach()

foreach(name pv_swf.jpg pv_flv.jpg pv_video.jpg)
  copy_into(${SOURCE_DIR}/engine/${name} ${PROGRAM_DIR}/engine/${name})
endforeach()

file(GLOB samples ${SOURCE_DIR}/images/*.jpg)
foreach(file IN LISTS samples)
  get_filename_component(name ${file} NAME)
  copy_into(${file} ${PROGRAM_DIR}/images/${name})
endforeach()

copy_into(${SOURCE_DIR}/default.sgm ${PROGRAM_DIR}/default.sgm)
copy_into(${SOURCE_DIR}/help.html ${PROGRAM_DIR}/help.html)

if(IS_DIRECTORY ${RUFFLE_DIR})
  # file(COPY) skips files whose copy already has the same time stamp, so this is cheap after the first run.
  file(COPY ${RUFFLE_DIR}/ DESTINATION ${PROGRAM_DIR}/engine/ruffle)
endif()
