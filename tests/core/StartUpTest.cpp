/*
 * Runs the program's start-up against temporary directories and checks the globals and files it
 * leaves behind. Start-up settles the data path from two settings files, carries over the
 * transmitter file, fills in defaults for missing settings and picks the current operator. Tests
 * with several cases prepare the files, call start() and then read G or the files again. G is
 * reset once per test and not between cases, so a later case also shows that start-up replaces
 * what an earlier one left.
 */
#include "core/startup/StartUp.h"

#include "core/data/DataDictionary.h"
#include "platform/settings/IniFile.h"
#include "support/MessageRecorder.h"
#include "support/RecordingSink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace qb {
namespace {

class StartUpFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Begins from default globals, then sets the two directories from which start-up finds its
        // files. They have to be in place before start() is called.
        G = Globals{};
        G.ProgramPath = work.path();
        G.ConfigPath = config.path();
    }
    // Adds the trailing separator that start-up is expected to put on a data path; QTemporaryDir
    // gives the path without one.
    QString dir(const QTemporaryDir& d) const { return d.path() + u'/'; }
    IniFile olvex() const { return IniFile(G.iniPath()); }
    IniFile paths() const { return IniFile(G.pathsIniPath()); }
    StartUpResult start() { return runStartUp(G, sink); }
    // The dictionary is local, so it is gone before start-up opens the same operator file. Each
    // record is primed before its fields are set and it is inserted.
    void addOperators(int n)
    {
        DataDictionary d(FileNames::of(work.path(), work.path(), QString()), sink);
        ASSERT_TRUE(d.users.open());
        for (int i = 0; i < n; ++i) {
            d.users.primeRecord();
            d.users.rec().USERNAME = QStringLiteral("Op%1").arg(i);
            ASSERT_TRUE(d.users.insert());
        }
    }

    QTemporaryDir work, config, dataA, dataB;
    test::RecordingSink sink;
    test::MessageRecorder boxes;
};

