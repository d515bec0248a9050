#include "GridFolder.h"

#include <filesystem>

namespace batch {

std::string FindGridFolder(const std::string &given, const std::string &programPath)
{
    if (!given.empty())
        return given;
    return (std::filesystem::path(programPath).parent_path() / kInstalledGridFolder)
            .lexically_normal()
            .string();
}

} // namespace batch
