// grid-embedder OUTPUT.cpp NAME=FILE.tif...
//
// Reads the national grids (ČÚZK's correction table and geoid model, GKÚ's
// shift grid and quasigeoid model) with the program's own GeoTIFF reader
// (NodeGridFile.cpp, libtiff) and writes them as C++ source, each as
// kBuiltInNAME (BuiltInGrids.h): each grid's layout, its doubles as hexadecimal floating literals,
// and its nodes as the bit patterns of their 32-bit floats, so the program built from the source
// holds every node and every coordinate exactly as reading the files gives them, whatever the
// compiler's rounding of decimal text. It runs on the machine that builds, also when the programs
// are cross-built for Windows, whose build has no libtiff.
#include "NodeGrid.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Exactly(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

std::string FileName(const std::string &path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void WriteGrid(std::ostream &out, const std::string &name, const std::string &path)
{
    const NodeGrid grid = NodeGrid::Load(path);
    const NodeGridLayout layout = grid.Layout();
    out << "\n// " << FileName(path) << '\n';
    out << "constexpr std::uint32_t k" << name << "Nodes[] = {";
    std::size_t written = 0;
    for (const float node : grid.Nodes()) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08x,",
                      static_cast<unsigned>(std::bit_cast<std::uint32_t>(node)));
        out << (written++ % 8 == 0 ? "\n    " : " ") << text;
    }
    out << "\n};\n\n";
    out << "const BuiltInGridData kBuiltIn" << name << " {\n"
        << "    {" << layout.columns << ", " << layout.rows << ", " << layout.bands << ", "
        << Exactly(layout.firstX) << ", " << Exactly(layout.firstY) << ", " << Exactly(layout.stepX)
        << ", " << Exactly(layout.stepY) << ", " << (layout.biquadratic ? "true" : "false")
        << "},\n"
        << "    k" << name << "Nodes,\n"
        << "    sizeof k" << name << "Nodes / sizeof k" << name << "Nodes[0],\n"
        << "    \"" << FileName(path) << "\",\n"
        << "};\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: grid-embedder OUTPUT.cpp NAME=FILE.tif...\n");
        return 2;
    }
    std::ostringstream source;
    source << "// The national grids, written by grid-embedder from the GeoTIFF files at build\n"
              "// time. Not to be edited.\n"
              "#include \"BuiltInGrids.h\"\n\n"
              "#include <cstdint>\n";
    try {
        for (int i = 2; i < argc; ++i) {
            const std::string grid = argv[i];
            const auto equals = grid.find('=');
            if (equals == std::string::npos) {
                std::fprintf(stderr, "grid-embedder: '%s' is not NAME=FILE.tif\n", argv[i]);
                return 2;
            }
            WriteGrid(source, grid.substr(0, equals), grid.substr(equals + 1));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "grid-embedder: %s\n", error.what());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << source.str();
    out.close();
    if (!out) {
        std::fprintf(stderr, "grid-embedder: cannot write '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
