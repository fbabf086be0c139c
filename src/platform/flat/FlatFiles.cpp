/*
 * Turns a catalogue label into an open reader or writer. Both start with path(), which calls
 * specOf(), so a label that is undeclared, indexed or without a name has been reported before a
 * file is touched. The file's kind then picks the class, and a failed open() is reported with that
 * object's own error text.
 */
#include "platform/flat/FlatFiles.h"

#include "platform/flat/CsvReader.h"
#include "platform/flat/CsvWriter.h"
#include "platform/flat/FixedRecordReader.h"
#include "platform/flat/FixedRecordWriter.h"
#include "platform/flat/LineReader.h"
#include "platform/flat/LineWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qb {

const FileSpec* FlatFiles::specOf(const QString& label)
{
    const FileSpec* spec = m_d.catalogue().file(label);
    if (!spec) {
        m_d.report(Msg::OpenError, label, QStringLiteral("the file is not declared"));
        return nullptr;
    }
    if (spec->kind == FileKind::Indexed) {
        m_d.report(Msg::OpenError, label, QStringLiteral("the file is not a flat file"));
        return nullptr;
    }
    return spec;
}

QString FlatFiles::path(const QString& label)
{
    const FileSpec* spec = specOf(label);
    if (!spec)
        return QString();
    // The path function runs on each call, so the names as they stand now decide. A spec without
    // one counts as having no name.
    const QString named = spec->path ? spec->path(m_d.names()) : QString();
    if (named.isEmpty()) {
        m_d.report(Msg::OpenError, label, QStringLiteral("The file has no name"));
        return QString();
    }
    // A relative name is resolved here against the current directory.
    return QFileInfo(named).absoluteFilePath();
}

std::unique_ptr<FlatReader> FlatFiles::reader(const QString& label)
{
    const QString file = path(label);
    if (file.isEmpty())
        return nullptr;
    // Dereferenced without a test because path() returned a name, so specOf() has already found
    // this label.
    const FileSpec& spec = *m_d.catalogue().file(label);
    // Opening with WriteOnly empties a file, so this is done only when none exists. The QFile
    // closes at the end of the block, before the reader opens the same path.
    if (!QFileInfo::exists(file) && spec.create && !spec.readOnly) {
        QFile empty(file);
        if (!empty.open(QIODevice::WriteOnly)) {
            m_d.report(
                Msg::CreateError, label,
                QStringLiteral("%1 (%2)").arg(empty.errorString(), QDir::toNativeSeparators(file)));
            return nullptr;
        }
    }
    std::unique_ptr<FlatReader> r;
    switch (spec.kind) {
    case FileKind::Dos:
        // The record length comes from the layout: if its furthest place ends at byte 24, records
        // are 24 bytes. A table without places gives 0, for which the constructor throws.
        r = std::make_unique<FixedRecordReader>(flatLength(spec.table->flat), spec.encoding);
        break;
    case FileKind::Ascii:
        r = std::make_unique<LineReader>(spec.encoding);
        break;
    case FileKind::Basic:
        r = std::make_unique<CsvReader>(spec.encoding);
        break;
    // Not reached, since specOf() refuses indexed files and path() is then empty.
    case FileKind::Indexed:
        return nullptr;
    }
    if (!r->open(file)) {
        m_d.report(Msg::OpenError, label, r->error().text());
        return nullptr;
    }
    return r;
}

std::unique_ptr<FlatWriter> FlatFiles::writer(const QString& label)
{
    const QString file = path(label);
    if (file.isEmpty())
        return nullptr;
    const FileSpec& spec = *m_d.catalogue().file(label);
    // Tested before a writer is made, so a read-only file is never opened for writing here.
    if (spec.readOnly) {
        m_d.report(Msg::CreateError, label, QStringLiteral("The file is read-only"));
        return nullptr;
    }
    std::unique_ptr<FlatWriter> w;
    switch (spec.kind) {
    case FileKind::Dos:
        w = std::make_unique<FixedRecordWriter>(flatLength(spec.table->flat), spec.encoding);
        break;
    case FileKind::Ascii:
        w = std::make_unique<LineWriter>(spec.encoding);
        break;
    case FileKind::Basic:
        w = std::make_unique<CsvWriter>(spec.encoding);
        break;
    case FileKind::Indexed:
        return nullptr;
    }
    if (!w->open(file)) {
        m_d.report(Msg::CreateError, label, w->error().text());
        return nullptr;
    }
    return w;
}

} // namespace qb
