// The catalogue reader of the Windows program against the C library's
// gettext, which the Linux program uses: both read the same compiled
// catalogue, and must give the same text for every entry and the same
// plural form for every number, so that both programs say the same.
#include "EmbeddedCatalogues.h"
#include "MessageCatalogue.h"
#include "Messages.h"
#include "ScopedLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GettextAgreement, EveryEntryAndPluralForm)
{
    const ScopedLanguage czech(ScopedLanguage::kCzech);
    ASSERT_TRUE(batch::MessagesTranslated()) << "gettext found no Czech catalogue";
    std::size_t compared = 0;
    for (const batch::EmbeddedCatalogue &embedded : batch::EmbeddedCatalogues()) {
        if (embedded.language != "cs")
            continue;
        const batch::MessageCatalogue catalogue(embedded.bytes);
        ASSERT_FALSE(catalogue.Empty());
        // Entry 0 is the header.
        for (std::size_t i = 1; i < catalogue.Count(); ++i) {
            const std::string_view english = catalogue.English(i);
            const std::size_t zero = english.find('\0');
            const std::string singular(english.substr(0, zero));
            if (zero == std::string_view::npos) {
                EXPECT_STREQ(batch::Translate(singular.c_str()), catalogue.Find(singular.c_str()));
            } else {
                const std::string plural(english.substr(zero + 1));
                for (std::uint64_t n = 0; n < 1030; n += n < 130 ? 1 : 7)
                    EXPECT_STREQ(batch::TranslatePlural(singular.c_str(), plural.c_str(), n),
                                 catalogue.FindPlural(singular.c_str(), n))
                            << singular << ", n = " << n;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 100U);
}

} // namespace
