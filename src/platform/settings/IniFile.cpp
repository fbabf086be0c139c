#include "platform/settings/IniFile.h"

#include "platform/DiskFull.h"

#include "platform/store/WriteLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStringDecoder>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <functional>
#include <utility>

namespace qb {
namespace {

constexpr int kTurnWaitMs = 10000; // as long as the data files' writers wait

// One mutex for every file: a read-modify-write must not interleave with another on the same
// file, and on Windows a rename fails while another thread holds the file open for reading.
QMutex& fileMutex()
{
    static QMutex mutex;
    return mutex;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Line {
    QString text;
    QString eol; // empty only for a last line without a line break
};

struct Document {
    QList<Line> lines;
    QString eol = QStringLiteral("\n"); // for the lines we add
    bool bom = false;
    bool windows1252 = false; // read in the ANSI code page: written back in it
    QByteArray original;
};

// Bytes 0x80-0x9F; the rest of Windows-1252 is Latin-1. Its five unused bytes keep their
// Latin-1 code points, as Windows converts them.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += QChar(b >= 0x80 && b < 0xA0 ? windows1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// The byte of a character in Windows-1252, or -1 when the code page has none.
int toWindows1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (windows1252High[i] == c)
            return 0x80 + i;
    return -1;
}

QString decode(QByteArrayView bytes, bool& bom, bool& windows1252)
{
    bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom)
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Old files copied from Windows machines are in the ANSI code page.
    windows1252 = utf8.hasError();
    return windows1252 ? fromWindows1252(bytes) : text;
}

Document parse(const QByteArray& bytes)
{
    Document doc;
    doc.original = bytes;
    const QString text = decode(bytes, doc.bom, doc.windows1252);
    bool crlf = false;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype nl = text.indexOf(u'\n', start);
        if (nl < 0) {
            // A last line that ends in a lone CR keeps it as its line break.
            QString last = text.sliced(start);
            const bool cr = last.endsWith(u'\r');
            if (cr)
                last.chop(1);
            doc.lines.append({last, cr ? QStringLiteral("\r") : QString()});
            break;
        }
        qsizetype end = nl;
        if (end > start && text[end - 1] == u'\r')
            --end;
        const bool lineCrlf = end < nl;
        crlf = crlf || lineCrlf;
        doc.lines.append({text.sliced(start, end - start),
                          lineCrlf ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        start = nl + 1;
    }
    if (crlf)
        doc.eol = QStringLiteral("\r\n");
    return doc;
}

// The file's bytes in the encoding it was read in; nullopt when a character has no byte in
// the ANSI code page.
std::optional<QByteArray> serialize(const Document& doc)
{
    QString text;
    for (const Line& line : doc.lines)
        text += line.text + line.eol;
    QByteArray bytes = doc.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    if (!doc.windows1252)
        return bytes + text.toUtf8();
    bytes.reserve(bytes.size() + text.size());
    for (QChar c : text) {
        const int b = toWindows1252(c.unicode());
        if (b < 0)
            return std::nullopt;
        bytes += static_cast<char>(b);
    }
    return bytes;
}

std::optional<QStringView> sectionName(QStringView line)
{
    line = trimBlanks(line);
    if (!line.startsWith(u'['))
        return std::nullopt;
    line = line.sliced(1);
    const qsizetype close = line.indexOf(u']');
    return trimBlanks(close < 0 ? line : line.first(close));
}

// A key line: not a section, not a comment, has '=' and a name before it.
std::optional<QStringView> keyName(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.startsWith(u'[') || trimmed.startsWith(u';'))
        return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    const QStringView name = trimBlanks(line.first(eq));
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QStringView valueOf(QStringView line)
{
    return trimBlanks(line.sliced(line.indexOf(u'=') + 1));
}

// The section's header line and the line after its last line.
struct Span {
    qsizetype header;
    qsizetype end;
};

std::optional<Span> findSection(const Document& doc, QStringView section)
{
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const auto name = sectionName(doc.lines[i].text);
        if (!name || !sameName(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < doc.lines.size() && !sectionName(doc.lines[end].text))
            ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

qsizetype findKey(const Document& doc, Span span, QStringView key)
{
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const auto name = keyName(doc.lines[i].text);
        if (name && sameName(*name, key))
            return i;
    }
    return -1;
}

// What a file held when it was last parsed, so that reading many keys parses it once.
// The file's identity and times to the nanosecond: a file replaced by a rename is a new inode.
struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<Stamp> stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct Cached {
    Stamp stamp;
    Document doc;
};

QHash<QString, Cached>& cache()
{
    static QHash<QString, Cached> c; // guarded by fileMutex()
    return c;
}

void remember(const QString& path, const Document& doc)
{
    if (const auto stamp = stampOf(path))
        cache().insert(path, Cached{*stamp, doc});
    else
        cache().remove(path);
}

// A missing file is an empty document; an unreadable one is an error, never an empty document
// that a write would then save over it. A file whose size and times are unchanged is not read
// again unless `verify`; one read again is parsed again only when its bytes changed.
std::optional<Document> load(const QString& path, QString& error, bool verify)
{
    const auto stamp = stampOf(path);
    if (!stamp && !QFile::exists(path)) {
        cache().remove(path);
        return Document{};
    }
    const auto it = cache().constFind(path);
    if (!verify && stamp && it != cache().constEnd() && it->stamp == *stamp)
        return it->doc;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    Document doc = it != cache().constEnd() && it->doc.original == bytes ? it->doc : parse(bytes);
    remember(path, doc);
    return doc;
}

// The system refuses to write there: a read-only folder, file or file system.
bool refusesWrites(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) != 0 &&
           (errno == EACCES || errno == EROFS || errno == EPERM);
}

// Why a save failed, in words the user can act on. `errnum` is errno just after the failed call;
// Qt reports a full disk as a resource error.
QString notWritten(const QString& path, const QFileDevice& file, int errnum)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (file.error() == QFileDevice::ResourceError || diskIsFull(errnum, folder))
        return QStringLiteral("Cannot write %1: the disk of the folder %2 is full")
            .arg(path, folder);
    if (refusesWrites(folder))
        return QStringLiteral("Cannot write %1: the folder %2 is read-only").arg(path, folder);
    if (refusesWrites(path))
        return QStringLiteral("Cannot write %1: the file is read-only").arg(path);
    return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
}

bool save(const QString& path, const Document& doc, QString& error)
{
    const auto encoded = serialize(doc);
    if (!encoded) {
        error = QStringLiteral("%1 is in the Windows-1252 code page, which cannot hold the value")
                    .arg(path);
        return false;
    }
    const QByteArray& bytes = *encoded;
    if (bytes == doc.original && QFile::exists(path))
        return true;
    QSaveFile file(path);
    // Flushed here: commit() flushes too, but renames the file over the old one even when that
    // flush fails, as on a full disk.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        error = notWritten(path, file, errno);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = notWritten(path, file, errno);
        return false;
    }
    Document written = doc;
    written.original = bytes;
    remember(path, written);
    return true;
}

