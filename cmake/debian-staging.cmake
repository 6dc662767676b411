# Run by CPack on the staged files before it builds the Debian package.
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share)
# Debian ships manual pages and changelogs compressed with "gzip -9n".
foreach(file man/man1/varnu.1 doc/varnu/changelog)
  execute_process(COMMAND gzip -9n ${staged}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# The system's cache is rebuilt by dpkg's trigger, not shipped.
file(REMOVE ${staged}/applications/mimeinfo.cache)
