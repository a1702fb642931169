# The game as a desktop program: `cmake --install <build> --prefix P` puts the binary in P/bin,
# its content in P/share/skyguard (where the binary looks, ../share/skyguard from its folder), a
# menu entry, icons at the usual sizes and the manual page.
include(GNUInstallDirs)

# The binary a player gets carries no debug information: it goes to skyguard.debug beside it,
# which gdb finds through the debug link. The tests and the sanitizer build keep theirs.
option(SKYGUARD_SPLIT_DEBUG "Move the skyguard binary's debug information to skyguard.debug" ON)
if(SKYGUARD_SPLIT_DEBUG AND CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo" AND CMAKE_OBJCOPY)
  set_property(GLOBAL PROPERTY SKYGUARD_SPLITS_DEBUG ON)  # the install test checks the split
  add_custom_command(
    TARGET skyguard POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:skyguard> $<TARGET_FILE:skyguard>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE:skyguard>.debug
            $<TARGET_FILE:skyguard>
    COMMENT "Splitting the debug information off skyguard"
    VERBATIM)
  # Installed only when asked for (--component debug): bin/.debug is one of the places gdb
  # looks for the file the debug link names, wherever the prefix is.
  install(FILES $<TARGET_FILE:skyguard>.debug DESTINATION ${CMAKE_INSTALL_BINDIR}/.debug
          COMPONENT debug EXCLUDE_FROM_ALL)
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/skyguard.6
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/make_man_page.py
          --binary $<TARGET_FILE:skyguard> --out ${CMAKE_BINARY_DIR}/skyguard.6
  DEPENDS skyguard ${PROJECT_SOURCE_DIR}/scripts/make_man_page.py
  COMMENT "Writing the skyguard(6) manual page from --help"
  VERBATIM)
add_custom_target(skyguard_man_page ALL DEPENDS ${CMAKE_BINARY_DIR}/skyguard.6)

install(TARGETS skyguard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SKYGUARD_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skyguard)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/skyguard.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${SKYGUARD_CONTENT_DIR}/icons/skyguard-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME skyguard.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/skyguard.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
