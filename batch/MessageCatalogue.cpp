/*
 * Finds translations in the bytes of a compiled catalogue without copying them, and works out
 * which plural form a number takes. The constructor reads the header, checks both string tables
 * entry by entry, and leaves the catalogue empty if anything does not fit. Find and FindPlural
 * then search the sorted English texts through IndexOf and return pointers into those same bytes,
 * which must therefore outlive the catalogue. For plurals, PluralForm hands the rule copied from
 * the header to PluralRule, which parses and evaluates it anew for each number.
 */
#include "MessageCatalogue.h"

#include <cstring>
#include <optional>

namespace batch {

namespace {

// The same four bytes read in the two byte orders: a catalogue written on a machine of the other
// order shows the second value, and its numbers then need Swap.
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// The header: magic, revision, count, the two tables' offsets, the hash
// table's size and offset (not used: the English texts are sorted).
constexpr std::size_t kHeaderBytes = 28;

// Reverses the four bytes: 0x01020304 gives 0x01, 0x0200, 0x030000 and 0x04000000, together
// 0x04030201.
std::uint32_t Swap(std::uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00) | ((value << 8) & 0xFF0000) | (value << 24);
}

// A recursive-descent reader of a plural rule, evaluating as it reads.
class PluralRule
{
public:
    PluralRule(std::string_view text, std::uint64_t n) : text_(text), n_(n) { }

    // Reads the whole rule, up to a ";" or the end of the text; anything left over, as in "n 1",
    // makes it unreadable. Good for one call per object, since position_ is not set back.
    std::optional<std::uint64_t> Value()
    {
        const std::uint64_t value = Conditional();
        SkipBlanks();
        if (failed_ || (position_ < text_.size() && text_[position_] != ';'))
            return std::nullopt;
        return value;
    }

private:
    void SkipBlanks()
    {
        while (position_ < text_.size() &&
               (text_[position_] == ' ' || text_[position_] == '\t' || text_[position_] == '\n'))
            ++position_;
    }

    // Moves past the token only if it comes next; otherwise just blanks are skipped, so the caller
    // can try another token at the same place.
    bool Take(std::string_view token)
    {
        SkipBlanks();
        if (text_.substr(position_).starts_with(token)) {
            position_ += token.size();
            return true;
        }
        return false;
    }

    // Each level calls the next tighter one, which gives C's precedence. Both branches are read
    // whatever the condition, because reading is what moves position_. With n = 3, "n==1 ? 0 :
    // n<=4 ? 1 : 2" has condition 0, and its false branch, read as a conditional of its own, gives
    // 1.
    std::uint64_t Conditional()
    {
        const std::uint64_t condition = Or();
        if (!Take("?"))
            return condition;
        const std::uint64_t whenTrue = Conditional();
        if (!Take(":"))
            failed_ = true;
        const std::uint64_t whenFalse = Conditional();
        return condition != 0 ? whenTrue : whenFalse;
    }

    std::uint64_t Or()
    {
        std::uint64_t value = And();
        while (Take("||")) {
            // The right side is read before the test: inside a short-circuiting || it would stay
            // unread when value is already true, and the rest of the rule would be misread.
            const std::uint64_t right = And();
            value = (value != 0 || right != 0) ? 1 : 0;
        }
        return value;
    }

    std::uint64_t And()
    {
        std::uint64_t value = Equality();
        while (Take("&&")) {
            const std::uint64_t right = Equality();
            value = (value != 0 && right != 0) ? 1 : 0;
        }
        return value;
    }

    std::uint64_t Equality()
    {
        std::uint64_t value = Relation();
        while (true) {
            if (Take("==")) {
                value = value == Relation() ? 1 : 0;
            } else if (Take("!=")) {
                value = value != Relation() ? 1 : 0;
            } else {
                return value;
            }
        }
    }

    // The two-character operators are tried first, as "<" would also match the start of "<=" and
    // leave a "=" that no operand can begin with.
    std::uint64_t Relation()
    {
        std::uint64_t value = Sum();
        while (true) {
            if (Take("<=")) {
                value = value <= Sum() ? 1 : 0;
            } else if (Take(">=")) {
                value = value >= Sum() ? 1 : 0;
            } else if (Take("<")) {
                value = value < Sum() ? 1 : 0;
            } else if (Take(">")) {
                value = value > Sum() ? 1 : 0;
            } else {
                return value;
            }
        }
    }