TEST_F(StartUpFixture, DataPathComesFromTheTwoSettingsFilesAndIsWrittenBackToBoth)
{
    struct Case {
        const char* name;
        // Without a value the file is not written at all, which tests an absent file and not an
        // empty key.
        std::optional<QString> olvex; // DataPathQB09 of "Olvex.ini"
        std::optional<QString> paths; // of "Olvex09Paths.ini"
        QString expected;
    };
    // The second file wins when both hold a path, but "None" there counts as no path. Spelling is
    // normalised: three trailing blanks are dropped and a separator added, and a doubled separator
    // shrinks to one.
    const QString a = dir(dataA), b = dir(dataB), w = dir(work);
    const Case cases[] = {
        {"neither file", std::nullopt, std::nullopt, w},
        {"only the first", a, std::nullopt, a},
        {"the second wins", a, b, b},
        {"None in the second", a, QStringLiteral("None"), a},
        {"only the second", std::nullopt, b, b},
        {"trailing blanks and no separator", std::nullopt, dataB.path() + QStringLiteral("   "), b},
        {"a doubled separator", dataA.path() + QStringLiteral("//"), std::nullopt, a},
    };
    for (const auto& c : cases) {
        // Start-up writes the chosen path to both files, so the previous case's result would
        // otherwise be this case's input.
        QFile::remove(G.iniPath());
        QFile::remove(G.pathsIniPath());
        if (c.olvex)
            olvex().write(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09"),
                          *c.olvex);
        if (c.paths)
            paths().write(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09"),
                          *c.paths);
        const StartUpResult r = start();
        EXPECT_FALSE(r.dataPathUnusable) << c.name;
        EXPECT_EQ(G.DataPath, c.expected) << c.name;
        EXPECT_EQ(G.FileParent, c.expected + QStringLiteral("QBWP090.TPS")) << c.name;
        // Both files must end up with the same normalised path, even when neither existed before.
        EXPECT_EQ(olvex().read(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09")),
                  c.expected)
            << c.name;
        EXPECT_EQ(paths().read(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09")),
                  c.expected)
            << c.name;
    }
}

TEST_F(StartUpFixture, AnAbsentDataDirectoryIsUsedButNotWrittenBack)
{
    // This directory is never created. The path still wins because it comes from the second file,
    // but the first file keeps its own usable path, which a write-back would have overwritten.
    const QString gone = work.path() + QStringLiteral("/network/share/");
    paths().write(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09"), gone);
    olvex().write(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09"), dir(dataA));
    const StartUpResult r = start();
    EXPECT_TRUE(r.dataPathUnusable);
    EXPECT_EQ(G.DataPath, gone);
    EXPECT_EQ(olvex().read(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09")),
              dir(dataA));
    EXPECT_EQ(paths().read(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09")), gone);
    // Start-up itself only returns a flag; the message is a separate step. This sink shows real
    // message boxes, whose titles the recorder collects.
    CatalogueSink toBoxes;
    reportUnusableDataPath(G, toBoxes);
    EXPECT_EQ(boxes.titles(), QStringList{QStringLiteral("Data directory not available")});
}

TEST_F(StartUpFixture, TransmitterFileIsCarriedOnlyWhenTheWorkingDirectoryHasNone)
{
    // A file in the working directory is kept even if the data directory has one too. With none in
    // either place, start-up must not create one.
    struct Case {
        bool inWork;
        bool inData;
        const char* expectedName; // TRA:NAME01 of the working directory's file, or nullptr
    } cases[] = {{false, true, "From data"},
                 {true, true, "Work"},
                 {true, false, "Work"},
                 {false, false, nullptr}};
    const auto writeTransmitter = [this](const QString& directory, const QString& name) {
        // A catalogue with one entry lets the same code write a transmitter file into either
        // directory, each with a name that tells where it came from. Opening creates the file if
        // it is absent.
        Catalogue c;
        c.addFile(FileSpec{QStringLiteral("Transmitter"), &Transmitter::layout().info(),
                           [directory](const NameVariables&) {
                               return QDir(directory).filePath(QStringLiteral("Transmtr.TPS"));
                           },
                           true, false});
        Dictionary d(c, sink);
        FileManager<Transmitter> t(d, QStringLiteral("Transmitter"), Transmitter::layout());
        ASSERT_TRUE(t.open());
        t.primeRecord();
        t.rec().NAME01 = name;
        ASSERT_TRUE(t.insert());
    };
    for (const auto& c : cases) {
        QFile::remove(work.filePath(QStringLiteral("Transmtr.TPS")));
        QFile::remove(dataA.filePath(QStringLiteral("Transmtr.TPS")));
        if (c.inWork)
            writeTransmitter(work.path(), QStringLiteral("Work"));
        if (c.inData)
            writeTransmitter(dataA.path(), QStringLiteral("From data"));
        olvex().write(QStringLiteral("Initialization"), QStringLiteral("DataPathQB09"), dir(dataA));
        start();
        DataDictionary d(FileNames::of(work.path(), dataA.path(), QString()), sink);
        if (!c.expectedName) {
            // Checked before any open, since opening the transmitter file would create it and hide
            // the answer.
            EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("Transmtr.TPS"))));
            continue;
        }
        ASSERT_TRUE(d.transmitter.open());
        // Positions at the start of the key, so that next() delivers the first record.
        d.transmitter.set(Transmitter::KeyAutoInc);
        ASSERT_TRUE(d.transmitter.next());
        EXPECT_EQ(d.transmitter.rec().NAME01, QString::fromLatin1(c.expectedName));
    }
}

TEST_F(StartUpFixture, GlobalDefaultsFillMissingKeys)
{
    struct Case {
        // Keys written to the "Global" section before start-up; those left out take their
        // defaults. An id is taken as it stands: 190 given alone is kept beside the default
        // province BC. A province of "**" is treated as missing and becomes BC again.
        std::vector<std::pair<const char*, const char*>> keys;
        QString prov;
        int provPdl;
        QString country;
        int countryPdl;
        Language language;
        int preview;
    } cases[] = {
        {{}, QStringLiteral("BC"), 183, QStringLiteral("CAN"), 4, Language::English, 1},
        {{{"DefaultProvPDL", "190"}},
         QStringLiteral("BC"),
         190,
         QStringLiteral("CAN"),
         4,
         Language::English,
         1},
        {{{"DefaultProv", "**"}, {"Language", "1"}, {"PreviewFormsT5", "0"}},
         QStringLiteral("BC"),
         183,
         QStringLiteral("CAN"),
         4,
         Language::French,
         0},
        {{{"DefaultProv", "NY"},
          {"DefaultProvPDL", "3033"},
          {"DefaultCountry", "USA"},
          {"DefaultCountryPDL", "1"}},
         QStringLiteral("NY"),
         3033,
         QStringLiteral("USA"),
         1,
         Language::English,
         1},
    };
    for (const auto& c : cases) {
        // Keys of the previous case must not count as present in this one.
        QFile::remove(G.iniPath());
        for (const auto& [k, v] : c.keys)
            olvex().write(QStringLiteral("Global"), QString::fromLatin1(k), QString::fromLatin1(v));
        start();
        EXPECT_EQ(G.DEFAULTPROV, c.prov);
        EXPECT_EQ(G.DEFAULTPROVPDL, c.provPdl);
        EXPECT_EQ(G.DEFAULTCOUNTRY, c.country);
        EXPECT_EQ(G.DEFAULTCOUNTRYPDL, c.countryPdl);
        EXPECT_EQ(G.Language, c.language);
        EXPECT_EQ(G.PREVIEWFORMS, c.preview);
        // The language also decides which lookup file and which help file are used.
        EXPECT_EQ(G.LookupFile, c.language == Language::French ? QStringLiteral("French.TPS")
                                                               : QStringLiteral("English.TPS"));
        EXPECT_EQ(G.HelpFile, c.language == Language::French ? QStringLiteral("QBAide08.chm")
                                                             : QStringLiteral("QBHelp08.chm"));
    }
}

TEST_F(StartUpFixture, OnlyASingleOperatorBecomesTheCurrentOne)
{
    struct Case {
        int operators;
        bool current;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        // Removes the operators of the previous case, so that the count starts from zero.
        QFile::remove(work.filePath(QStringLiteral("USERS")));
        addOperators(c.operators);
        const StartUpResult r = start();
        EXPECT_EQ(r.operators, c.operators);
        // The last case follows one that set G.User, so it also shows that start-up puts it back
        // to 0 when there are two operators.
        EXPECT_EQ(G.User != 0, c.current) << c.operators;
    }
}

} // namespace
} // namespace qb
