/*
 * Reads lookup tables into maps from topic to entries and checks what they hold. One fixture loads
 * the English and French tables from the shared folder once, and its tests look for fixed ids, for
 * the same ids and codes in both languages, and for codes that match list positions. The build
 * tests instead write a small CSV source in a temporary folder, build a table from it, and check
 * the result or the refusal and what is left in the folder.
 */
#include "core/lookup/LookupFiles.h"
#include "core/data/DataDictionary.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qb {
namespace {

struct Entry {
    std::int32_t id;
    QString code;
    QString desc;
};
using Topics = std::map<int, std::vector<Entry>>; // topic -> entries in code order

Topics readAll(const QString& file)
{
    QTemporaryDir work;
    test::RecordingSink sink;
    DataDictionary d(FileNames::of(work.path(), work.path(), file), sink);
    Topics t;
    // ASSERT cannot be used in a function that returns a value, so a table that does not open is
    // recorded as a failure and an empty map is returned. A test that then calls at() on it gets
    // an exception, which fails it too.
    if (!d.lookup.open()) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        return t;
    }
    EXPECT_TRUE(d.isReadOnly(QStringLiteral("Lookup")));
    // Walking by this key puts the entries of a topic in code order. The tests compare the vectors
    // index by index and take the index as the list position.
    d.lookup.set(Lookup::Key_Code);
    while (d.lookup.next())
        t[d.lookup.rec().TOPIC].push_back(
            {d.lookup.rec().AUTOINC, d.lookup.rec().ABBREVIATION, d.lookup.rec().DESC});
    return t;
}

QString shared(const char* name)
{
    return QDir(QStringLiteral(QB_SHARE_DIR)).filePath(QString::fromLatin1(name));
}

class LookupData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        english = new Topics(readAll(shared("English.TPS")));
        french = new Topics(readAll(shared("French.TPS")));
    }
    static void TearDownTestSuite()
    {
        delete english;
        delete french;
    }
    // Looks in one topic and returns nullptr when the topic or the id is missing. The pointer
    // leads into the map's own vector, so it lasts as long as the table.
    static const Entry* byId(const Topics& t, int topic, std::int32_t id)
    {
        const auto it = t.find(topic);
        if (it == t.end())
            return nullptr;
        for (const auto& e : it->second)
            if (e.id == id)
                return &e;
        return nullptr;
    }
    static Topics* english;
    static Topics* french;
};
Topics* LookupData::english = nullptr;
Topics* LookupData::french = nullptr;

TEST_F(LookupData, ConstantIdsAreInBothLanguages)
{
    struct Case {
        int id;
        int topic;
        const char* code;
    } cases[] = {{183, 4, "BC"}, {4, 1, "CAN"}, {1, 1, "USA"}, {155, 6, "CAD"}};
    for (const Topics* t : {english, french}) {
        for (const auto& c : cases) {
            const Entry* e = byId(*t, c.topic, c.id);
            ASSERT_NE(e, nullptr) << c.id;
            EXPECT_EQ(e->code, QString::fromLatin1(c.code));
        }
    }
    EXPECT_EQ(byId(*french, 1, 1)->desc, QString::fromUtf16(u"États-Unis"));
}

TEST_F(LookupData, TopicsHaveTheSameIdsCodesAndOrderInBothLanguages)
{
    ASSERT_EQ(english->size(), french->size());
    for (const auto& [topic, entries] : *english) {
        // With equal topic counts, an at() that succeeds for each English topic proves the sets of
        // topics equal. A topic missing in French throws here and fails the test.
        const auto& fr = french->at(topic);
        ASSERT_EQ(entries.size(), fr.size()) << topic;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].id, fr[i].id) << topic;
            EXPECT_EQ(entries[i].code, fr[i].code) << topic;
        }
    }
    // operator[] adds an empty topic where one is missing, so absence fails this check instead of
    // throwing.
    for (int topic : {1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17})
        EXPECT_FALSE((*english)[topic].empty()) << topic;
}

