#pragma once

#include "core/data/DataDictionary.h"
#include "platform/ui/FormBinding.h"
#include "platform/ui/UpdateForm.h"

namespace qb {

// "Update the Operator File": one operator's name, certification title and contact.
class UpdateOperator : public UpdateForm {
    Q_OBJECT
public:
    // Works on the calling browse's dictionary; `id` names the operator for change and view.
    UpdateOperator(DataDictionary& dictionary, Request request, std::int32_t id,
                   QWidget* parent = nullptr);

    // The operator written by the last save (its id once inserted).
    std::int32_t id() const { return m_id; }

    // "(604) 555-1234" to 6045551234; blank or incomplete is 0.
    static std::int64_t phoneFromText(const QString& text);
    static QString phoneText(std::int64_t phone);

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    bool save() override;

private:
    DataDictionary& m_dict;
    std::int32_t m_id;
    FormBinding<Users> m_fields;
};

} // namespace qb