    std::uint64_t Sum()
    {
        std::uint64_t value = Product();
        while (true) {
            if (Take("+")) {
                value += Product();
            } else if (Take("-")) {
                // Unsigned arithmetic: n-2 with n = 1 wraps to 2^64 - 1 rather than -1, so "n-2<3"
                // is false.
                value -= Product();
            } else {
                return value;
            }
        }
    }

    std::uint64_t Product()
    {
        std::uint64_t value = Unary();
        while (true) {
            if (Take("*")) {
                value *= Unary();
            } else if (Take("/")) {
                const std::uint64_t divisor = Unary();
                // A zero divisor gives 0 and the rule still counts as readable; dividing would be
                // undefined behaviour.
                value = divisor == 0 ? 0 : value / divisor;
            } else if (Take("%")) {
                const std::uint64_t divisor = Unary();
                value = divisor == 0 ? 0 : value % divisor;
            } else {
                return value;
            }
        }
    }

    std::uint64_t Unary()
    {
        // "!=" is no negation.
        SkipBlanks();
        if (position_ + 1 < text_.size() && text_[position_] == '!' &&
            text_[position_ + 1] != '=') {
            ++position_;
            // Applies to the next operand only, so "!n==1" means (!n)==1, as in C.
            return Unary() == 0 ? 1 : 0;
        }
        return Primary();
    }

    std::uint64_t Primary()
    {
        // Brackets nest at most this deep: no rule needs more, and a text
        // of brackets cannot exhaust the stack.
        constexpr int kDeepest = 32;
        if (Take("(")) {
            // The 33rd open bracket fails the rule; depth_ counts brackets open at once, not
            // brackets in all.
            if (++depth_ > kDeepest) {
                failed_ = true;
                return 0;
            }
            const std::uint64_t value = Conditional();
            --depth_;
            if (!Take(")"))
                failed_ = true;
            return value;
        }
        if (Take("n"))
            return n_;
        SkipBlanks();
        // No operand where one must stand, as in an empty rule or after a trailing operator.
        if (position_ >= text_.size() || text_[position_] < '0' || text_[position_] > '9') {
            failed_ = true;
            return 0;
        }
        std::uint64_t value = 0;
        while (position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9')
            value = value * 10 + static_cast<std::uint64_t>(text_[position_++] - '0');
        return value;
    }

    std::string_view text_;
    std::uint64_t n_;
    std::size_t position_ = 0;
    int depth_ = 0;
    // Never cleared once set: the readers carry on with some value, and Value discards the result
    // at the end.
    bool failed_ = false;
};

// The value of a header field ("Plural-Forms: ..."), up to its line's end.
std::string_view HeaderField(std::string_view header, std::string_view name)
{
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string_view::npos)
            end = header.size();
        const std::string_view line = header.substr(start, end - start);
        // The colon must follow the name directly, so a longer field name with the same beginning
        // does not match. The blank after the colon stays in the value.
        if (line.starts_with(name) && line.substr(name.size()).starts_with(':'))
            return line.substr(name.size() + 1);
        start = end + 1;
    }
    return {};
}

} // namespace

// For "n==1 ? 0 : n<=4 ? 1 : 2" and n = 5 the value is 2: form 2 if forms is 3, but form 0 if
// forms is 2. The fallback for an unreadable rule passes the same limit, so with one form it also
// gives 0.
unsigned EvaluatePluralRule(std::string_view rule, std::uint64_t n, unsigned forms)
{
    const std::optional<std::uint64_t> value = PluralRule(rule, n).Value();
    const std::uint64_t form = value ? *value : (n != 1 ? 1 : 0);
    return form < forms ? static_cast<unsigned>(form) : 0;
}

