# Included by the top CMakeLists.txt once the game's targets exist.
# `cmake --install`: the game where a Linux desktop expects it. The executable in bin/, its data in
# share/rivold/ (the game looks there when no data/ folder stands beside it), a desktop entry and
# an icon cut from the game's own art.
include(GNUInstallDirs)
set(GAME_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/rivold)
if(TARGET rivold)
  file(RELATIVE_PATH data_from_bin /${CMAKE_INSTALL_BINDIR} /${GAME_DATA_INSTALL_DIR})
  target_compile_definitions(rivold PRIVATE GAME_INSTALLED_DATA="${data_from_bin}/")
  install(TARGETS rivold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The art builders' python is the one with PIL beside it.
find_program(ICON_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT ICON_PYTHON)
  set(ICON_PYTHON ${Python3_EXECUTABLE})
endif()
set(GAME_ICON ${CMAKE_BINARY_DIR}/install/rivold.png)
add_custom_command(OUTPUT ${GAME_ICON}
  COMMAND ${ICON_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/make_icon.py ${GAME_DATA_DIR} ${GAME_ICON} 128
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_icon.py ${GAME_DATA_DIR}/sprites.json
  COMMENT "Cutting the desktop icon from the built art"
  VERBATIM)
add_custom_target(install_icon ALL DEPENDS ${GAME_ICON})
add_dependencies(install_icon game_assets)

# The contact sheets are for looking at the art, not for playing.
install(DIRECTORY ${GAME_DATA_DIR}/ DESTINATION ${GAME_DATA_INSTALL_DIR} PATTERN contact EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/rivold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GAME_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

# Installed into a folder of its own, the layout is what a desktop and the game expect.
add_test(NAME install_layout
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install/installed)
set_tests_properties(install_layout PROPERTIES LABELS install)
