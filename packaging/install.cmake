# Install layout (GNU): the executable in bin/, the game's read-only data in
# share/airport-security/ (content, and for the desktop the icon package's pictures), the
# menu entry, icon and AppStream metadata where desktops look for them. The game finds its
# data relative to its own executable (GameApp::InstalledDataDir), never the source tree.
include(GNUInstallDirs)
set(AS_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/airport-security)

install(TARGETS airport-security RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
# The window is the headless executable's sibling, which it hands a window run over to.
if(TARGET airport-security-desktop)
  install(TARGETS airport-security-desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${AS_SHARE_DIR}/content COMPONENT game
        PATTERN "README.md" EXCLUDE)
if(AS_HAVE_DESKTOP)
  set(AS_ICON_PACKAGE ${CMAKE_SOURCE_DIR}/node_modules/emoji-datasource-twitter)
  install(FILES ${AS_ICON_PACKAGE}/emoji.json DESTINATION ${AS_SHARE_DIR}/icons/emoji-datasource-twitter
          COMPONENT game OPTIONAL)
  install(DIRECTORY ${AS_ICON_PACKAGE}/img/twitter/64 DESTINATION ${AS_SHARE_DIR}/icons/emoji-datasource-twitter/img/twitter
          COMPONENT game OPTIONAL)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.studio.airportsecurity.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/airport-security.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/com.studio.airportsecurity.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/CREDITS.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)

# `cpack -G DEB` (from the build folder) makes build/airport-security_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME airport-security)
set(CPACK_PACKAGE_VENDOR "Airport Security studio")
set(CPACK_PACKAGE_CONTACT "Airport Security studio <games@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D game: be the airport's security officer")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY airport-security)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.invalid/airport-security")
# Shared-library dependencies are read off the executable (dpkg-shlibdeps, from dpkg-dev);
# the font the window draws its text with is read at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package carries a stripped executable; the build tree keeps the debug info.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)
