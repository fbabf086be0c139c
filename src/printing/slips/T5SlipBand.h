#pragma once

#include "platform/print/Band.h"
#include "printing/slips/T5SlipLayout.h"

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

private:
    T5SlipLayout m_layout;
    bool m_nameFonts;
    bool m_dataVisible = true;
    bool m_showCurrency = false;
    bool m_wideInterest = false;
    print::Band m_band;
};

} // namespace qb
