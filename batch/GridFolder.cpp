/*
 * Resolves the grid folder by path text alone, without checking the disk.
 */
#include "GridFolder.h"

#include "SystemNames.h"

namespace batch {

std::string FindGridFolder(const std::string &given, const std::string &programPath)
{
    if (!given.empty())
        return given;
    // /opt/bin/prepocet gives /opt/share/prepocet/grids.
    return Utf8FromPath(
            (PathFromUtf8(programPath).parent_path() / kInstalledGridFolder).lexically_normal());
}

} // namespace batch
