#pragma once

#include <QString>

namespace qb {

// Our drawings of the 2009 T5 slip, each a whole letter page in thousandths of an inch.
namespace T5SlipForms {
inline const QString ThreeUp = QStringLiteral(":/forms/T5Slip3up.svg");
inline const QString ThreeUpCopy1 = QStringLiteral(":/forms/T5Slip3upCopy1.svg");
inline const QString ThreeUpCopy4 = QStringLiteral(":/forms/T5Slip3upCopy4.svg");
inline const QString TwoUp = QStringLiteral(":/forms/T5Slip2up.svg");
inline const QString TwoUpEnglish = QStringLiteral(":/forms/T5Slip2upEnglish.svg");
inline const QString TwoUpFrench = QStringLiteral(":/forms/T5Slip2upFrench.svg");
} // namespace T5SlipForms

} // namespace qb
