#include "platform/print/CurrentPrinter.h"

#include <gtest/gtest.h>

namespace qb::print {
namespace {

struct BinCase {
    int bin;
    bool labels;
    QPrinter::PaperSource source;
    int savedBack; // the bin kept for that slot
};

// The settings' bin numbers name the printer's slots; 265 (and 15 for labels) is its own choice.
TEST(CurrentPrinter, BinsMapToTheInputSlots)
{
    const BinCase cases[] = {
        {265, false, QPrinter::Auto, 265},
        {265, true, QPrinter::Auto, 265},
        {15, true, QPrinter::Auto, 265},
        {15, false, QPrinter::FormSource, 15},
        {1, false, QPrinter::Upper, 1},
        {2, false, QPrinter::Lower, 2},
        {3, false, QPrinter::Middle, 3},
        {4, true, QPrinter::Manual, 4},
        {7, false, QPrinter::Auto, 265},
        {8, false, QPrinter::Tractor, 8},
        {11, false, QPrinter::LargeCapacity, 11},
        {99, false, QPrinter::Auto, 265}, // a bin no slot answers to
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bin);
        EXPECT_EQ(CurrentPrinter::sourceOfBin(c.bin, c.labels), c.source);
        EXPECT_EQ(CurrentPrinter::binOfSource(c.source), c.savedBack);
    }
}

// One printer for the program: what Print Setup changes, every job prints on.
TEST(CurrentPrinter, IsOneSharedPrinter)
{
    EXPECT_EQ(&CurrentPrinter::printer(), &CurrentPrinter::printer());
}

// A printer that is not installed is not selected, and the current one stays.
TEST(CurrentPrinter, APrinterThatIsNotInstalledIsNotSelected)
{
    const QString before = CurrentPrinter::printer().printerName();
    EXPECT_FALSE(CurrentPrinter::exists(QStringLiteral("No such printer 42")));
    EXPECT_FALSE(CurrentPrinter::select(QStringLiteral("No such printer 42"), 1, false));
    EXPECT_EQ(CurrentPrinter::printer().printerName(), before);
    EXPECT_FALSE(CurrentPrinter::exists(QString()));
    if (!CurrentPrinter::anyInstalled()) {
        EXPECT_TRUE(CurrentPrinter::deviceName().isEmpty());
    }
}

} // namespace
} // namespace qb::print
