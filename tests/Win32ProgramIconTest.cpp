// The Windows program's icon as Explorer, the Start menu and "Programs and
// Features" show it: the first icon group of the program file, which must
// be the globe MAINICON, not the door of the close button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <windows.h>

namespace {

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    auto *collected = reinterpret_cast<std::vector<std::wstring> *>(names);
    collected->push_back(IS_INTRESOURCE(name)
                                 ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name))
                                 : std::wstring(name));
    return TRUE;
}

TEST(ProgramIcon, FirstIconGroupIsMainIcon)
{
    const std::filesystem::path program = std::filesystem::absolute(PREPOCET_PROGRAM);
    const HMODULE file = LoadLibraryExW(program.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(file, nullptr) << program.string();
    std::vector<std::wstring> groups;
    EnumResourceNamesW(file, MAKEINTRESOURCEW(14), CollectName, // RT_GROUP_ICON
                       reinterpret_cast<LONG_PTR>(&groups));
    FreeLibrary(file);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front(), L"MAINICON");
    // The door is no icon group that could stand for the program.
    for (const std::wstring &group : groups)
        EXPECT_EQ(group.find(L"BBCLOSE"), std::wstring::npos);
}

} // namespace
