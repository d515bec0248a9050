// The Windows program's icon as Explorer, the Start menu and "Programs and
// Features" show it: the first icon group of the program file, which must
// be the globe MAINICON, not the door of the close button, with an image
// for each size they ask for, so that none is scaled from another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The resource types of an icon group and of its images (RT_GROUP_ICON and
// RT_ICON, whose macros are casts the warnings reject).
const LPCWSTR kGroupIconType = MAKEINTRESOURCEW(14);
const LPCWSTR kIconType = MAKEINTRESOURCEW(3);

// The sizes of the program's icon, and its colour depth: 8 bits of each of
// red, green, blue and opacity.
const std::vector<int> kIconSizes {16, 24, 32, 48, 256};
constexpr WORD kBitsPerPixel = 32;
// An icon directory writes 256 pixels as 0, which does not fit its byte.
constexpr int kLargestSize = 256;

// An entry of an icon group as the resource holds it (GRPICONDIRENTRY,
// which the system's headers do not declare): packed to 2 bytes.
#pragma pack(push, 2)
struct GroupIconEntry
{
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)
constexpr std::size_t kGroupHeaderBytes = 3 * sizeof(WORD); // reserved, type, count

// The program file, loaded for its resources only.
class ProgramResources : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::filesystem::path program = std::filesystem::absolute(PREPOCET_PROGRAM);
        file_ = LoadLibraryExW(program.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(file_, nullptr) << program.string();
    }
    void TearDown() override
    {
        if (file_ != nullptr)
            FreeLibrary(file_);
    }

    // The bytes of a resource; empty when there is none.
    std::vector<BYTE> Resource(LPCWSTR name, LPCWSTR type) const
    {
        const HRSRC found = FindResourceW(file_, name, type);
        if (found == nullptr)
            return {};
        const HGLOBAL loaded = LoadResource(file_, found);
        const auto *bytes = static_cast<const BYTE *>(LockResource(loaded));
        return {bytes, bytes + SizeofResource(file_, found)};
    }

    HMODULE file_ = nullptr;
};

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    auto *collected = reinterpret_cast<std::vector<std::wstring> *>(names);
    collected->push_back(IS_INTRESOURCE(name)
                                 ? L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name))
                                 : std::wstring(name));
    return TRUE;
}

TEST_F(ProgramResources, FirstIconGroupIsMainIcon)
{
    std::vector<std::wstring> groups;
    EnumResourceNamesW(file_, kGroupIconType, CollectName, reinterpret_cast<LONG_PTR>(&groups));
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front(), L"MAINICON");
    // The door is no icon group that could stand for the program.
    for (const std::wstring &group : groups)
        EXPECT_EQ(group.find(L"BBCLOSE"), std::wstring::npos);
}

TEST_F(ProgramResources, MainIconHasEachSizeInFullColour)
{
    const std::vector<BYTE> group = Resource(L"MAINICON", kGroupIconType);
    ASSERT_GE(group.size(), kGroupHeaderBytes);
    WORD count = 0;
    std::memcpy(&count, group.data() + 2 * sizeof(WORD), sizeof(count));
    ASSERT_EQ(group.size(), kGroupHeaderBytes + count * sizeof(GroupIconEntry));
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group.data() + kGroupHeaderBytes + i * sizeof(GroupIconEntry),
                    sizeof(entry));
        const int size = entry.width == 0 ? kLargestSize : entry.width;
        SCOPED_TRACE(size);
        EXPECT_EQ(entry.width, entry.height);
        EXPECT_EQ(entry.bitCount, kBitsPerPixel);
        sizes.push_back(size);
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, kIconSizes);
}

// What the system picks for each size is an image of that size: a 32-bit
// bitmap (twice as high, for its mask), and at 256 pixels a PNG, as Windows
// keeps its largest icons.
TEST_F(ProgramResources, SystemFindsAnImageOfEachSize)
{
    std::vector<BYTE> group = Resource(L"MAINICON", kGroupIconType);
    ASSERT_FALSE(group.empty());
    for (const int size : kIconSizes) {
        SCOPED_TRACE(size);
        const int id = LookupIconIdFromDirectoryEx(group.data(), TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0);
        const std::vector<BYTE> image = Resource(MAKEINTRESOURCEW(id), kIconType);
        if (size == kLargestSize) {
            const BYTE png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
            ASSERT_GE(image.size(), sizeof(png) + 16);
            EXPECT_EQ(std::memcmp(image.data(), png, sizeof(png)), 0);
            // The header chunk's width, big-endian, after its length and name.
            const BYTE *width = image.data() + sizeof(png) + 8;
            EXPECT_EQ((width[0] << 24) | (width[1] << 16) | (width[2] << 8) | width[3], size);
            continue;
        }
        BITMAPINFOHEADER header;
        ASSERT_GE(image.size(), sizeof(header));
        std::memcpy(&header, image.data(), sizeof(header));
        EXPECT_EQ(header.biSize, sizeof(header));
        EXPECT_EQ(header.biWidth, size);
        EXPECT_EQ(header.biHeight, 2 * size);
        EXPECT_EQ(header.biBitCount, kBitsPerPixel);
    }
}

} // namespace
