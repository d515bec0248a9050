# The program's icon at a pixel size, drawn at build time by librsvg's
# rsvg-convert from its one source, packaging/icons/prepocet.svg: the
# icon theme's PNGs on Linux and the images of the Windows icon file.
find_program(PREPOCET_RSVG_CONVERT rsvg-convert REQUIRED)
set(PREPOCET_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/icons/prepocet.svg)

# prepocet_icon_png(SIZE OUT): OUT is icons/SIZExSIZE/prepocet.png in the
# current build folder, which a target must depend on.
function(prepocet_icon_png size out)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
    set(png ${folder}/prepocet.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${PREPOCET_RSVG_CONVERT} --width=${size} --height=${size} --output=${png}
            ${PREPOCET_ICON_SVG}
        DEPENDS ${PREPOCET_ICON_SVG}
        COMMENT "Drawing the ${size}x${size} icon"
        VERBATIM)
    set(${out} ${png} PARENT_SCOPE)
endfunction()
