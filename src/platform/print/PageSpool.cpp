/*
 * Stores pages one after another in a scratch file and rebuilds a page from its bytes on request.
 * add() turns a page into a record, writes it at m_end and then notes its offset; page() finds the
 * record between two offsets and reads the fields back in the order they were written. Fonts stay
 * in memory in m_fonts, and the records hold only their indexes, so the file means nothing without
 * the spool that wrote it. One mutex covers both directions, and failures reach the user through
 * fail().
 */
#include "platform/print/PageSpool.h"

#include "platform/DiskFull.h"
#include "platform/MessageSink.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qb::print {
namespace {

// The tag ahead of each item. Nothing marks where an item ends, so add() and page() must handle
// the same fields, types and order for each tag; a change to one needs the same change to the
// other.
enum class Kind : quint8 { Text, Line, Box };

// An unnamed file in `folder`: nothing is left behind, whatever ends the program.
int scratchFile(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const int fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Other errors go back with errno still set, for the constructor to put into words.
    if (fd >= 0 || errno != EOPNOTSUPP)
        return fd;
    // A file system without unnamed files: a named one, removed at once.
    QByteArray name = path + "/qb-pages-XXXXXX";
    // mkostemp writes the chosen name over the X's in place, so the name unlinked next is the real
    // one. The unlinked file lives on until its descriptor is closed.
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.constData());
    return named;
}

