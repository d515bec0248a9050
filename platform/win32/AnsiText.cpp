/*
 * Both directions work in two calls to the system: one without a buffer to learn the length, one
 * to fill a string of exactly that length. Lengths are passed explicitly, so the input needs no
 * terminating zero. The UTF-8 pair only hands its code page to the general pair.
 */
#include "AnsiText.h"

#include <windows.h>

namespace {

int Length(std::size_t size)
{
    return static_cast<int>(size);
}

} // namespace

std::wstring WideFromCodePage(std::string_view bytes, unsigned codePage)
{
    // The system treats a length of zero as an error, so empty text is answered here.
    if (bytes.empty())
        return {};
    const int size =
            MultiByteToWideChar(codePage, 0, bytes.data(), Length(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), Length(bytes.size()), text.data(), size);
    return text;
}

std::string CodePageFromWide(std::wstring_view text, unsigned codePage)
{
    if (text.empty())
        return {};
    // No best fit: a character outside the page becomes the default "?",
    // never a look-alike letter of the page.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    // With UTF-8 the system fails unless the default character is null.
    const char *questionMark = codePage == CP_UTF8 ? nullptr : "?";
    const int size = WideCharToMultiByte(codePage, flags, text.data(), Length(text.size()), nullptr,
                                         0, questionMark, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), Length(text.size()), bytes.data(), size,
                        questionMark, nullptr);
    return bytes;
}

std::string Utf8FromWide(std::wstring_view text)
{
    return CodePageFromWide(text, CP_UTF8);
}

std::wstring WideFromUtf8(std::string_view utf8)
{
    return WideFromCodePage(utf8, CP_UTF8);
}
