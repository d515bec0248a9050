/*
 * Turns a program path into a title by cutting it in whole decoded characters, so no UTF-8
 * sequence is split.
 */
#include "ApplicationTitle.h"

#include "ProgramFile.h"
#include "Utf8.h"

namespace {

constexpr std::size_t kMaxPathCharacters = 255;

} // namespace

std::string ApplicationTitleFromPath(std::string_view programPath)
{
    std::u32string path = DecodeUtf8(programPath);
    // The cut comes before the name is found: a 260-character path loses its last five.
    if (path.size() > kMaxPathCharacters)
        path.resize(kMaxPathCharacters);

    std::u32string title = path.substr(FileNameStart(path));
    if (const std::size_t stop = title.find(U'.'); stop != std::u32string::npos)
        title.resize(stop);
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = TitleLowerCase(title[i]);
    return EncodeUtf8(title);
}

std::string ProgramTitle()
{
    return ApplicationTitleFromPath(ProgramPath());
}
