/*
 * Names and finds the supplied lookup files, and builds one from its CSV source. A build goes
 * through a temporary file beside the target: the rows are checked and inserted in one
 * transaction, and the finished file then takes the target's name. Errors travel back as text, an
 * empty string meaning success, with the store's own messages gathered by a sink instead of being
 * shown.
 */
#include "core/lookup/LookupFiles.h"

#include "core/data/Lookup.h"
#include "platform/MessageSink.h"
#include "platform/flat/CsvLine.h"
#include "platform/store/FileManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace qb {

QString lookupFileName(Language language)
{
    return language == Language::French ? QStringLiteral("French.TPS")
                                        : QStringLiteral("English.TPS");
}

QString suppliedFile(const QString& fileName)
{
    const QString appDir = QCoreApplication::applicationDirPath();
    const QString share = QDir(appDir).filePath(QStringLiteral("../share/qb09"));
    // The program's own folder is tried first, so a copy there wins over one in the share folder.
    for (const QString& dir : {appDir, share}) {
        const QString p = QDir(dir).filePath(fileName);
        if (QFileInfo::exists(p))
            return QDir::cleanPath(p);
    }
    return QDir::cleanPath(QDir(share).filePath(fileName));
}

namespace {

// Collects the store's messages as text for the build tool.
class CollectingSink : public MessageSink {
public:
    // Answers at once, so a build never waits for a person. Several messages are kept in order,
    // one below the other.
    Answer report(int id, const MessageArgs& args) override
    {
        const Message m = MessageCatalogue::format(id, Language::English, args);
        if (!text.isEmpty())
            text += u'\n';
        text += m.title + QStringLiteral(": ") + m.text;
        return Answer::Ok;
    }
    Answer show(const OwnMessage& m) override
    {
        if (!text.isEmpty())
            text += u'\n';
        text += m.title + QStringLiteral(": ") + m.lines();
        return m.defaultButton;
    }
    QString text;
};

// Writes the records of the CSV source into a new lookup file at `path`: the error, or empty.
QString writeLookupFile(QTextStream& in, const QString& csvPath, Language language,
                        const QString& path, const QString& folder)
{
    Catalogue catalogue;
    catalogue.addFile(FileSpec{QStringLiteral("Lookup"), &Lookup::layout().info(),
                               [path](const NameVariables&) { return path; }, true, false});
    // Declared before the dictionary so that it outlives it: locals are destroyed in reverse
    // order.
    CollectingSink sink;
    Dictionary dict(catalogue, sink, folder);
    FileManager<Lookup> lookup(dict, QStringLiteral("Lookup"), Lookup::layout());
    if (!lookup.open())
        return sink.text.isEmpty() ? QStringLiteral("cannot make %1").arg(path) : sink.text;
    // The store's messages come once its transaction has ended.
    std::optional<Dictionary::Transaction> tx;
    tx.emplace(dict, std::vector<QString>{lookup.label()});
    int lineNo = 0;
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (header) {
            header = false;
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        const auto values = parseCsvLine(line);
        if (!values || values->size() != 5)
            return QStringLiteral("%1:%2: malformed line").arg(csvPath).arg(lineNo);
        bool idOk = false, topicOk = false;
        lookup.primeRecord();
        lookup.rec().AUTOINC = values->at(0).toInt(&idOk);
        lookup.rec().TOPIC = values->at(1).toInt(&topicOk);
        lookup.rec().ABBREVIATION = values->at(2);
        // Both languages keep the same id, topic and abbreviation; just the description column
        // differs.
        lookup.rec().DESC = values->at(language == Language::French ? 4 : 3);
        // Text that is not a number fails here, and so does an id of 0, which in a lookup entry
        // means that none is chosen. A topic of 0 passes.
        if (!idOk || !topicOk || lookup.rec().AUTOINC <= 0)
            return QStringLiteral("%1:%2: bad id or topic").arg(csvPath).arg(lineNo);
        // A description of 35 characters passes, one of 36 ends the build.
        if (lookup.rec().ABBREVIATION.size() > 4 || lookup.rec().DESC.size() > 35)
            return QStringLiteral("%1:%2: code or description too long").arg(csvPath).arg(lineNo);
        if (!lookup.insert()) {
            // Ends the transaction before the sink is read; until then the reason for the failure
            // is not in its text.
            tx.reset();
            return QStringLiteral("%1:%2: %3").arg(csvPath).arg(lineNo).arg(sink.text);
        }
    }
    const bool committed = tx->commit();
    tx.reset();
    if (!committed)
        return sink.text;
    lookup.close();
    return {};
}

} // namespace

QString buildLookupFile(const QString& csvPath, Language language, const QString& outPath)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("cannot read %1").arg(csvPath);
    QTextStream in(&csv);
    in.setEncoding(QStringConverter::Utf8);

    const QString temp = outPath + QStringLiteral(".new");
    // A leftover from an interrupted build would otherwise be opened with its old records.
    QFile::remove(temp);
    const QString error =
        writeLookupFile(in, csvPath, language, temp, QFileInfo(outPath).absolutePath());
    // The write turn's lock file (WriteLock's "<file>.wlock") beside the file built, once its
    // Dictionary is closed: no other copy writes the supplied files, which are installed
    // read-only.
    QFile::remove(temp + QStringLiteral(".wlock"));
    if (!error.isEmpty()) {
        // The target has not been touched yet, so a failed build leaves the previous lookup file
        // in place.
        QFile::remove(temp);
        return error;
    }
    // QFile::rename does not overwrite, so the old file has to go first.
    QFile::remove(outPath);
    if (!QFile::rename(temp, outPath))
        return QStringLiteral("cannot write %1").arg(outPath);
    return QString();
}

} // namespace qb
