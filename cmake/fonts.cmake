# The interface's fonts ship with the game's content: copied at build time from the Debian font packages
# (fonts-comfortaa, fonts-dejavu-core) into content/fonts with their licence files, so the game reads
# them from its own content and runs where those packages are absent.
set(KNOCKABOUT_FONT_DIR "${KNOCKABOUT_CONTENT_DIR}/fonts")
set(knockabout_font_copies
  "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf=Comfortaa-Bold.ttf"
  "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf=Comfortaa-Regular.ttf"
  "/usr/share/doc/fonts-comfortaa/copyright=Comfortaa-LICENSE.txt"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf=DejaVuSans.ttf"
  "/usr/share/doc/fonts-dejavu-core/copyright=DejaVu-LICENSE.txt")
set(knockabout_font_outputs "")
foreach(copy IN LISTS knockabout_font_copies)
  string(REPLACE "=" ";" parts "${copy}")
  list(GET parts 0 from)
  list(GET parts 1 name)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "${from} is missing: install fonts-comfortaa and fonts-dejavu-core (scripts/setup)")
  endif()
  add_custom_command(OUTPUT "${KNOCKABOUT_FONT_DIR}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy "${from}" "${KNOCKABOUT_FONT_DIR}/${name}"
    DEPENDS "${from}" COMMENT "Copying ${name} into the content fonts")
  list(APPEND knockabout_font_outputs "${KNOCKABOUT_FONT_DIR}/${name}")
endforeach()
add_custom_target(content_fonts ALL DEPENDS ${knockabout_font_outputs})
add_dependencies(engine_ui content_fonts)
target_compile_definitions(engine_ui PRIVATE KNOCKABOUT_FONT_DIR="${KNOCKABOUT_FONT_DIR}")
