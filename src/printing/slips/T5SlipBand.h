#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Band.h"
#include "printing/slips/T5SlipLayout.h"

#include <QStringList>

#include <array>

namespace qb {

struct T5SlipView;

// The detail band of a T5 slip form: one slip's values at the places of a layout, in the
// forms' fixed-pitch face.
class T5SlipBand {
public:
    // `nameFonts`: the plain-paper forms print long name lines smaller.
    T5SlipBand(const T5SlipLayout& layout, bool nameFonts);

    void fill(const T5SlipView& view);
    // An empty position of a sheet: the band prints nothing but takes its place.
    void setDataVisible(bool visible);

    const print::Band& band() const { return m_band; }
    // The boxes of the filled slip whose value would not print whole, named for the user
    // ("Box 24", "Payer's name and address, line 5"); empty when the slip prints whole.
    QStringList misfits(Language language) const;

private:
    T5SlipLayout m_layout;
    bool m_nameFonts;
    bool m_dataVisible = true;
    bool m_showCurrency = false;
    bool m_wideInterest = false;
    std::array<int, 3> m_otherBoxes{};
    print::Band m_band;
};

} // namespace qb
