/*
 * Decodes to whole characters and encodes each alone; a "?" coming from any other character marks
 * it as unencodable.
 */
#include "FieldText.h"

#include "Utf8.h"
#include "Windows1250.h"

std::string HeldFieldText(std::string_view typed)
{
    std::u32string held = DecodeUtf8(typed);
    for (char32_t &character : held) {
        const std::u32string one(1, character);
        if (character != U'?' && EncodeWindows1250(EncodeUtf8(one)) == "?")
            character = U'?';
    }
    return EncodeUtf8(held);
}
