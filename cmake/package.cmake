# The Debian package (scripts/package): CPack's DEB generator, with the
# run-time library dependencies found by dpkg-shlibdeps.
set(VARNU_MAINTAINER "The Varnu developers <varnu@tevrin.com>")
execute_process(COMMAND date --utc --rfc-email --date=${VARNU_RELEASE_DATE}
                OUTPUT_VARIABLE VARNU_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

set(DEBIAN_OUT ${CMAKE_BINARY_DIR}/data/debian)
configure_file(${CMAKE_SOURCE_DIR}/data/debian/changelog.in ${DEBIAN_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${DEBIAN_OUT}/copyright
  COMMAND ${NODE_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/copyright.mjs
          ${CMAKE_SOURCE_DIR}/data/debian/copyright ${DEBIAN_OUT}/copyright
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/copyright.mjs ${CMAKE_SOURCE_DIR}/data/debian/copyright
          ${CMAKE_SOURCE_DIR}/package-lock.json
  VERBATIM)
add_custom_target(debian_copyright ALL DEPENDS ${DEBIAN_OUT}/copyright)
install(FILES ${DEBIAN_OUT}/copyright ${DEBIAN_OUT}/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnu)
set(CPACK_PACKAGE_CONTACT ${VARNU_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop Markdown reader")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Varnu shows Markdown files as typeset, read-only documents: footnotes, task\n"
       "lists, tables, highlighted code, TeX math and diagrams. It follows each file\n"
       "on disk without losing the reading place and is driven from the keyboard.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VARNU_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The symbolic icons (the file dialog's too) are SVG, drawn by gdk-pixbuf's SVG loader.
set(CPACK_DEBIAN_PACKAGE_DEPENDS librsvg2-common)
# The desktop's colour-scheme preference is read through GSettings.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gsettings-desktop-schemas, dconf-gsettings-backend")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian-staging.cmake)
include(CPack)