// Gives the line at index a line break, so a line can follow it.
void endWithLineBreak(Document& doc, qsizetype index)
{
    if (doc.lines[index].eol.isEmpty())
        doc.lines[index].eol = doc.eol;
}

void setValue(Document& doc, QStringView section, QStringView key, const QString& value)
{
    const auto span = findSection(doc, section);
    if (!span) {
        if (!doc.lines.isEmpty()) {
            endWithLineBreak(doc, doc.lines.size() - 1);
            if (!trimBlanks(doc.lines.last().text).isEmpty())
                doc.lines.append({QString(), doc.eol});
        }
        doc.lines.append({u'[' + section.toString() + u']', doc.eol});
        doc.lines.append({key.toString() + u'=' + value, doc.eol});
        return;
    }
    if (const qsizetype at = findKey(doc, *span, key); at >= 0) {
        // Keep the key's spelling and the blanks after '=' as the file had them.
        const QString& text = doc.lines[at].text;
        qsizetype valueStart = text.indexOf(u'=') + 1;
        while (!value.isEmpty() && valueStart < text.size() && isBlank(text[valueStart]))
            ++valueStart;
        doc.lines[at].text = text.first(valueStart) + value;
        return;
    }
    qsizetype last = span->end - 1;
    while (last > span->header && trimBlanks(doc.lines[last].text).isEmpty())
        --last;
    endWithLineBreak(doc, last);
    doc.lines.insert(last + 1, {key.toString() + u'=' + value, doc.eol});
}

