# Lays the existing folders of data/ beside the plug-in: cmake -DSOURCE=... -DDESTINATION=... -P CopyData.cmake
foreach(folder Presets Appearance Bursts Fonts Docs+PNGs)
  if(IS_DIRECTORY "${SOURCE}/${folder}")
    file(COPY "${SOURCE}/${folder}" DESTINATION "${DESTINATION}")
  endif()
endforeach()