// All of `size` bytes at `at` through pread or pwrite, whatever a call does at once.
template <typename Call> bool whole(Call call, qsizetype size, std::int64_t at)
{
    // If 10000 bytes are asked for and a call handles 4096, the next one asks for 5904 at at +
    // 4096. A size of 0 succeeds without a call.
    qsizetype done = 0;
    while (done < size) {
        const auto n = call(done, std::size_t(size - done), off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too: a read past the end of the file returns 0 and would
        // otherwise repeat for ever.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool writeAll(int fd, const QByteArray& bytes, std::int64_t at)
{
    return whole([&](qsizetype from, std::size_t n,
                     off_t to) { return ::pwrite(fd, bytes.constData() + from, n, to); },
                 bytes.size(), at);
}

bool readAll(int fd, QByteArray& bytes, std::int64_t at)
{
    // Fills `bytes` to its present size, so the caller sizes it first.
    return whole([&](qsizetype from, std::size_t n,
                     off_t to) { return ::pread(fd, bytes.data() + from, n, to); },
                 bytes.size(), at);
}

} // namespace

PageSpool::PageSpool(const QString& folder, MessageSink& sink, Language language)
    : m_folder(folder.isEmpty() ? QDir::tempPath() : folder), m_sink(&sink), m_language(language)
{
    m_fd = scratchFile(m_folder);
    // fail() returns false, so the message is shown once here and each later add() is refused
    // silently.
    if (m_fd < 0)
        m_ok = fail(QString::fromLocal8Bit(std::strerror(errno)));
}

PageSpool::~PageSpool()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Gives the place of `font` in m_fonts, adding it when new. Fonts are never removed or reordered,
// because records already written refer to them by index.
std::uint16_t PageSpool::fontIndex(const QFont& font)
{
    // A job uses a handful of fonts; the last one found is the likeliest.
    for (std::size_t i = m_fonts.size(); i-- > 0;)
        if (m_fonts[i] == font)
            return std::uint16_t(i);
    m_fonts.push_back(font);
    return std::uint16_t(m_fonts.size() - 1);
}

bool PageSpool::add(Page&& page)
{
    if (!m_ok)
        return false;
    // Fonts, offsets and end change together under the lock that page() takes to read them.
    const std::lock_guard lock(m_mutex);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The item count goes first, since page() uses it to know when to stop.
        out << page.size() << quint32(page.items().size());
        for (const PageItem& item : page.items()) {
            if (const auto* t = std::get_if<TextItem>(&item))
                out << quint8(Kind::Text) << t->box << t->text << fontIndex(t->font)
                    << qint32(t->alignment);
            else if (const auto* l = std::get_if<LineItem>(&item))
                out << quint8(Kind::Line) << l->line << qint32(l->width);
            else if (const auto* b = std::get_if<BoxItem>(&item))
                out << quint8(Kind::Box) << b->box << qint32(b->width) << b->fill.has_value()
                    << quint32(b->fill ? b->fill->rgba() : 0);
        }
    }
    if (m_fonts.size() > 0xffff || !writeAll(m_fd, bytes, m_end)) {
        // Copied at once, as the calls that follow may change errno.
        const int error = errno;
        m_ok = false;
        return fail(diskIsFull(error, m_folder) ? QString()
                                                : QString::fromLocal8Bit(std::strerror(error)));
    }
    // Recorded only after a complete write, so a page that failed halfway has no offset and is not
    // counted. After pages of 300 and 200 bytes the offsets are 0 and 300 and m_end is 500.
    m_offsets.push_back(m_end);
    m_end += bytes.size();
    return true;
}

std::optional<Page> PageSpool::page(std::size_t index) const
{
    const std::lock_guard lock(m_mutex);
    const std::int64_t start = m_offsets.at(index);
    // The last page has no following offset and ends at m_end: in a spool of 500 bytes with
    // offsets 0 and 300, page 1 is bytes 300 to 500.
    const std::int64_t end = index + 1 < m_offsets.size() ? m_offsets[index + 1] : m_end;
    QByteArray bytes(qsizetype(end - start), Qt::Uninitialized);
    if (!readAll(m_fd, bytes, start)) {
        // The sink is called with m_mutex held, so its show() must not call add() or page() on
        // this spool: the mutex is not recursive.
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    QDataStream in(bytes);
    QSize size;
    quint32 items = 0;
    in >> size >> items;
    Page page(size);
    // A short record puts the stream in an error state, which ends the loop early; the check after
    // it then drops the partly built page.
    for (quint32 n = 0; n < items && in.status() == QDataStream::Ok; ++n) {
        quint8 kind = 0;
        in >> kind;
        switch (Kind(kind)) {
        case Kind::Text: {
            TextItem t;
            quint16 font = 0;
            qint32 alignment = 0;
            in >> t.box >> t.text >> font >> alignment;
            t.font = m_fonts.at(font);
            t.alignment = Qt::Alignment(alignment);
            page.add(std::move(t));
            break;
        }
        case Kind::Line: {
            LineItem l;
            qint32 width = 0;
            in >> l.line >> width;
            l.width = width;
            page.add(l);
            break;
        }
        case Kind::Box: {
            BoxItem b;
            qint32 width = 0;
            bool filled = false;
            // Read even for a box without fill, because add() writes a 0 in its place; skipping it
            // would shift each item that follows.
            quint32 rgba = 0;
            in >> b.box >> width >> filled >> rgba;
            b.width = width;
            if (filled)
                b.fill = QColor::fromRgba(rgba);
            page.add(b);
            break;
        }
        }
    }
    if (in.status() != QDataStream::Ok) {
        fail(QStringLiteral("the scratch file is damaged"));
        return std::nullopt;
    }
    return page;
}

// An empty reason selects the disk full message. The result is false so that callers can return or
// store it directly.
bool PageSpool::fail(const QString& reason) const
{
    auto message =
        reason.isEmpty()
            ? ownMessage(m_language, u"Not printed",
                         u"The disk is full: the pages cannot be kept in %1 until they print.",
                         u"Non imprimé",
                         u"Le disque est plein : les pages ne peuvent pas être gardées dans %1 "
                         u"jusqu'à leur impression.",
                         MessageIcon::Exclamation)
            : ownMessage(m_language, u"Not printed",
                         u"The pages cannot be kept in %1 until they print: %2.", u"Non imprimé",
                         u"Les pages ne peuvent pas être gardées dans %1 jusqu'à leur "
                         u"impression : %2.",
                         MessageIcon::Exclamation);
    // Folder and reason go in through one arg() call: with two chained calls, a "%2" in the
    // folder's name would be replaced by the reason.
    message.text = reason.isEmpty() ? message.text.arg(QDir::toNativeSeparators(m_folder))
                                    : message.text.arg(QDir::toNativeSeparators(m_folder), reason);
    m_sink->show(message);
    return false;
}

} // namespace qb::print
