// The program's catalogues compiled into it, one for each language of
// po/LINGUAS: msgfmt's output, turned into a source file at build time
// (po/EmbedCatalogues.cmake). Windows reads its texts from these; on Linux
// the tests compare them with what gettext finds in the installed files.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace batch {

struct EmbeddedCatalogue
{
    std::string_view language; // "cs"
    std::string_view bytes;    // a .mo file
};

std::span<const EmbeddedCatalogue> EmbeddedCatalogues();

} // namespace batch
