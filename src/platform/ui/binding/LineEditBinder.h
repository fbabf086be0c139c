#pragma once

#include "platform/picture/Picture.h"
#include "platform/ui/binding/ControlBinder.h"

#include <QMetaObject>

#include <memory>
#include <optional>

class QLineEdit;

namespace qb {

// An entry bound to a text field (right-trimmed, at most its width) or a number field (its
// digits, an amount's decimals, or the field's picture).
class LineEditBinder : public ControlBinder {
public:
    explicit LineEditBinder(QLineEdit* edit) : m_edit(edit) {}
    ~LineEditBinder() override;
    LineEditBinder(const LineEditBinder&) = delete;
    LineEditBinder& operator=(const LineEditBinder&) = delete;

    QWidget* control() const override;
    void setUp(const QString& objectName, const std::vector<FieldInfo>& fields) override;
    void load(std::span<const FieldValue> values, Request request) override;
    bool store(std::span<FieldValue> values) const override;
    bool setPicture(const Picture& picture) override;

    // A typed text through a picture. A pattern takes a digit for every place it shows, so that
    // "(604) 555-12" is refused instead of read as 60455512; blank is 0.
    static std::optional<std::int64_t> read(const Picture& picture, QStringView text);

private:
    QString format(std::int64_t units) const;
    std::optional<std::int64_t> parse(const QString& text) const;
    void sizeToField();

    // A loaded number wider than the picture: its text as shown and its value.
    struct Kept {
        QString text;
        std::int64_t units = 0;
    };

    QLineEdit* m_edit;
    FieldInfo m_field{};
    std::optional<Picture> m_picture;
    std::optional<Kept> m_kept;
    QMetaObject::Connection m_reformat;
};

std::unique_ptr<ControlBinder> makeBinder(QLineEdit* edit);

} // namespace qb
