# Debian's build flags, as dpkg-buildflags gives them to Debian's own
# packages: the fortified C library calls (-D_FORTIFY_SOURCE=2), stack
# protection, format-string checks and the read-only relocations (relro).
# None of them changes the floating-point arithmetic. The optimisation and
# debugging levels stay the build type's, so that the package's numeric core
# is the code the tests ran; the file-prefix map, which names the folder
# dpkg-buildflags runs in, means nothing to a stripped program.
find_program(PREPOCET_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

# prepocet_debian_flags(VARIABLE OUT): dpkg-buildflags' VARIABLE as a list,
# without what the build type decides.
function(prepocet_debian_flags variable out)
    execute_process(COMMAND ${PREPOCET_DPKG_BUILDFLAGS} --get ${variable}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-O|^-g|^-ffile-prefix-map=")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

prepocet_debian_flags(CPPFLAGS PREPOCET_DEBIAN_CPPFLAGS)
prepocet_debian_flags(CXXFLAGS PREPOCET_DEBIAN_CXXFLAGS)
prepocet_debian_flags(LDFLAGS PREPOCET_DEBIAN_LDFLAGS)
if(NOT PREPOCET_DEBIAN_CPPFLAGS MATCHES "_FORTIFY_SOURCE")
    message(FATAL_ERROR "dpkg-buildflags gives no _FORTIFY_SOURCE: ${PREPOCET_DEBIAN_CPPFLAGS}")
endif()
string(JOIN " " PREPOCET_DEBIAN_FLAGS_TEXT ${PREPOCET_DEBIAN_CPPFLAGS} ${PREPOCET_DEBIAN_CXXFLAGS}
    ${PREPOCET_DEBIAN_LDFLAGS})
message(STATUS "Debian's build flags: ${PREPOCET_DEBIAN_FLAGS_TEXT}")
add_compile_options(${PREPOCET_DEBIAN_CPPFLAGS} ${PREPOCET_DEBIAN_CXXFLAGS})
add_link_options(${PREPOCET_DEBIAN_LDFLAGS})