bool hasLineBreak(QStringView s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

QString refusal(QStringView section, QStringView key, QStringView value)
{
    if (section.isEmpty() || section.contains(u']') || hasLineBreak(section))
        return QStringLiteral("Invalid section name \"%1\"").arg(section);
    if (key.isEmpty() || key.startsWith(u';') || key.contains(u'=') || key.contains(u'[') ||
        hasLineBreak(key))
        return QStringLiteral("Invalid key name \"%1\"").arg(key);
    if (hasLineBreak(value))
        return QStringLiteral("A value cannot contain a line break (key \"%1\")").arg(key);
    return {};
}

// Loads, edits and saves under the mutex and, for other copies of the program, their turn on a
// lock file beside the settings file; edit returns false when nothing changed.
bool update(const QString& path, QString& error, const std::function<bool(Document&)>& edit)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    // Opened for each write, never kept: a child forked meanwhile would share it, and the turn.
    WriteLock turn(path);
    if (!turn.lock(QDeadlineTimer(kTurnWaitMs))) {
        error = QStringLiteral("Cannot write %1: another program is writing it").arg(path);
        return false;
    }
    auto doc = load(path, error, true);
    if (!doc)
        return false;
    if (!edit(*doc))
        return true;
    return save(path, *doc, error);
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

std::optional<QString> IniFile::lookup(const QString& section, const QString& key) const
{
    QMutexLocker lock(&fileMutex());
    lastError_.clear();
    const auto doc = load(path_, lastError_, false);
    if (!doc)
        return std::nullopt;
    const auto span = findSection(*doc, trimBlanks(section));
    if (!span)
        return std::nullopt;
    const qsizetype at = findKey(*doc, *span, trimBlanks(key));
    if (at < 0)
        return std::nullopt;
    return valueOf(doc->lines[at].text).toString();
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    return lookup(section, key).value_or(defaultValue);
}

int IniFile::readInt(const QString& section, const QString& key, int defaultValue) const
{
    const auto value = lookup(section, key);
    if (!value || value->isEmpty())
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (i < value->size() && ((*value)[i] == u'-' || (*value)[i] == u'+'))
        negative = (*value)[i++] == u'-';
    qint64 n = 0;
    for (; i < value->size() && (*value)[i] >= u'0' && (*value)[i] <= u'9'; ++i) {
        n = n * 10 + ((*value)[i].unicode() - u'0');
        if (n > qint64(INT_MAX) + 1)
            break;
    }
    n = negative ? -n : n;
    return int(qBound(qint64(INT_MIN), n, qint64(INT_MAX)));
}

bool IniFile::write(const QString& section, const QString& key, const QString& value)
{
    QMutexLocker lock(&fileMutex());
    const QStringView s = trimBlanks(section);
    const QStringView k = trimBlanks(key);
    lastError_ = refusal(s, k, value);
    if (!lastError_.isEmpty())
        return false;
    return update(path_, lastError_, [&](Document& doc) {
        setValue(doc, s, k, value);
        return true;
    });
}

bool IniFile::write(const std::vector<Entry>& entries)
{
    QMutexLocker lock(&fileMutex());
    lastError_.clear();
    for (const Entry& e : entries) {
        lastError_ = refusal(trimBlanks(e.section), trimBlanks(e.key), e.value);
        if (!lastError_.isEmpty())
            return false;
    }
    return update(path_, lastError_, [&](Document& doc) {
        for (const Entry& e : entries)
            setValue(doc, trimBlanks(e.section), trimBlanks(e.key), e.value);
        return !entries.empty();
    });
}

bool IniFile::writeInt(const QString& section, const QString& key, int value)
{
    return write(section, key, QString::number(value));
}

bool IniFile::remove(const QString& section, const QString& key)
{
    QMutexLocker lock(&fileMutex());
    lastError_.clear();
    return update(path_, lastError_, [&](Document& doc) {
        const auto span = findSection(doc, trimBlanks(section));
        if (!span)
            return false;
        bool removed = false;
        for (qsizetype i = span->end - 1; i > span->header; --i) {
            const auto name = keyName(doc.lines[i].text);
            if (name && sameName(*name, trimBlanks(key))) {
                doc.lines.removeAt(i);
                removed = true;
            }
        }
        return removed;
    });
}

QStringList IniFile::sections() const
{
    QMutexLocker lock(&fileMutex());
    lastError_.clear();
    QStringList names;
    const auto doc = load(path_, lastError_, false);
    if (!doc)
        return names;
    for (const Line& line : doc->lines) {
        const auto name = sectionName(line.text);
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names << name->toString();
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QMutexLocker lock(&fileMutex());
    lastError_.clear();
    QStringList names;
    const auto doc = load(path_, lastError_, false);
    if (!doc)
        return names;
    const auto span = findSection(*doc, trimBlanks(section));
    if (!span)
        return names;
    for (qsizetype i = span->header + 1; i < span->end; ++i) {
        const auto name = keyName(doc->lines[i].text);
        if (name && !names.contains(*name, Qt::CaseInsensitive))
            names << name->toString();
    }
    return names;
}

QString IniFile::lastError() const
{
    QMutexLocker lock(&fileMutex());
    return lastError_;
}

} // namespace qb
