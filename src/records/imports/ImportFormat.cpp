/*
 * Words a reader's refusal for the end report, with the field's name in front when the error has
 * one.
 */
#include "records/imports/ImportFormat.h"

namespace qb {

ImportFormat::~ImportFormat() = default;

QString ImportFormat::readFailure(const FlatReader& in)
{
    const FlatError& e = in.error();
    return e.field.isEmpty() ? e.reason : e.field + QStringLiteral(": ") + e.reason;
}

} // namespace qb
