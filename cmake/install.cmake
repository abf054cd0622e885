# What `cmake --install` puts where, in the places a Linux desktop looks: the program, its
# assets, the launcher entry (the puzzle is its action), the icon in the hicolor sizes drawn
# by tools/art, the AppStream metainfo, the man page, the licence and the libraries' notices.
# `cpack -G DEB` packages the same tree.
# The documents go under the program's own name, not the project's.
set(CMAKE_INSTALL_DOCDIR share/doc/marulo)
include(GNUInstallDirs)

set(MARULO_APP_ID org.example.Marulo)

install(TARGETS marulo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for PREFIX/share/marulo/assets beside its own PREFIX/bin.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marulo/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${MARULO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/${MARULO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/images/app/icon_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MARULO_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/marulo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/packaging/THIRD-PARTY-NOTICES
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME marulo)
set(CPACK_PACKAGE_VENDOR "The Marulo developers")
set(CPACK_PACKAGE_CONTACT "The Marulo developers <games@marulo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A pizza-cooking game for young children")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries' packages, found from what the program links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game's text needs a font with Hangul and accented letters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
include(CPack)
