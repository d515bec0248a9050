# Run by CPack on its staging folder before it makes the Debian package:
# strips the programs as Debian's dh_strip does, debugging symbols and the
# .comment and .note sections, which CPACK_STRIP_FILES's plain strip leaves.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
if(NOT programs)
    message(FATAL_ERROR "No programs in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin to strip")
endif()
foreach(program ${programs})
    execute_process(
        COMMAND ${CPACK_PREPOCET_STRIP} --remove-section=.comment --remove-section=.note ${program}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
