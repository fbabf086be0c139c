#pragma once

#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"
#include "platform/print/PageSink.h"
#include "printing/slips/T5Slip.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qb {

class MessageSink;

// What a T5 slip report runs on: the slips of the print list one by one, the count it shows
// progress against, and the Cancel of its progress window.
struct T5SlipRun {
    std::function<std::optional<T5Slip>()> next;
    std::int64_t count = 0;
    std::function<bool()> cancelled = [] { return false; };
    std::function<void(std::int64_t done, std::int64_t total)> progress = [](auto, auto) {};
    MessageSink* sink = nullptr;
    Language language = Language::English;
    // Where the pages go as they are made; without it they are kept in T5SlipPages.
    print::PageSink* out = nullptr;
};

// A report's end: 1 when it ran to its end, 2 when it was cancelled, 3 when a slip did not
// print whole or its pages could not be kept (told to the user; its pages then print nothing),
// and the pages kept when the run had no place of its own for them.
struct T5SlipPages {
    static constexpr int Done = 1;
    static constexpr int Cancelled = 2;
    static constexpr int Failed = 3;

    int result = Done;
    std::vector<print::Page> pages;
    // The slips left out because a value does not fit whole (the job's check named them).
    QStringList leftOut;
};

// What a report did with one slip.
enum class T5SlipStep {
    Printed,
    Last,    // printed, and the report ends after it
    LeftOut, // a value does not fit whole: the slip is not printed
    Failed,  // a band did not print whole: the run prints nothing
};

// The walk every T5 slip report shares: `each` prints one slip; a Cancel, or a slip that did
// not print whole (told to the user), ends it with no pages.
T5SlipPages walkT5Slips(T5SlipRun& run, const std::function<T5SlipStep(const T5Slip&)>& each,
                        const std::function<std::vector<print::Page>()>& finish);

} // namespace qb
