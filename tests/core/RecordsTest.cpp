/*
 * Checks the rules attached to record layouts and job codes without opening a data file. Field
 * validation is run with a recording sink, to see the message number and its arguments, and
 * whole-record validation with a null sink, to see the result alone. The remaining tests cover
 * copying between two layouts by field name and the job titles in both languages.
 */
#include "core/data/JobCode.h"
#include "core/data/Payer.h"
#include "core/data/Transmitter.h"
#include "core/data/Users.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(FieldChecks, TransmitterSalutationMustBeMOrF)
{
    // The check is exact: lower-case "m" is refused, and so is an empty value.
    struct Case {
        const char* value;
        bool valid;
    } cases[] = {{"M", true}, {"F", true}, {"m", false}, {"", false}, {"X", false}};
    for (const auto& c : cases) {
        // A new sink for each case, so that ids() holds the messages of this check alone.
        test::RecordingSink sink;
        Transmitter t;
        t.TECHSEX = QString::fromLatin1(c.value);
        EXPECT_EQ(Transmitter::validateField(t, "TECHSEX", &sink), c.valid) << c.value;
        EXPECT_EQ(Transmitter::validateRecord(t, nullptr).empty(), c.valid) << c.value;
        if (!c.valid) {
            ASSERT_EQ(sink.ids(), std::vector<int>{17});
            EXPECT_EQ(sink.shown()[0].args.field, QStringLiteral("TRA:TechSex"));
            EXPECT_EQ(sink.shown()[0].args.message, QStringLiteral("'Male','Female'"));
            // Carries the recorded arguments on into the catalogue, which shows that field name
            // and value list land in the right places of the text.
            const Message m = MessageCatalogue::format(17, Language::English, sink.shown()[0].args);
            EXPECT_EQ(m.text, QStringLiteral("The value of TRA:TechSex must be in the list : "
                                             "'Male','Female'."));
        }
    }
}

TEST(FieldChecks, OperatorTaxOfficeIsInRange)
{
    // 99 is the last value accepted and 100 the first refused; 255 is the largest the 8-bit field
    // can hold.
    struct Case {
        int value;
        bool valid;
    } cases[] = {{0, true}, {99, true}, {100, false}, {255, false}};
    for (const auto& c : cases) {
        test::RecordingSink sink;
        Users u;
        u.TAXOFFICE = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(Users::validateField(u, "TAXOFFICE", &sink), c.valid) << c.value;
        // The record check answers with the name of the failing field, or with an empty string
        // when the record is valid.
        EXPECT_EQ(Users::validateRecord(u, nullptr), c.valid ? "" : "TAXOFFICE");
        if (!c.valid) {
            ASSERT_EQ(sink.ids(), std::vector<int>{18});
            EXPECT_EQ(sink.shown()[0].args.field, QStringLiteral("USR:TaxOffice"));
            EXPECT_EQ(sink.shown()[0].args.message, QStringLiteral("0 .. 99"));
        }
    }
    // Without a sink nothing is shown.
    Users u;
    u.TAXOFFICE = 100;
    EXPECT_FALSE(Users::validateField(u, "TAXOFFICE", nullptr));
}

TEST(RecordLayouts, CopyByNamesClearsTheTargetAndCopiesSharedFields)
{
    Payer from;
    from.SUMNAME = QStringLiteral("Name");
    from.CONTACTPHONE = 6045551234;
    from.CERTIFYTITLE = QStringLiteral("Treasurer");
    Users to;
    // These two values are there to be lost: the copy must clear the target first, or "stale" and
    // 7 would survive.
    to.USERNAME = QStringLiteral("stale");
    to.TAXOFFICE = 7;
    EXPECT_EQ(copyByNames(Payer::layout(), from, Users::layout(), to), "");
    EXPECT_EQ(to.CONTACTPHONE, 6045551234);
    EXPECT_EQ(to.CERTIFYTITLE, QStringLiteral("Treasurer"));
    EXPECT_TRUE(to.USERNAME.isEmpty());
    EXPECT_EQ(to.TAXOFFICE, 0);
    EXPECT_EQ(to.AUTOINC, from.AUTOINC);
}

TEST(JobCodes, TitlesInBothLanguages)
{
    struct Case {
        // An unknown job, 999 here, gives an empty title in both languages.
        int job;
        const char16_t* english;
        const char16_t* french;
    } cases[] = {
        {JobT5Slips, u"T5 Slips", u"Feuillets T5"},
        {JobRevQueXml, u"Make RevQue RL-3 XML File", u"Créer le fichier XML RL-3"},
        {JobRecipientLabels, u"Mailing Labels", u"Étiquettes d'adresse"},
        {JobTransferData, u"Transfer Data", u"Transfert des Données"},
        {999, u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(jobTitle(c.job, Language::English), QString::fromUtf16(c.english));
        EXPECT_EQ(jobTitle(c.job, Language::French), QString::fromUtf16(c.french));
    }
    EXPECT_TRUE(buildsPrintList(JobRecipientLabels));
    EXPECT_FALSE(buildsPrintList(JobPayerLabels));
}

} // namespace
} // namespace qb
