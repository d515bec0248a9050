# Turns the compiled catalogues into a C++ source file, for the Windows
# program, which has no gettext to read them from files:
#   cmake -DLOCALE_DIR=<share/locale> -DLANGUAGES=cs,... -DOUTPUT=<file.cpp> -P po/EmbedCatalogues.cmake
string(REPLACE "," ";" languages "${LANGUAGES}")
set(arrays "")
set(entries "")
foreach(language IN LISTS languages)
    file(READ ${LOCALE_DIR}/${language}/LC_MESSAGES/prepocet-batch.mo bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
    string(MAKE_C_IDENTIFIER "${language}" name)
    string(APPEND arrays "const unsigned char k_${name}[] = {${bytes}};\n")
    string(APPEND entries
        "    {\"${language}\", {reinterpret_cast<const char *>(k_${name}), sizeof k_${name}}},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by po/EmbedCatalogues.cmake from msgfmt's output; not edited.
#include \"EmbeddedCatalogues.h\"

namespace batch {

namespace {

${arrays}
const EmbeddedCatalogue kCatalogues[] = {
${entries}};

} // namespace

std::span<const EmbeddedCatalogue> EmbeddedCatalogues()
{
    return kCatalogues;
}

} // namespace batch
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
