/*
 * Runs a table of recipient and payer addresses through SlipAddressBlocks::make and compares every
 * printed line. recipientAt and payerAt turn each table entry into the rows that make takes, and
 * country() stands in for the lookup of country names. The expected blocks have fixed sizes, six
 * lines for the recipient and five for the payer, so the cases cover what is squeezed, joined or
 * dropped to fit. A second check counts the payer's postal code over the whole block.
 */
#include "printing/slips/SlipAddressBlocks.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using Lower = SlipAddressBlocks::Lower;
using Lines6 = std::array<QString, 6>;
using Lines5 = std::array<QString, 5>;

// No text may be null, as the test reads the first character of `pcode`; an empty string means
// that the part is absent.
struct Address {
    const char* name1;
    const char* name2;
    const char* addr1;
    const char* addr2;
    const char* city;
    const char* prov;
    const char* pcode;
    // The addresses that keep 4 expect the province after the city. Those with 77 or 999 carry the
    // province ZZ and expect the postal code there instead.
    std::int32_t country = 4;
};

Recipient recipientAt(const Address& a)
{
    Recipient r;
    r.NAME_01 = QString::fromUtf8(a.name1);
    r.NAME_02 = QString::fromUtf8(a.name2);
    r.ADDR_01 = QString::fromUtf8(a.addr1);
    r.ADDR_02 = QString::fromUtf8(a.addr2);
    r.CITY = QString::fromUtf8(a.city);
    r.PROV = QString::fromUtf8(a.prov);
    r.PCODE = QString::fromUtf8(a.pcode);
    r.PDL_COUNTRY = a.country;
    return r;
}

// Fills the payer's SLIP fields, the name and address meant for slips.
Payer payerAt(const Address& a)
{
    Payer p;
    p.SLIPNAME_01 = QString::fromUtf8(a.name1);
    p.SLIPNAME_02 = QString::fromUtf8(a.name2);
    p.SLIPADDR_01 = QString::fromUtf8(a.addr1);
    p.SLIPADDR_02 = QString::fromUtf8(a.addr2);
    p.SLIPCITY = QString::fromUtf8(a.city);
    p.SLIPPROV = QString::fromUtf8(a.prov);
    p.SLIPPCODE = QString::fromUtf8(a.pcode);
    p.PDL_SLIPCOUNTRY = a.country;
    return p;
}

// The lookup file of the tests knows one country.
QString country(std::int32_t id)
{
    // Any other id, 4 and 999 included, gives an empty name, and the expected blocks then have no
    // country line.
    return id == 77 ? QStringLiteral("FRANCE") : QString();
}

const Address kShortRecipient{"ANN", "", "1 MAIN", "", "VICTORIA", "BC", "V8V 1A1"};
// The first name, first address line and postal code are empty, so the gaps lie at the top, in the
// middle and at the end of the block.
const Address kGappedRecipient{"", "BOB", "", "APT 2", "VICTORIA", "BC", ""};
// The spaces after the city are deliberate: the expected line is "VICTORIA,  BC", with the city
// trimmed before the comma.
const Address kFullRecipient{"ANN", "BOB", "1 MAIN", "APT 2", "VICTORIA  ", "BC", "V8V 1A1"};
const Address kShortPayer{"ACME", "", "1 BAY", "", "TORONTO", "ON", "M5J 2N8"};
const Address kGappedPayer{"", "TRUST", "", "FLOOR 2", "TORONTO", "ON", ""};
const Address kFullPayer{"ACME", "TRUST", "1 BAY", "FLOOR 2", "TORONTO ", "ON", "M5J 2N8"};
// Two names, two address lines, the city with its postal code and the country make six lines, one
// more than a payer's block holds.
const Address kForeignPayer{"ACME", "TRUST", "1 RUE", "ETAGE 2", "PARIS", "ZZ", "75001", 77};

