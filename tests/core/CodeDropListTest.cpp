// The code drop lists on the supplied lookup files, alone and bound to the payer's and the
// transmitter's fields.
#include "core/lookup/CodeDropList.h"

#include "core/data/DataDictionary.h"
#include "platform/ui/FormBinding.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

QString supplied(const char* name)
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QString::fromLatin1(name));
}

// Each test opens a dictionary on one of the supplied lookup files; the dictionary's other files
// belong to a temporary directory.
class DropList : public ::testing::Test {
protected:
    void open(const char* lookupFile = "English.TPS")
    {
        dict = std::make_unique<DataDictionary>(
            FileNames::of(work.path(), work.path(), supplied(lookupFile)), sink);
        ASSERT_TRUE(dict->lookup.open());
    }
    QStringList items(const CodeDropList& l) const
    {
        QStringList out;
        for (int i = 0; i < l.count(); ++i)
            out << l.itemText(i);
        return out;
    }

    QTemporaryDir work;
    test::RecordingSink sink;
    std::unique_ptr<DataDictionary> dict;
};

// Reads the same topics from the English and the French file, so the language shown comes from the
// file opened and not from the list.
TEST_F(DropList, ListsTheTopicInCodeOrderInTheInterfaceLanguage)
{
    struct Case {
        const char* file;
        int topic;
        QStringList descriptions;
    } cases[] = {
        {"English.TPS",
         LookupTopic::FilingMethod,
         {"Paper - not yet filed", "Paper - filed", "Internet - not yet filed",
          "Internet - filed"}},
        {"French.TPS",
         LookupTopic::FilingMethod,
         {QString::fromUtf16(u"Papier - à produire"), "Papier - produit",
          "Internet - à transmettre", "Internet - transmis"}},
        {"English.TPS", LookupTopic::Language, {"English", "French"}},
        {"French.TPS", LookupTopic::Language, {"Anglais", QString::fromUtf16(u"Français")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        open(c.file);
        CodeDropList list;
        EXPECT_TRUE(list.fill(dict->lookup, c.topic));
        EXPECT_EQ(items(list), c.descriptions);
    }
    CodeDropList none;
    // Topic 99 has no entries, which fill() reports by returning false.
    EXPECT_FALSE(none.fill(dict->lookup, 99));
}

// Each case shows a stored value, reads it back, then picks a position and reads that. The value
// read is the position plus firstValue; without a position there is no value.
TEST_F(DropList, PositionsAndStoredValues)
{
    open();
    // Values above 4 move down by two, so 5 and 6 fall on the entries for 3 and 4; up to 4 they
    // stay.
    const auto queMethod = [](std::int64_t v) { return v > 4 ? v - 2 : v; };
    struct Case {
        const char* name;
        int topic;
        // The value that position 0 stands for: 0 for the language, 1 for the code lists.
        int firstValue;
        bool mapped;
        std::int64_t stored;
        int shown; // position, -1 for none
        // What stored() gives before a choice is made. It is empty at position -1, and after
        // mapping it is the shown value: 5 becomes 3, at position 2.
        std::optional<std::int64_t> storedAsShown;
        int chosen;
        std::int64_t storedAfter;
    } cases[] = {
        {"language: French is 1", LookupTopic::Language, 0, false, 1, 1, 1, 0, 0},
        {"code list: entry n is n", LookupTopic::FilingMethod, 1, false, 3, 2, 3, 3, 4},
        {"code list: 0 has no entry", LookupTopic::FilingMethod, 1, false, 0, -1, {}, 0, 1},
        {"past the last entry", LookupTopic::PayerDataType, 1, false, 4, -1, {}, 2, 3},
        {"Quebec 5 shows as 3", LookupTopic::FilingMethod, 1, true, 5, 2, 3, 2, 3},
        {"Quebec 6 shows as 4", LookupTopic::FilingMethod, 1, true, 6, 3, 4, 1, 2},
        {"Quebec 2 stays", LookupTopic::FilingMethod, 1, true, 2, 1, 2, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CodeDropList list(c.firstValue);
        if (c.mapped)
            list.shownAs = queMethod;
        // A value shown before the list is filled shows once it is.
        list.setStored(c.stored);
        list.fill(dict->lookup, c.topic);
        EXPECT_EQ(list.currentIndex(), c.shown);
        EXPECT_EQ(list.stored(), c.storedAsShown);
        list.setCurrentIndex(c.chosen);
        EXPECT_EQ(list.stored(), c.storedAfter);
    }
}

// Payer keeps the language as a number and the filing methods as text; the same kind of list
// serves both through the binding.
TEST_F(DropList, BindsToNumberAndTextFields)
{
    open();
    // Starts at 0, so that French, the second entry, is 1. The two filing lists use the default,
    // where the first entry is 1.
    auto language = std::make_unique<CodeDropList>(0);
    auto filing = std::make_unique<CodeDropList>();
    auto queFiling = std::make_unique<CodeDropList>();
    language->fill(dict->lookup, LookupTopic::Language);
    filing->fill(dict->lookup, LookupTopic::FilingMethod);
    queFiling->fill(dict->lookup, LookupTopic::FilingMethod);
    queFiling->shownAs = [](std::int64_t v) { return v > 4 ? v - 2 : v; };
    FormBinding<Payer> fields(Payer::layout(), sink);
    fields.bind(language.get(), "LANGUAGEISFRENCH");
    fields.bind(filing.get(), "FILINGMETHOD");
    fields.bind(queFiling.get(), "QUEFILINGMETHOD");
    // Binding names the control after its field, with the prefix PYR_.
    EXPECT_EQ(language->objectName(), QStringLiteral("PYR_LANGUAGEISFRENCH"));

    Payer p;
    p.LANGUAGEISFRENCH = 1;
    p.FILINGMETHOD = QStringLiteral("2");
    p.QUEFILINGMETHOD = QStringLiteral("5");
    fields.load(p);
    EXPECT_EQ(language->currentText(), QStringLiteral("French"));
    EXPECT_EQ(filing->currentText(), QStringLiteral("Paper - filed"));
    EXPECT_EQ(queFiling->currentText(), QStringLiteral("Internet - not yet filed"));
    // The list stores what it shows.
    EXPECT_EQ(fields.current().QUEFILINGMETHOD, QStringLiteral("3"));
    // The binding sees no edit although the record holds 5 and the list gives 3: showing a value
    // is not a change.
    EXPECT_FALSE(fields.dirty());

    // Up goes from French to English, 1 to 0; Down goes from the second filing entry to the third,
    // 2 to 3.
    QTest::keyClick(language.get(), Qt::Key_Up);
    QTest::keyClick(filing.get(), Qt::Key_Down);
    EXPECT_TRUE(fields.dirty());
    EXPECT_EQ(fields.current().LANGUAGEISFRENCH, 0);
    EXPECT_EQ(fields.current().FILINGMETHOD, QStringLiteral("3"));
}

// The fixed value 1 wins over the record, which holds 3, and over a later choice of position 2.
TEST_F(DropList, AFixedListStoresItsValueAndCannotBeChanged)
{
    open();
    CodeDropList federal;
    CodeDropList language(0);
    federal.fill(dict->lookup, LookupTopic::FedTransmitterDataType);
    language.fill(dict->lookup, LookupTopic::Language);
    federal.setFixed(1);
    FormBinding<Transmitter> fields(Transmitter::layout(), sink);
    fields.bind(&federal, "FEDDATATYPE");
    fields.bind(&language, "LANGUAGEISFRENCH");

    Transmitter t;
    // Transmitter holds both fields as text, so the language list is loaded from text here and
    // from a number in Payer.
    t.FEDDATATYPE = QStringLiteral("3");
    t.LANGUAGEISFRENCH = QStringLiteral("1");
    fields.load(t);
    EXPECT_FALSE(federal.isEnabled());
    EXPECT_EQ(federal.currentText(), QStringLiteral("Original"));
    EXPECT_EQ(language.currentText(), QStringLiteral("French"));
    const Transmitter now = fields.current();
    EXPECT_EQ(now.FEDDATATYPE, QStringLiteral("1"));
    EXPECT_EQ(now.LANGUAGEISFRENCH, QStringLiteral("1"));
    // A position set by code has no effect on the stored value either; disabling the control stops
    // only the user.
    federal.setCurrentIndex(2);
    EXPECT_EQ(fields.current().FEDDATATYPE, QStringLiteral("1"));
}

} // namespace
} // namespace qb
