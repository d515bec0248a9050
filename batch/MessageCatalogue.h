// A message catalogue as GNU msgfmt compiles it (a .mo file), read from
// memory: the program's own catalogues on Windows, which has no gettext,
// are these bytes compiled into the program (EmbeddedCatalogues.h).
//
// The file holds the English texts sorted, each with its translation; a
// text with plural forms is its singular and plural joined by a zero byte,
// and its translation the language's forms joined so. The header, the
// translation of the empty text, says in "Plural-Forms" which form a number
// takes, as a C expression in n ("plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 :
// 2;" for Czech).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace batch {

class MessageCatalogue
{
public:
    // An empty catalogue, which translates nothing.
    MessageCatalogue() = default;
    // Reads bytes that must stay in place as long as the catalogue is used;
    // bytes that are not a catalogue give an empty one.
    explicit MessageCatalogue(std::string_view bytes);

    bool Empty() const { return count_ == 0; }
    std::size_t Count() const { return count_; }

    // The translation of an English text (zero-terminated), or nullptr.
    const char *Find(const char *english) const;
    // The translation of a text with plural forms in the form n takes, or
    // nullptr.
    const char *FindPlural(const char *singular, std::uint64_t n) const;

    // The form a number takes: from 0 to the header's nplurals - 1.
    unsigned PluralForm(std::uint64_t n) const;

    // The catalogue's entry i (sorted), for checks: the English text with
    // its plural after a zero byte if it has one, and the translation.
    std::string_view English(std::size_t i) const;
    std::string_view Translation(std::size_t i) const;

private:
    std::string_view String(std::size_t table, std::size_t i) const;
    std::optional<std::size_t> IndexOf(const char *english) const;

    std::string_view bytes_;
    bool swapped_ = false;
    std::size_t count_ = 0;
    std::size_t originals_ = 0;    // where the English texts' table starts
    std::size_t translations_ = 0; // where the translations' table starts
    std::string pluralRule_;       // the expression after "plural="
    unsigned pluralForms_ = 2;
};

// The value of a plural rule, a C expression in n of integers, "?:", "||",
// "&&", comparisons, "+ - * / %", "!" and brackets, as catalogues write it;
// the English rule (n != 1) when it does not read, and 0 when the value is
// not below forms.
unsigned EvaluatePluralRule(std::string_view rule, std::uint64_t n, unsigned forms);

} // namespace batch
