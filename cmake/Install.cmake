# `cmake --install` and the .deb (cpack -G DEB, see scripts/package): the game on PATH, its
# desktop entry, an icon drawn by tools/app_icon at build time, AppStream metainfo, a manual
# page made from the usage text, and the copyright and changelog files Debian asks for.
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

# The manual page and the changelog only for a package or an install build (scripts/package
# sets RS_PACKAGING): the manual page runs the game, which the test builds need not do at
# every link.
option(RS_PACKAGING "Make the manual page and changelog that install puts in place" OFF)
if(RS_PACKAGING)
  # The manual page from `ringside --help` (cmake/ManPage.cmake), gzipped as Debian wants.
  set(rs_man ${PROJECT_BINARY_DIR}/packaging/ringside.6)
  string(TIMESTAMP rs_man_date "%Y-%m-%d" UTC)
  add_custom_command(OUTPUT ${rs_man}.gz
                     COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:ringside> -DOUT=${rs_man}
                             -DVERSION=${RS_VERSION} -DDATE=${rs_man_date}
                             -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                     COMMAND gzip -9nf ${rs_man}
                     DEPENDS ringside ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
                     COMMENT "Writing the manual page from the usage text" VERBATIM)
  set(rs_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${rs_changelog}
                     COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${rs_changelog}
                     DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
  add_custom_target(rs_package_docs ALL DEPENDS ${rs_man}.gz ${rs_changelog})
endif()

# Debian keeps games in /usr/games (scripts/package sets CMAKE_INSTALL_BINDIR=games).
install(TARGETS ringside RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ringside)
if(RS_PACKAGING)
  install(FILES ${rs_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${rs_changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ringside)
endif()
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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Ringside developers <developers@ringside.org>")
# CPack puts the summary first as the synopsis; this is the extended description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two active-ragdoll boxers fight on a ring. Walking, punching, falling and the
knock-out all come out of the physics; nothing is a canned animation.
.
Play against the computer or against a friend on the same keyboard or touch
screen; the first side to five stars wins the match.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries (SDL2, Bullet, GLES) come from dpkg-shlibdeps. The rest is loaded at
# run time, so it is named here: the fonts, and what SDL opens to draw (the EGL loader, and
# Mesa's drivers, whose software one draws where no GPU driver is; without them a minimal
# system said "Could not load EGL library").
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl1, libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
