// Lookup entries bound to a form's code and PDL_ id fields, on the supplied lookup file.
#include "core/lookup/LookupEntryBinder.h"

#include "core/data/DataDictionary.h"
#include "platform/ui/FormBinding.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace qb {
namespace {

QString supplied(const char* name)
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QString::fromLatin1(name));
}

class BoundEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        dict = std::make_unique<DataDictionary>(
            FileNames::of(work.path(), work.path(), supplied("English.TPS")), sink);
        ASSERT_TRUE(dict->lookup.open());
    }
    // The field decides whether the entry shows the code or the description; the topic limits
    // which records it can find.
    std::unique_ptr<LookupEntryClass> entry(LookupEntryClass::Field field, int topic,
                                            unsigned flags = 22)
    {
        auto e = std::make_unique<LookupEntryClass>();
        e->init(dict->lookup, field, 1, flags, topic);
        return e;
    }
    // Looks the id up by topic and code, both of which must be set before the fetch. It overwrites
    // the current record of the shared lookup file. A missing code gives -1, which cannot be
    // mistaken for 0, the id of a blank entry.
    std::int32_t idOf(int topic, const char* code)
    {
        dict->lookup.clearRecord();
        dict->lookup.rec().TOPIC = topic;
        dict->lookup.rec().ABBREVIATION = QString::fromLatin1(code);
        return dict->lookup.tryFetch(Lookup::Key_Code) ? dict->lookup.rec().AUTOINC : -1;
    }
    // Selecting everything first makes the first key replace the old text. Real key clicks are
    // used so that the entry sees an edit by the user, which setText() would not signal.
    static void retype(LookupEntryClass& e, const char* text)
    {
        e.entry()->selectAll();
        QTest::keyClicks(e.entry(), QString::fromLatin1(text));
    }

    // Members are destroyed in reverse order, so the dictionary goes before the sink it reports to
    // and the directory it works in.
    QTemporaryDir work;
    test::RecordingSink sink;
    std::unique_ptr<DataDictionary> dict;
};