TEST(SlipAddressBlocks, BlocksSqueezeFitTheFormAndOnlyTheChosenOneStartsLower)
{
    struct Case {
        const char* what;
        Address recipient;
        Address payer;
        Lower lower;
        // A lowered block starts with a line of one space, while unused lines at the end are empty
        // strings. The comparison is exact, so the two can't be swapped.
        Lines6 recipientLines;
        Lines5 payerLines;
    };
    // Lowering needs a free last line. The short payer fills 4 of 5 lines and moves down one, so
    // "M5J 2N8" goes from the fourth line to the fifth. The full recipient fills all 6 and stays
    // where it is even when chosen.
    const Case cases[] = {
        {"short blocks, the recipient's lower",
         kShortRecipient,
         kShortPayer,
         Lower::Recipient,
         {" ", "ANN", "1 MAIN", "VICTORIA,  BC", "V8V 1A1", ""},
         {"ACME", "1 BAY", "TORONTO,  ON", "M5J 2N8", ""}},
        {"short blocks, the payer's lower",
         kShortRecipient,
         kShortPayer,
         Lower::Payer,
         {"ANN", "1 MAIN", "VICTORIA,  BC", "V8V 1A1", "", ""},
         {" ", "ACME", "1 BAY", "TORONTO,  ON", "M5J 2N8"}},
        {"short blocks, neither lower",
         kShortRecipient,
         kShortPayer,
         Lower::Neither,
         {"ANN", "1 MAIN", "VICTORIA,  BC", "V8V 1A1", "", ""},
         {"ACME", "1 BAY", "TORONTO,  ON", "M5J 2N8", ""}},
        {"gaps squeezed, the recipient's lower",
         kGappedRecipient,
         kGappedPayer,
         Lower::Recipient,
         {" ", "BOB", "APT 2", "VICTORIA,  BC", "", ""},
         {"TRUST", "FLOOR 2", "TORONTO,  ON", "", ""}},
        {"gaps squeezed, the payer's lower",
         kGappedRecipient,
         kGappedPayer,
         Lower::Payer,
         {"BOB", "APT 2", "VICTORIA,  BC", "", "", ""},
         {" ", "TRUST", "FLOOR 2", "TORONTO,  ON", ""}},
        // Six payer lines: the postal code joins the city line, and a full line 5 stays put.
        {"full blocks",
         kFullRecipient,
         kFullPayer,
         Lower::Payer,
         {"ANN", "BOB", "1 MAIN", "APT 2", "VICTORIA,  BC", "V8V 1A1"},
         {"ACME", "TRUST", "1 BAY", "FLOOR 2", "TORONTO,  ON  M5J 2N8"}},
        {"full blocks, the recipient's chosen",
         kFullRecipient,
         kFullPayer,
         Lower::Recipient,
         {"ANN", "BOB", "1 MAIN", "APT 2", "VICTORIA,  BC", "V8V 1A1"},
         {"ACME", "TRUST", "1 BAY", "FLOOR 2", "TORONTO,  ON  M5J 2N8"}},
        // A foreign payer's six lines: the second name line gives way to the country.
        {"foreign payer",
         kShortRecipient,
         kForeignPayer,
         Lower::Payer,
         {"ANN", "1 MAIN", "VICTORIA,  BC", "V8V 1A1", "", ""},
         {"ACME", "1 RUE", "ETAGE 2", "PARIS,  75001", "FRANCE"}},
        {"foreign payer, country unknown",
         kShortRecipient,
         {"ACME", "TRUST", "1 RUE", "ETAGE 2", "PARIS", "ZZ", "75001", 999},
         Lower::Payer,
         {"ANN", "1 MAIN", "VICTORIA,  BC", "V8V 1A1", "", ""},
         {"ACME", "TRUST", "1 RUE", "ETAGE 2", "PARIS,  75001"}},
        {"foreign recipient",
         {"ANN", "BOB", "1 RUE", "", "PARIS", "ZZ", "75001", 77},
         kShortPayer,
         Lower::Recipient,
         {"ANN", "BOB", "1 RUE", "PARIS,  75001", "FRANCE", ""},
         {"ACME", "1 BAY", "TORONTO,  ON", "M5J 2N8", ""}},
    };
    for (const Case& c : cases) {
        // The same two addresses appear with different `lower` values, so a difference in the
        // result comes from that choice alone.
        const SlipAddressBlocks b =
            SlipAddressBlocks::make(recipientAt(c.recipient), payerAt(c.payer), country, c.lower);
        EXPECT_EQ(b.recipient, c.recipientLines) << c.what;
        EXPECT_EQ(b.payer, c.payerLines) << c.what;
        // Whichever block moves, a payer's postal code prints once.
        if (*c.payer.pcode != '\0') {
            // Payers without a code are skipped, because an empty string is counted at every
            // position of a line.
            const QString code = QString::fromUtf8(c.payer.pcode);
            int codes = 0;
            // Summed over all five lines, so a code that was joined to the city line and also kept
            // on its own line would give 2.
            for (const QString& line : b.payer)
                codes += int(line.count(code));
            EXPECT_EQ(codes, 1) << c.what;
        }
    }
}

} // namespace
} // namespace qb
