#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/PageSink.h"
#include "platform/print/PageSource.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <cstdint>
#include <mutex>
#include <vector>

namespace qb {
class MessageSink;
}

namespace qb::print {

// The pages of a job in an unnamed scratch file, written as the job makes them and read back
// one at a time by the renderer or the preview, so that memory does not grow with the number
// of slips. The file disappears with the spool. Written by one thread, then read by any.
class PageSpool : public PageSource, public PageSink {
public:
    // The scratch file goes in `folder` (the system's temporary folder when empty). `sink`
    // hears of a failed write or read and outlives the spool.
    PageSpool(const QString& folder, MessageSink& sink, Language language);
    ~PageSpool() override;
    PageSpool(const PageSpool&) = delete;
    PageSpool& operator=(const PageSpool&) = delete;

    bool add(Page&& page) override;
    std::size_t count() const override { return m_offsets.size(); }
    std::optional<Page> page(std::size_t index) const override;

    // The sink that hears of failures from now on (the job's sink is gone once it ended).
    void setSink(MessageSink& sink) { m_sink = &sink; }
    bool ok() const override { return m_ok; }
    // The size of the scratch file.
    std::int64_t bytes() const { return m_end; }

private:
    std::uint16_t fontIndex(const QFont& font);
    bool fail(const QString& reason) const;

    int m_fd = -1;
    QString m_folder;
    MessageSink* m_sink;
    Language m_language;
    bool m_ok = true;
    std::int64_t m_end = 0;
    std::vector<std::int64_t> m_offsets; // where each page starts; the next starts at its end
    std::vector<QFont> m_fonts;
    mutable std::mutex m_mutex;
};

} // namespace qb::print
