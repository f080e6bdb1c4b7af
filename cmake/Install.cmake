# `cmake --install` and the .deb (cpack -G DEB, see scripts/package): the game on PATH, its
# desktop entry, an icon drawn by tools/app_icon at build time and AppStream metainfo.
include(GNUInstallDirs)
set(RS_VERSION 0.1.0)
set(RS_APP_ID org.ringside.Ringside)

set(rs_icon ${PROJECT_BINARY_DIR}/packaging/${RS_APP_ID}.png)
add_custom_command(OUTPUT ${rs_icon}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
                   COMMAND app_icon 256 ${rs_icon}
                   DEPENDS app_icon COMMENT "Drawing the application icon" VERBATIM)
add_custom_target(rs_app_icon ALL DEPENDS ${rs_icon})
configure_file(${PROJECT_SOURCE_DIR}/packaging/${RS_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/packaging/${RS_APP_ID}.metainfo.xml @ONLY)

install(TARGETS ringside RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${RS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${rs_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${RS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ringside)
set(CPACK_PACKAGE_VERSION ${RS_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ringside developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Physics-driven ragdoll boxing for one or two players")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Ringside developers <ringside@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries (SDL2, Bullet, GLES) come from dpkg-shlibdeps; the fonts are read at
# run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
