// Two copies of the program on one data directory, each with a working directory of its own as
// two users' copies have: what one does never keeps the other's saves waiting or failing.
#include "core/data/JobCode.h"
#include "core/tagging/PrintList.h"
#include "core/tagging/TagStore.h"
#include "records/imports/ImportRecipients.h"
#include "records/imports/TallowayPersonImport.h"
#include "records/recipients/RecipientWriter.h"
#include "support/Copies.h"
#include "support/DataFixture.h"
#include "support/RecordingSink.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Longer than this, a user sees the save hang.
constexpr qint64 kLongestWaitMs = 1000;
constexpr std::int32_t kUser = 1;

// How long each case runs, and how long the user leaves the import's message box up.
int copiesSeconds()
{
    const int s = qEnvironmentVariableIntValue("QB_COPIES_SECONDS");
    return s > 0 ? s : 30;
}

// What one copy's loop did.
struct Calls {
    int count = 0;
    int failed = 0;
    qint64 longestMs = 0;
    QString messages; // the message numbers of the first failure
};

// A user who leaves each message box up for a while before answering it.
class SlowUser : public test::RecordingSink {
public:
    explicit SlowUser(int seconds) : m_seconds(seconds) {}
    Answer report(int id, const MessageArgs& args) override
    {
        ::sleep(static_cast<unsigned>(m_seconds));
        return RecordingSink::report(id, args);
    }
    Answer show(const OwnMessage& message) override
    {
        ::sleep(static_cast<unsigned>(m_seconds));
        return RecordingSink::show(message);
    }

private:
    int m_seconds;
};

class CopiesAtOnce : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid() && work[0].isValid() && work[1].isValid() && results.isValid());
        DataDictionary d(names(0), sink);
        ASSERT_TRUE(d.payer.open());
        payer = test::addPayer(d, "SAVED TO");
    }

    FileNames names(int copy) const
    {
        return FileNames::of(work[copy].path(), data.path(),
                             QDir(QStringLiteral(QB_SHARE_DIR)).filePath("English.TPS"));
    }

    // Calls `call` until `seconds` have passed, timing each; a call that answers false failed.
    static Calls timed(int seconds, test::RecordingSink& messages,
                       const std::function<bool()>& call)
    {
        Calls c;
        const QDeadlineTimer end(seconds * 1000);
        QElapsedTimer clock;
        while (!end.hasExpired()) {
            messages.clear();
            clock.start();
            const bool ok = call();
            c.longestMs = std::max(c.longestMs, clock.elapsed());
            ++c.count;
            if (!ok && c.failed++ == 0) {
                QStringList ids;
                for (int id : messages.ids())
                    ids << QString::number(id);
                ids << messages.ownTitles();
                c.messages = ids.join(u',');
            }
        }
        return c;
    }

    // The saving copy: adds recipients of the payer through a form's save, one a transaction.
    int saveRecipients(int copy, int seconds, const std::function<void()>& start)
    {
        test::RecordingSink messages;
        DataDictionary d(names(copy), messages);
        if (!d.payer.open())
            return 2;
        const std::optional<Payer> p = d.payer.get(payer);
        if (!p)
            return 3;
        RecipientWriter writer(d, *p, Language::English);
        start();
        int n = 0;
        return tell("saves", timed(seconds, messages, [&] {
                        d.recipient.primeRecord();
                        Recipient r = d.recipient.rec();
                        r.NAME_01 = QStringLiteral("SAVED %1").arg(++n);
                        r.PRINT_T5 = 1;
                        return writer.insert(r);
                    }));
    }

    // Runs `other` as copy 0 beside copy 1 saving recipients for `saveSeconds`; their exit codes.
    std::vector<int> besideSaver(int saveSeconds,
                                 const std::function<int(const std::function<void()>&)>& other)
    {
        QElapsedTimer clock;
        clock.start();
        const std::vector<int> exits =
            test::runCopiesAtOnce(2, [&](int copy, const std::function<void()>& start) {
                return copy == 0 ? other(start) : saveRecipients(copy, saveSeconds, start);
            });
        std::printf("saves for %d s, the copies ended after %lld ms\n", saveSeconds,
                    static_cast<long long>(clock.elapsed()));
        return exits;
    }

    // A copy's calls, handed to the test through a file, since the copy is another process.
    int tell(const char* what, const Calls& c) const
    {
        QFile f(results.filePath(QString::fromLatin1(what)));
        if (!f.open(QIODevice::WriteOnly))
            return 4;
        const QString line = QStringLiteral("%1 %2 %3 %4")
                                 .arg(c.count)
                                 .arg(c.failed)
                                 .arg(c.longestMs)
                                 .arg(c.messages.isEmpty() ? QStringLiteral("-") : c.messages);
        return f.write(line.toUtf8()) > 0 && f.flush() ? 0 : 4;
    }

    // What a copy told, printed; each call succeeded and none kept the user waiting.
    Calls expectQuick(const char* what) const
    {
        QFile f(results.filePath(QString::fromLatin1(what)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << what << ": the copy told nothing";
        const QStringList v = QString::fromUtf8(f.readAll()).split(u' ');
        const Calls c{v.value(0).toInt(), v.value(1).toInt(), v.value(2).toLongLong(),
                      v.mid(3).join(u' ')};
        std::printf("%s: %d calls, %d failed (first with messages %s), longest %lld ms\n", what,
                    c.count, c.failed, qPrintable(c.messages), static_cast<long long>(c.longestMs));
        std::fflush(stdout);
        EXPECT_GT(c.count, 0) << what;
        EXPECT_EQ(c.failed, 0) << what << ": the first failure showed " << qPrintable(c.messages);
        EXPECT_LE(c.longestMs, kLongestWaitMs) << what;
        return c;
    }

    // The payer's recipients; every save is among them, and the payer's counters count them all.
    std::vector<Recipient> expectSavesKept(const Calls& saves)
    {
        DataDictionary d(names(0), sink);
        EXPECT_TRUE(d.payer.open());
        std::vector<Recipient> all;
        d.recipient.set(Recipient::KeyAutoInc);
        while (d.recipient.next())
            if (d.recipient.rec().PAYERAUTOINC == payer)
                all.push_back(d.recipient.rec());
        const auto saved = std::count_if(all.begin(), all.end(), [](const Recipient& r) {
            return r.NAME_01.startsWith(u"SAVED ");
        });
        EXPECT_EQ(saved, saves.count - saves.failed);
        const auto t5 = std::count_if(all.begin(), all.end(),
                                      [](const Recipient& r) { return r.PRINT_T5 == 1; });
        const std::optional<Payer> p = d.payer.get(payer);
        EXPECT_TRUE(p.has_value());
        EXPECT_EQ(p.value_or(Payer{}).NUMBERONFILE, static_cast<std::int32_t>(all.size()));
        EXPECT_EQ(p.value_or(Payer{}).NUMBERSLIPST5, static_cast<std::int32_t>(t5));
        return all;
    }

    QTemporaryDir data, work[2], results;
    test::RecordingSink sink;
    std::int32_t payer = 0;
};

// A tagging run's Continue reads the payers while the other copy saves a recipient and its
// payer's counters: neither waits for the other beyond the other's own short write.
TEST_F(CopiesAtOnce, StampingPayerTagsNeverKeepsASaveWaiting)
{
    std::vector<std::pair<std::int32_t, QString>> tagged;
    {
        DataDictionary d(names(0), sink);
        ASSERT_TRUE(d.payer.open());
        tagged.emplace_back(payer, QStringLiteral("SAVED TO"));
        for (const char* name : {"SECOND", "THIRD"})
            tagged.emplace_back(test::addPayer(d, name), QString::fromLatin1(name));
        for (const auto& [id, name] : tagged)
            test::tagPayer(d, kUser, JobT5Slips, id, QString());
    }
    const int seconds = copiesSeconds();
    const std::vector<int> exits = besideSaver(seconds, [&](const std::function<void()>& start) {
        test::RecordingSink messages;
        DataDictionary d(names(0), messages);
        if (!d.tagFile.open())
            return 2;
        start();
        return tell("stamps", timed(seconds, messages, [&] {
                        return stampPayerTags(d, kUser, JobT5Slips) ==
                               static_cast<int>(tagged.size());
                    }));
    });
    EXPECT_EQ(exits, (std::vector<int>{0, 0}));
    expectQuick("stamps");
    expectSavesKept(expectQuick("saves"));

    DataDictionary d(names(0), sink);
    ASSERT_TRUE(d.tagFile.open());
    const std::vector<TagFile> rows = TagStore(d.tagFile, kUser).rows(JobT5Slips);
    ASSERT_EQ(rows.size(), tagged.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].PAYERAUTOINC, tagged[i].first);
        EXPECT_EQ(rows[i].SUMNAME.toStdString(), tagged[i].second.toStdString());
    }
}

