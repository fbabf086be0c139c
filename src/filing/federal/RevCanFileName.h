#pragma once

#include "filing/names/FileNameWindow.h"

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace qb {

// The federal file's name: "Click here" draws the random number, which OK requires.
class RevCanFileName : public FileNameWindow {
    Q_OBJECT
public:
    explicit RevCanFileName(QWidget* parent = nullptr);

    // The random source, replaceable in tests: a number from 10000000 to 99999999.
    std::function<std::int32_t()> draw;

    void drawRandom();
    std::int32_t random() const { return m_random; }
    QLineEdit* randomEntry() const { return m_randomEntry; }

protected:
    std::span<const WindowText> texts() const override;
    QString buildName(std::uint16_t submission) const override;
    bool valuesValid() override;

private:
    void showRandom();

    std::int32_t m_random;
    QLineEdit* m_randomEntry;
};

} // namespace qb
