# The desktop game started where there is no display: it must say so and end with status 1,
# not run on unseen.
set(data ${CMAKE_CURRENT_BINARY_DIR}/no-display-data)
file(REMOVE_RECURSE ${data})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
    ${GAME} --data-dir ${data}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
if(NOT rc STREQUAL "1")
  message(FATAL_ERROR "metro exited '${rc}', expected 1: ${err}")
endif()
if(NOT err MATCHES "no display")
  message(FATAL_ERROR "metro did not say there is no display: ${err}")
endif()