TEST_F(LookupData, ProvincesAndStatesIsProvincesPlusStatesPlusZZ)
{
    for (const Topics* t : {english, french}) {
        std::set<QString> expected{QStringLiteral("ZZ")};
        for (int topic : {2, 3})
            for (const auto& e : t->at(topic))
                expected.insert(e.code);
        std::set<QString> got;
        for (const auto& e : t->at(4))
            got.insert(e.code);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(t->at(2).size(), 13u);
    }
}

TEST_F(LookupData, ListPositionsCarryTheirMeaning)
{
    // A one-digit code field stores the position in its topic: codes "1".."n" in order.
    for (int topic : {7, 8, 9, 10, 13, 14, 15, 16, 17}) {
        const auto& entries = english->at(topic);
        // Index 0 must hold code "1", index 1 code "2", and so on, without gaps. That is why entry
        // [1] of topic 7 below is the one stored as 2.
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(entries[i].code, QString::number(i + 1)) << topic;
    }
    EXPECT_EQ(english->at(10).size(), 4u); // paper / Internet, each not done then done
    EXPECT_EQ(english->at(7)[1].desc, QStringLiteral("French"));
}

TEST_F(LookupData, ReconciliationItemsHaveTheirFixedIds)
{
    std::set<std::int32_t> ids;
    for (const auto& e : english->at(12))
        ids.insert(e.id);
    // Eight ids listed here and the ten from 260 to 269 make eighteen. The sets must be equal, so
    // an extra item fails as a missing one does.
    std::set<std::int32_t> expected{271, 699, 700, 701, 702, 703, 704, 707};
    for (int i = 260; i <= 269; ++i)
        expected.insert(i);
    EXPECT_EQ(ids, expected);
}

TEST(LookupBuild, AMalformedSourceIsRefusedAndLeavesNoFile)
{
    QTemporaryDir dir;
    // In turn: a row of four fields under a header of five, two codes of one topic that differ
    // only in case, and an id that is not a number.
    struct Case {
        const char* csv;
        const char* error;
    } cases[] = {
        {"id,topic,abbreviation,english,french\n1,1,USA,United States\n", "malformed"},
        {"id,topic,abbreviation,english,french\n1,1,USA,A,B\n2,1,usa,C,D\n", "Duplicate"},
        {"id,topic,abbreviation,english,french\nx,1,USA,A,B\n", "bad id"},
    };
    for (const auto& c : cases) {
        const QString src = dir.filePath(QStringLiteral("src.csv"));
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.csv);
        f.close();
        const QString out = dir.filePath(QStringLiteral("English.TPS"));
        const QString error = buildLookupFile(src, Language::English, out);
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.error))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_FALSE(QFile::exists(out + QStringLiteral(".new")));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("src.csv")});
    }
}

// The build leaves the supplied files alone in their folder, as they are installed: no
// temporary file, nor the lock file of the turn that wrote it.
TEST(LookupBuild, TheBuiltFilesStandAloneInTheirFolder)
{
    QTemporaryDir source;
    QTemporaryDir share;
    const QString csv = source.filePath(QStringLiteral("lookup.csv"));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("id,topic,abbreviation,english,french\n4,1,CAN,Canada,Canada\n"
            "1,1,USA,United States,États-Unis\n");
    f.close();
    QStringList built;
    for (const Language language : {Language::English, Language::French}) {
        const QString out = share.filePath(lookupFileName(language));
        EXPECT_EQ(buildLookupFile(csv, language, out).toStdString(), "");
        built << lookupFileName(language);
        // Reading comes before the listing below, so a file that the reader left beside the table
        // would be caught as well.
        EXPECT_EQ(readAll(out)[1].size(), 2u);
    }
    EXPECT_EQ(QDir(share.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), built);
}

} // namespace
} // namespace qb
