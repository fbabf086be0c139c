// Flat files of a dictionary's catalogue, opened by their names as its indexed files are.
#include "platform/flat/FlatFiles.h"
#include "support/RecordingSink.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qb {
namespace {

// One 36-byte record, 6 for the id and 30 for the name, serves all three files of the catalogue,
// so they differ in kind and not in layout.
struct Brannock {
    QString USER_ID;
    QString SURNAME_1;

    static const Layout<Brannock>& layout()
    {
        static const Layout<Brannock> l = [] {
            Layout<Brannock> d("Brannock", QStringLiteral("BNK"));
            d.text("USER_ID", &Brannock::USER_ID, 6)
                .at(0)
                .text("SURNAME_1", &Brannock::SURNAME_1, 30)
                .at(6);
            return d;
        }();
        return l;
    }
};

// Gives each test a catalogue of three files in a fresh folder and a sink that keeps the messages
// shown. Each test makes its own Dictionary on the two and a FlatFiles on that.
class FlatFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const auto add = [this](const char* label, const char* name, FileKind kind, bool create) {
            // create and its opposite fill the last two flags: RctDataT5 is made when missing and
            // can be written, while a missing Brannock or Talloway is an error.
            FileSpec spec{QString::fromLatin1(label), &Brannock::layout().info(),
                          [this, name](const NameVariables& names) {
                              // Runs when a path is asked for, not here, so a ProgramPath set
                              // later decides the folder. It holds the bare pointer name, which
                              // needs text that lives on, as the literals below do.
                              const QString folder = names.count(QStringLiteral("ProgramPath"))
                                                         ? names.at(QStringLiteral("ProgramPath"))
                                                         : dir.path();
                              return folder + u'/' + QString::fromLatin1(name);
                          },
                          create, !create};
            spec.kind = kind;
            catalogue.addFile(std::move(spec));
        };
        add("Brannock", "Brannock.prn", FileKind::Ascii, false);
        add("Talloway", "TallowayCorp.csv", FileKind::Basic, false);
        add("RctDataT5", "T5RCTTAX.001", FileKind::Dos, true);
    }

    QTemporaryDir dir;
    Catalogue catalogue;
    test::RecordingSink sink;
};

TEST_F(FlatFilesTest, AMissingFileIsReportedAsMessage26NamingIt)
{
    Dictionary d(catalogue, sink);
    FlatFiles files(d);
    for (const char* label : {"Brannock", "Talloway"}) {
        // Cleared for each label, so the check below sees one message and not those of the label
        // before.
        sink.clear();
        EXPECT_EQ(files.reader(QString::fromLatin1(label)), nullptr);
        ASSERT_EQ(sink.ids(), std::vector<int>{Msg::OpenError});
        // The message names the file by its catalogue label, not by its name on disk.
        EXPECT_EQ(sink.shown()[0].args.file, QString::fromLatin1(label));
        EXPECT_TRUE(sink.shown()[0].args.errorText.startsWith(QStringLiteral("File not found")));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Brannock.prn"))));
}

TEST_F(FlatFilesTest, FilesAreReadAndWrittenByTheirKindAndName)
{
    Dictionary d(catalogue, sink);
    FlatFiles files(d);
    // A created file that is missing is made empty.
    auto empty = files.reader(QStringLiteral("RctDataT5"));
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->next());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("T5RCTTAX.001"))));

    auto w = files.writer(QStringLiteral("RctDataT5"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->write(Brannock::layout(), Brannock{"A1", "Smith"}));
    ASSERT_TRUE(w->write(Brannock::layout(), Brannock{"A2", "Jones"}));
    ASSERT_TRUE(w->commit());
    QFile f(dir.filePath(QStringLiteral("T5RCTTAX.001")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 72); // two 36-byte records and no separators
    f.close();

    QFile prn(dir.filePath(QStringLiteral("Brannock.prn")));
    ASSERT_TRUE(prn.open(QIODevice::WriteOnly));
    // Both lines are shorter than 36 characters and count as padded with blanks. The bytes \xf4
    // and \xe9 stand for ô and é.
    prn.write("A1    Smith\r\nA2    C\xf4t\xe9\r\n");
    prn.close();
    auto r = files.reader(QStringLiteral("Brannock"));
    ASSERT_NE(r, nullptr);
    QStringList names;
    Brannock b;
    while (r->next() && r->read(Brannock::layout(), b))
        names << b.SURNAME_1.trimmed();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Smith"), QStringLiteral("Côté")}));

    EXPECT_EQ(files.writer(QStringLiteral("Brannock")), nullptr); // an import is only read
    // The sink was not cleared in this test, so this also proves that the earlier opens and the
    // creation of the missing file showed no message.
    EXPECT_EQ(sink.ids(), std::vector<int>{Msg::CreateError});
}

TEST_F(FlatFilesTest, TheNameIsTakenWhenTheFileIsOpened)
{
    Dictionary d(catalogue, sink);
    FlatFiles files(d);
    QTemporaryDir other;
    // The folder does not exist, and opening a writer does not make it.
    d.setName(QStringLiteral("ProgramPath"), other.path() + QStringLiteral("/missing"));
    EXPECT_EQ(files.writer(QStringLiteral("RctDataT5")), nullptr);
    ASSERT_EQ(sink.ids(), std::vector<int>{Msg::CreateError});
    EXPECT_EQ(sink.shown()[0].args.file, QStringLiteral("RctDataT5"));
    // The same FlatFiles object is kept, so a path remembered from the refused call would fail
    // here.
    d.setName(QStringLiteral("ProgramPath"), other.path());
    EXPECT_EQ(files.path(QStringLiteral("RctDataT5")),
              other.filePath(QStringLiteral("T5RCTTAX.001")));
    EXPECT_NE(files.writer(QStringLiteral("RctDataT5")), nullptr);
}

} // namespace
} // namespace qb
