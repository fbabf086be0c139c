#pragma once

#include "filing/names/FileNameWindow.h"
#include "platform/MessageSink.h"

#include <cstdint>

namespace qb {

// The Quebec file's name, from the transmitter's NP number, which it requires.
class RevQueFileName : public FileNameWindow {
    Q_OBJECT
public:
    // The dialog, or nullptr (with "Transmitter Number Mandatory", or the store's message) when
    // the transmitter has no NP number.
    static RevQueFileName* create(MessageSink& sink, QWidget* parent = nullptr);

    std::int32_t npNumber() const { return m_np; }

protected:
    std::span<const WindowText> texts() const override;
    QString buildName(std::uint16_t submission) const override;

private:
    RevQueFileName(std::int32_t np, QWidget* parent);

    std::int32_t m_np;
};

} // namespace qb
