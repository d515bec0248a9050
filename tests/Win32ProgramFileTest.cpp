// What the Windows program files say of themselves, as Explorer reads it:
// the version resource of both, in Czech and in English, with the project's
// version; and the window's manifest, which declares it aware of the
// system's dpi (it scales its layout itself, once, at start) and the
// Windows versions it supports.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Reads resources back out of the two built program files and compares them with the values of the
// build's macros; neither program is started. VersionResource copies a file's version resource
// into a buffer, and Text looks up one string in that buffer by language and code page. Manifest
// copies out the embedded manifest, which the last two tests search as plain text. Each test loads
// what it needs afresh, so the tests share only constants and can run in any order.
struct ProgramFile
{
    const char *path;
    const char *name;
};

const ProgramFile kPrograms[] = {{PREPOCET_PROGRAM, "Prepocet.exe"},
                                 {PREPOCET_BATCH_PROGRAM, "prepocet-batch.exe"}};

// The language and code page of a block of texts, as "Translation" lists them.
struct Translation
{
    // The resource's "Translation" array is read through this struct, so the two words must stay
    // in this order with nothing between them.
    WORD language;
    WORD codePage;
};
constexpr Translation kCzech {0x0405, 1250};
constexpr Translation kEnglish {0x0409, 1252};

// Gives an empty vector when the size or the data cannot be read; callers assert on that before
// they query the buffer.
std::vector<char> VersionResource(const std::filesystem::path &program)
{
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &unused);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, data.data()))
        data.clear();
    return data;
}

std::wstring Text(const std::vector<char> &resource, Translation block, const wchar_t *name)
{
    // The fixed part of the path takes 25 characters, which leaves 38 for the name before the
    // terminator.
    wchar_t path[64];
    // Block names are eight hexadecimal digits, zero-padded: 0x0405 with 1250 gives
    // "\StringFileInfo\040504e2\ProductName".
    swprintf(path, 64, L"\\StringFileInfo\\%04x%04x\\%ls", block.language, block.codePage, name);
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(resource.data(), path, &value, &length) || length == 0)
        return L"<none>";
    // The value points into the resource buffer; the returned string is a copy and may outlive it.
    return static_cast<const wchar_t *>(value);
}

// Widens char by char, which is right for ASCII only, such as the version and the program names.
std::wstring Wide(const char *text)
{
    return std::wstring(text, text + strlen(text));
}

TEST(ProgramFile, VersionResourceHasTheProjectVersion)
{
    for (const ProgramFile &program : kPrograms) {
        SCOPED_TRACE(program.name);
        std::vector<char> resource = VersionResource(std::filesystem::absolute(program.path));
        ASSERT_FALSE(resource.empty());
        void *fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\", &fixed, &length));
        // The size is checked before the cast, so that the fields read below lie inside the block.
        ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
        const auto *info = static_cast<const VS_FIXEDFILEINFO *>(fixed);
        EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
        // MAKELONG takes the low word first: version 2.5 would be 0x00020005.
        EXPECT_EQ(info->dwFileVersionMS, MAKELONG(PREPOCET_VERSION_MINOR, PREPOCET_VERSION_MAJOR));
        EXPECT_EQ(info->dwFileVersionLS, 0u);
        EXPECT_EQ(info->dwProductVersionMS, info->dwFileVersionMS);
        EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_APP));
    }
}

TEST(ProgramFile, VersionTextsInCzechAndEnglish)
{
    for (const ProgramFile &program : kPrograms) {
        SCOPED_TRACE(program.name);
        std::vector<char> resource = VersionResource(std::filesystem::absolute(program.path));
        ASSERT_FALSE(resource.empty());
        void *list = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation", &list, &length));
        // Exactly two entries of 4 bytes, 8 in all, which makes the indices 0 and 1 below valid;
        // their order, Czech first, is checked too.
        ASSERT_EQ(length, 2 * sizeof(Translation));
        const auto *translations = static_cast<const Translation *>(list);
        EXPECT_EQ(translations[0].language, kCzech.language);
        EXPECT_EQ(translations[0].codePage, kCzech.codePage);
        EXPECT_EQ(translations[1].language, kEnglish.language);
        EXPECT_EQ(translations[1].codePage, kEnglish.codePage);
        for (Translation block : {kCzech, kEnglish}) {
            // Shown in decimal when a check fails: 1029 is Czech, 1033 English.
            SCOPED_TRACE(block.language);
            EXPECT_EQ(Text(resource, block, L"ProductName"), L"Prepocet");
            EXPECT_EQ(Text(resource, block, L"CompanyName"), L"Prepocet contributors");
            EXPECT_EQ(Text(resource, block, L"FileVersion"), Wide(PREPOCET_VERSION));
            EXPECT_EQ(Text(resource, block, L"ProductVersion"), Wide(PREPOCET_VERSION));
            EXPECT_EQ(Text(resource, block, L"OriginalFilename"), Wide(program.name));
            const std::wstring copyright = Text(resource, block, L"LegalCopyright");
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(copyright.rfind(L"\u00A9 2026-2027 Prepocet contributors", 0), 0u);
            EXPECT_NE(copyright.find(L"MIT"), std::wstring::npos);
        }
        // Each language its own description; the Czech one in Czech letters.
        const std::wstring czech = Text(resource, kCzech, L"FileDescription");
        const std::wstring english = Text(resource, kEnglish, L"FileDescription");
        // Without these two checks, one missing description would still pass as different from the
        // other.
        EXPECT_NE(czech, L"<none>");
        EXPECT_NE(english, L"<none>");
        EXPECT_NE(czech, english);
        // One of these letters is enough; code page 1252 has none of them, so a text squeezed
        // through it would fail.
        EXPECT_NE(czech.find_first_of(L"\u0159\u016F\u010D"), std::wstring::npos); // ř ů č
    }
}

// Gives an empty string when the file cannot be loaded or has no such resource.
std::string Manifest(const std::filesystem::path &program)
{
    const HMODULE file = LoadLibraryExW(program.c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (file == nullptr)
        return {};
    std::string text;
    if (const HRSRC found = FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const HGLOBAL loaded = LoadResource(file, found); // RT_MANIFEST, the process's own: 1
        // The length comes from the resource's size, since the data need not end in a null. The
        // copy must be made before FreeLibrary, which ends the pointer's validity.
        text.assign(static_cast<const char *>(LockResource(loaded)), SizeofResource(file, found));
    }
    FreeLibrary(file);
    return text;
}

TEST(ProgramFile, WindowManifestDeclaresSystemDpiAwareness)
{
    const std::string manifest = Manifest(std::filesystem::absolute(PREPOCET_PROGRAM));
    // The searches below that expect nothing to be found would pass on an empty text.
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/"
                            "WindowsSettings\">true</dpiAware>"),
              std::string::npos);
    // Not per monitor: the layout is scaled once, when the window is made.
    EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
    // Where Windows knows this element, it overrides dpiAware.
    EXPECT_EQ(manifest.find("dpiAwareness"), std::string::npos);
    // The classic controls it is drawn with, not version 6.
    EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
}

TEST(ProgramFile, WindowManifestListsSupportedWindows)
{
    const std::string manifest = Manifest(std::filesystem::absolute(PREPOCET_PROGRAM));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("urn:schemas-microsoft-com:compatibility.v1"), std::string::npos);
    // The match is to the letter, quotes and "/>" included, so reformatting the manifest can fail
    // it; further entries would not.
    for (const char *windows : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
                                "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
                                "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
                                "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) // 10 and 11
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + windows + "\"/>"),
                  std::string::npos)
                << windows;
}

} // namespace
