# Folders (relative to the source root) left out of the build, e.g. -DKNOCKABOUT_SKIP="engine/render;tests/render"
# while a layer is being rebuilt.
set(KNOCKABOUT_SKIP "" CACHE STRING "Source folders to leave out of the build")

function(knockabout_skipped dir out)
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
  if(rel IN_LIST KNOCKABOUT_SKIP)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Adds every sub-folder of DIR that carries a CMakeLists.txt, in the order given,
# so a new engine layer or test folder needs no edit of its parent.
function(knockabout_add_subdirectories dir)
  foreach(name IN LISTS ARGN)
    knockabout_skipped("${dir}/${name}" skip)
    if(NOT skip AND EXISTS "${dir}/${name}/CMakeLists.txt")
      add_subdirectory("${dir}/${name}")
    endif()
  endforeach()
endfunction()

function(knockabout_add_all_subdirectories dir)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE "${dir}" "${dir}/*")
  list(SORT entries)
  foreach(name IN LISTS entries)
    knockabout_skipped("${dir}/${name}" skip)
    if(NOT skip AND IS_DIRECTORY "${dir}/${name}" AND EXISTS "${dir}/${name}/CMakeLists.txt")
      add_subdirectory("${dir}/${name}")
    endif()
  endforeach()
endfunction()

# knockabout_test(NAME SOURCES... LIBS ...): one GoogleTest executable, discovered by ctest.
function(knockabout_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE KNOCKABOUT_CONTENT_DIR="${KNOCKABOUT_CONTENT_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

# knockabout_bench(NAME SOURCES... LIBS ...): one Google Benchmark executable.
function(knockabout_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE KNOCKABOUT_CONTENT_DIR="${KNOCKABOUT_CONTENT_DIR}")
endfunction()
