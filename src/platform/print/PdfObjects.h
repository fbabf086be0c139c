#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QIODevice;

namespace qb::print {

// The numbered objects of a PDF file, written to the device as they come, and the cross
// reference that ends it. Only each object's offset is kept.
class PdfObjects {
public:
    explicit PdfObjects(QIODevice& out);

    // A number for an object written later: one that others refer to before it is known.
    int reserve();
    // Object `number` with the body `body` (a dictionary, array or value).
    void write(int number, const QByteArray& body);
    int add(const QByteArray& body);
    // A stream object, compressed: `dictionary` holds the entries besides /Length and /Filter,
    // without the brackets.
    void writeStream(int number, const QByteArray& dictionary, const QByteArray& data);
    int addStream(const QByteArray& dictionary, const QByteArray& data);
    // A stream already Flate-compressed.
    void writeCompressed(int number, const QByteArray& dictionary, const QByteArray& compressed);

    // The cross reference and trailer. False when some write failed.
    bool finish(int root, int info);
    bool failed() const { return m_failed; }
    QString error() const { return m_error; }

    // Marks the file failed for `reason`: finish() then answers false.
    void fail(const QString& reason);

    // Flate, the zlib format; none when zlib has no memory for it.
    static std::optional<QByteArray> deflate(const QByteArray& data);

private:
    void begin(int number);
    void put(const QByteArray& bytes);
    void flush();

    QIODevice& m_out;
    QByteArray m_buffer;
    qint64 m_offset = 0;
    std::vector<qint64> m_offsets; // by object number less one; -1 until written
    bool m_failed = false;
    QString m_error;
};

} // namespace qb::print
