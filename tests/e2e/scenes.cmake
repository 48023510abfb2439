# The whole program under Xvfb from the logo on, with the default data set: screenshots of each
# scene, a click on a dice button, Escape, and a damaged animation file.
add_executable(xshot ${CMAKE_SOURCE_DIR}/tests/scenes/XShot.cpp)
target_link_libraries(xshot PRIVATE X11::X11 X11::Xcomposite platform_image_writer datakit)

add_test(NAME e2e.Scenes
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-scenes.sh $<TARGET_FILE:tilegame>
                 $<TARGET_FILE:xprobe> $<TARGET_FILE:xshot>
                 ${GAME_DIR} ${CMAKE_BINARY_DIR}/screenshots/e2e)
set_tests_properties(e2e.Scenes PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
add_test(NAME e2e.Scenes.en
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-scenes.sh $<TARGET_FILE:tilegame>
                 $<TARGET_FILE:xprobe> $<TARGET_FILE:xshot>
                 ${GAME_DIR_EN} ${CMAKE_BINARY_DIR}/screenshots/e2e-en)
set_tests_properties(e2e.Scenes.en PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)

# Full screen, Alt+Enter, a resized window and --scale 2 under openbox, on two screen sizes.
foreach(screen 1024x768 1920x1080)
    add_test(NAME e2e.Screens.${screen}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-screens.sh $<TARGET_FILE:tilegame>
                     $<TARGET_FILE:xprobe> $<TARGET_FILE:xshot> ${GAME_DIR}
                     ${CMAKE_BINARY_DIR}/screenshots/screens ${screen})
    set_tests_properties(e2e.Screens.${screen} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
endforeach()