TEST_F(BoundEntry, CodeAndIdLoadStoreAndTellAnEdit)
{
    const auto on = idOf(LookupTopic::ProvState, "ON");
    const auto qc = idOf(LookupTopic::ProvState, "QC");
    auto province = entry(LookupEntryClass::Field::Code, LookupTopic::ProvState);
    auto country = entry(LookupEntryClass::Field::Description, LookupTopic::Country);
    // A name given before binding is kept. The province entry has none, so it takes PYR_SLIPPROV
    // from the first field bound to it, and its button adds _BTN.
    country->entry()->setObjectName(QStringLiteral("L_SLIPCOUNTRY"));
    FormBinding<Payer> fields(Payer::layout(), sink);
    // One entry serves two fields, the code and the id of the same record. The field matching what
    // the entry shows comes first: the code here, the id for the country, which shows a
    // description.
    fields.bind(province.get(), {"SLIPPROV", "PDL_SLIPPROV"});
    fields.bind(country.get(), {"PDL_SLIPCOUNTRY", "SLIPCOUNTRY_CODE"});
    EXPECT_EQ(province->entry()->objectName(), QStringLiteral("PYR_SLIPPROV"));
    EXPECT_EQ(province->button()->objectName(), QStringLiteral("PYR_SLIPPROV_BTN"));
    EXPECT_EQ(country->entry()->objectName(), QStringLiteral("L_SLIPCOUNTRY"));

    Payer loaded;
    loaded.SLIPPROV = QStringLiteral("ON");
    // Code and id have to name the same record, as loading must leave both unchanged.
    loaded.PDL_SLIPPROV = on;
    loaded.SLIPCOUNTRY_CODE = QStringLiteral("CAN");
    loaded.PDL_SLIPCOUNTRY = LookupId::CAN;

    struct Case {
        const char* name;
        LookupEntryClass* entry;
        const char* shown;
        const char* typed;
        // Applies to a copy of the loaded record what the typing should change, so each case
        // states only its own two fields.
        std::function<void(Payer&)> edited;
        const char* typedBack;
    } cases[] = {
        {"code entry", province.get(), "ON", "QC",
         [&](Payer& p) {
             p.SLIPPROV = QStringLiteral("QC");
             p.PDL_SLIPPROV = qc;
         },
         "ON"},
        {"description entry", country.get(), "Canada", "Mexico",
         [&](Payer& p) {
             p.SLIPCOUNTRY_CODE = QStringLiteral("MEX");
             p.PDL_SLIPCOUNTRY = idOf(LookupTopic::Country, "MEX");
         },
         "Canada"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again sets a new point of comparison, so the second case does not inherit edits
        // from the first.
        fields.load(loaded);
        EXPECT_EQ(c.entry->entry()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(fields.current().PDL_SLIPPROV, on);
        EXPECT_EQ(fields.current().SLIPCOUNTRY_CODE, QStringLiteral("CAN"));
        EXPECT_FALSE(fields.dirty());
        retype(*c.entry, c.typed);
        EXPECT_TRUE(fields.dirty());
        Payer expected = loaded;
        c.edited(expected);
        // All four fields are compared, which also proves that typing in one entry leaves the
        // fields of the other alone.
        EXPECT_EQ(fields.current().SLIPPROV, expected.SLIPPROV);
        EXPECT_EQ(fields.current().PDL_SLIPPROV, expected.PDL_SLIPPROV);
        EXPECT_EQ(fields.current().SLIPCOUNTRY_CODE, expected.SLIPCOUNTRY_CODE);
        EXPECT_EQ(fields.current().PDL_SLIPCOUNTRY, expected.PDL_SLIPCOUNTRY);
        // Dirty is judged against the loaded values and is not a flag that stays set: ON to QC
        // makes the form dirty, and QC back to ON clears it.
        retype(*c.entry, c.typedBack);
        EXPECT_FALSE(fields.dirty());
    }
}

// The blank replaces the primed province in the entry and in both fields, and it becomes the
// starting point for dirty(). Otherwise an untouched new record would look edited.
TEST_F(BoundEntry, ABlankStartOnInsertIsNoEditOfTheUsers)
{
    auto province = entry(LookupEntryClass::Field::Code, LookupTopic::ProvState,
                          22 | LookupEntryClass::PrimeBlank);
    FormBinding<Payer> fields(Payer::layout(), sink);
    fields.bind(province.get(), {"SUMPROV", "PDL_SUMPROV"});
    fields.load(Payer{}, Request::Insert); // primed with "BC"
    EXPECT_EQ(province->entry()->text(), QString());
    EXPECT_EQ(fields.current().SUMPROV, QString());
    EXPECT_EQ(fields.current().PDL_SUMPROV, 0);
    EXPECT_FALSE(fields.dirty());
}

TEST_F(BoundEntry, AnEntryWithTheIdAloneStoresTheId)
{
    auto country = entry(LookupEntryClass::Field::Description, LookupTopic::Country);
    FormBinding<Transmitter> fields(Transmitter::layout(), sink);
    // Only the id is bound, so no code field exists to fall back on: the text shown has to be
    // found from the id, and typing has to give a new one.
    fields.bind(country.get(), {"PDL_COUNTRY"}).required();
    Transmitter t;
    t.PDL_COUNTRY = LookupId::USA;
    fields.load(t);
    EXPECT_EQ(country->entry()->text(), QStringLiteral("United States"));
    retype(*country, "Canada");
    EXPECT_EQ(fields.current().PDL_COUNTRY, LookupId::CAN);
    EXPECT_EQ(fields.firstFailure(), nullptr);
    // No country: a required entry fails.
    t.PDL_COUNTRY = 0;
    fields.load(t);
    EXPECT_EQ(country->entry()->text(), QString());
    // The failure is reported as the line edit itself, while nullptr above means that no field
    // failed.
    EXPECT_EQ(fields.firstFailure(), country->entry());
}

} // namespace
} // namespace qb
