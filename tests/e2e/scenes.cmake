# The whole program under Xvfb from the logo on, with the default data set: screenshots of each
# scene, a click on a dice button, Escape, and a damaged animation file.
add_executable(xshot ${CMAKE_SOURCE_DIR}/tests/scenes/XShot.cpp)
target_link_libraries(xshot PRIVATE X11::X11 platform_image_writer datakit)

add_test(NAME e2e.Scenes
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-scenes.sh $<TARGET_FILE:tilegame>
                 $<TARGET_FILE:xprobe> $<TARGET_FILE:xshot>
                 ${GAME_DIR} ${CMAKE_BINARY_DIR}/screenshots/e2e)
set_tests_properties(e2e.Scenes PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