// An import meets a recipient with a bad SIN in its first batch, and the user leaves the
// message box up: the box waits for the batch to commit, so the other copy saves meanwhile.
TEST_F(CopiesAtOnce, AnImportsMessageBoxNeverKeepsASaveWaiting)
{
    constexpr int kLines = 120; // past the first two commits
    constexpr int kBadSinLine = 3;
    const TallowayPersonImport format;
    {
        QByteArray file;
        for (int line = 1; line <= kLines; ++line)
            file += QStringLiteral("IMPORTED,N%1,,%2,,,,,1 MAIN,,TOWN,ON,K1A0B1,1.00,0,0,0\r\n")
                        .arg(line)
                        .arg(QLatin1String(line == kBadSinLine ? "123456783" : "123456782"))
                        .toLatin1();
        QFile f(work[0].filePath(format.fileName()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(file), file.size());
    }
    const int boxSeconds = copiesSeconds();
    // The saves go on a little past the box.
    const std::vector<int> exits =
        besideSaver(boxSeconds + 2, [&](const std::function<void()>& start) {
            SlowUser user(boxSeconds);
            start();
            const JobOutcome o =
                ImportRecipients(format, ImportSnapshot{names(0), payer, Language::English})
                    .run(user);
            // Its one message, shown once the batch that met it had committed.
            const bool shown =
                user.ids().empty() &&
                user.ownTitles() == QStringList{QStringLiteral("SIN and GST validation")};
            return o.status != JobStatus::Completed ? 3 : shown ? 0 : 4;
        });
    EXPECT_EQ(exits, (std::vector<int>{0, 0}));
    const std::vector<Recipient> all = expectSavesKept(expectQuick("saves"));
    std::vector<Recipient> imported;
    std::copy_if(all.begin(), all.end(), std::back_inserter(imported),
                 [](const Recipient& r) { return r.SURNAME_1 == u"IMPORTED"; });
    ASSERT_EQ(imported.size(), static_cast<size_t>(kLines));
    for (int line = 1; line <= kLines; ++line) {
        const Recipient& r = imported[static_cast<size_t>(line - 1)];
        EXPECT_EQ(r.GIVEN_1.toStdString(), "N" + std::to_string(line));
        EXPECT_EQ(r.SIN_1, line == kBadSinLine ? 0 : 123456782) << line;
        EXPECT_EQ(r.PRINT_T5, 1) << line;
    }
}

} // namespace
} // namespace qb
