# The Windows programs' version resources (packaging/windows/VersionInfo.rc),
# with the project's version. prepocet_version_resource(TARGET SCRIPT) adds
# the program's resource script SCRIPT, which includes the shared script,
# and lets it find that script and the version made here.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/ProductVersion.rc.h.in
    ${PROJECT_BINARY_DIR}/ProductVersion.rc.h @ONLY)

function(prepocet_version_resource target script)
    target_sources(${target} PRIVATE ${script})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/packaging/windows
        ${PROJECT_BINARY_DIR})
    # windres reports no included files to the build: name them here.
    set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS
        ${PROJECT_SOURCE_DIR}/packaging/windows/VersionInfo.rc
        ${PROJECT_BINARY_DIR}/ProductVersion.rc.h)
endfunction()