MessageCatalogue::MessageCatalogue(std::string_view bytes) : bytes_(bytes)
{
    if (bytes.size() < kHeaderBytes)
        return;
    // Copied rather than read in place, since the bytes need not be aligned for 32-bit numbers.
    std::uint32_t word[7];
    std::memcpy(word, bytes.data(), sizeof word);
    if (word[0] == kSwappedMagic) {
        // Set before the first call of String, which swaps the table entries by it.
        swapped_ = true;
        for (std::uint32_t &value : word)
            value = Swap(value);
    } else if (word[0] != kMagic) {
        return;
    }
    // The count is checked by dividing the room after each table's start, so no product can
    // overflow: 100 bytes with a table at 28 leave 72, enough for 9 entries.
    const std::size_t count = word[2];
    originals_ = word[3];
    translations_ = word[4];
    // Both tables within the bytes, 8 bytes an entry.
    if (originals_ > bytes.size() || translations_ > bytes.size() ||
        count > (bytes.size() - originals_) / 8 || count > (bytes.size() - translations_) / 8)
        return;
    count_ = count;
    // One bad entry empties the whole catalogue. IndexOf can therefore pass each English text to
    // strcmp without testing for null or a missing zero byte.
    for (std::size_t i = 0; i < count_; ++i) {
        if (String(originals_, i).data() == nullptr || String(translations_, i).data() == nullptr) {
            count_ = 0;
            return;
        }
    }
    // The header is the translation of the empty text, the first sorted.
    if (count_ > 0 && English(0).empty()) {
        const std::string_view rules = HeaderField(Translation(0), "Plural-Forms");
        const std::size_t formsAt = rules.find("nplurals=");
        if (formsAt != std::string_view::npos) {
            unsigned forms = 0;
            for (std::size_t i = formsAt + 9;
                 i < rules.size() && rules[i] >= '0' && rules[i] <= '9'; ++i)
                forms = forms * 10 + static_cast<unsigned>(rules[i] - '0');
            // A count outside 1 to 6 leaves the default of 2.
            if (forms >= 1 && forms <= 6)
                pluralForms_ = forms;
        }
        // "nplurals=" does not match here, as its "s" stands before the "=".
        const std::size_t ruleAt = rules.find("plural=");
        if (ruleAt != std::string_view::npos)
            pluralRule_ = std::string(rules.substr(ruleAt + 7));
    }
}

// Entry i of a table: its length and offset; a string that lies within the
// bytes and ends with a zero byte, or a null view.
std::string_view MessageCatalogue::String(std::size_t table, std::size_t i) const
{
    std::uint32_t entry[2];
    std::memcpy(entry, bytes_.data() + table + 8 * i, sizeof entry);
    if (swapped_) {
        entry[0] = Swap(entry[0]);
        entry[1] = Swap(entry[1]);
    }
    // The length must be less than the room after the offset, so that the zero byte fits too: in
    // 100 bytes, offset 95 allows length 4, with the zero at 99, but not 5. An empty string still
    // has a non-null data pointer, which tells it from a failure.
    const std::size_t length = entry[0], offset = entry[1];
    if (offset > bytes_.size() || length >= bytes_.size() - offset ||
        bytes_[offset + length] != '\0')
        return {};
    return bytes_.substr(offset, length);
}

std::string_view MessageCatalogue::English(std::size_t i) const
{
    return String(originals_, i);
}

std::string_view MessageCatalogue::Translation(std::size_t i) const
{
    return String(translations_, i);
}

std::optional<std::size_t> MessageCatalogue::IndexOf(const char *english) const
{
    // The English texts are sorted by their bytes, as strcmp orders them; a
    // text with plural forms is found by its singular, before its zero byte.
    std::size_t low = 0, high = count_;
    // The match, if there is one, lies from low up to but not including high; an empty catalogue
    // ends the search at once.
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const int order = std::strcmp(English(middle).data(), english);
        if (order == 0)
            return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return std::nullopt;
}

const char *MessageCatalogue::Find(const char *english) const
{
    // The empty text's entry holds the catalogue's header, which must not appear as a message.
    if (*english == '\0')
        return nullptr;
    const std::optional<std::size_t> i = IndexOf(english);
    // An entry with an empty translation counts as untranslated.
    if (!i || Translation(*i).empty())
        return nullptr;
    return Translation(*i).data();
}

unsigned MessageCatalogue::PluralForm(std::uint64_t n) const
{
    if (pluralRule_.empty())
        return n != 1 ? 1 : 0;
    return EvaluatePluralRule(pluralRule_, n, pluralForms_);
}

const char *MessageCatalogue::FindPlural(const char *singular, std::uint64_t n) const
{
    if (*singular == '\0')
        return nullptr;
    const std::optional<std::size_t> i = IndexOf(singular);
    if (!i)
        return nullptr;
    // The forms follow one another, each ending with a zero byte.
    std::string_view form = Translation(*i);
    // Drops one form a turn: from "a\0b\0c" form 1 removes two bytes and leaves "b\0c". If the
    // translation has fewer forms than the number asks for, there is no result.
    for (unsigned k = PluralForm(n); k > 0; --k) {
        const std::size_t end = form.find('\0');
        if (end == std::string_view::npos)
            return nullptr;
        form.remove_prefix(end + 1);
    }
    // The last form has no zero byte within the view; its own lies just after it, as String
    // checked. An empty form, in the middle or at the end, counts as untranslated.
    const std::size_t end = form.find('\0');
    if (form.empty() || end == 0)
        return nullptr;
    return form.data();
}
} // namespace batch
