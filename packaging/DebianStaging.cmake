# Run by CPack on its staging folder before it makes the Debian package,
# for what only the package has: the programs stripped as Debian's dh_strip
# strips them, of debugging symbols and the .comment and .note sections
# (CPACK_STRIP_FILES's plain strip leaves the sections), and lintian's
# overrides for the package, which an install elsewhere has no use for;
# and the time of every file in the package, the release's from the
# changelog rather than the build's, so that the package made twice from one
# build is the same, byte for byte (CPack's archives give each file, folder
# and member SOURCE_DATE_EPOCH's time when it is set).
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_PREPOCET_SOURCE_DATE_EPOCH})
set(staging ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
file(GLOB programs ${staging}/bin/*)
if(NOT programs)
    message(FATAL_ERROR "No programs in ${staging}/bin to strip")
endif()
foreach(program ${programs})
    execute_process(
        COMMAND ${CPACK_PREPOCET_STRIP} --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Copied, not installed: file(INSTALL) would put DESTDIR, which CPack sets
# to the staging folder, in front of it again.
file(MAKE_DIRECTORY ${staging}/share/lintian/overrides)
file(COPY_FILE ${CPACK_PREPOCET_LINTIAN_OVERRIDES} ${staging}/share/lintian/overrides/prepocet)
file(CHMOD ${staging}/share/lintian ${staging}/share/lintian/overrides DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(CHMOD ${staging}/share/lintian/overrides/prepocet FILE_PERMISSIONS
    OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
