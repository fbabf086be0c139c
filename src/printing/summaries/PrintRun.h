#pragma once

#include "core/data/FileNames.h"
#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace qb {

// What a summary or label run works from, taken when its job starts.
struct PrintSnapshot {
    FileNames names;
    std::int32_t user = 0;
    Language language = Language::English;
    QString today; // the date text printed on the summaries
};

// How the worker part of a run is stopped and shown progressing.
struct RunSteps {
    std::function<bool()> cancelled = [] { return false; };
    // Records done of `total`.
    std::function<void(std::int64_t done)> progress = [](std::int64_t) {};
};

// The pages a run produced, with what their printing will change.
struct PrintedPages {
    std::vector<print::Page> pages;
    // The payer each page of a summary run belongs to.
    std::vector<std::int32_t> payerOfPage;
    // The payers whose summary was stopped, as the run's end report lists them.
    QStringList notPrinted;
    // Labels: the place on the sheet after the last label.
    int position = 0;
    std::int64_t labels = 0;
};

} // namespace qb
