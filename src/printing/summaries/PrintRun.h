#pragma once

#include "core/data/FileNames.h"
#include "platform/MessageCatalogue.h"
#include "platform/print/Page.h"
#include "platform/print/PageList.h"
#include "platform/print/PageSpool.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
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
    // In the spool when the run has one, else here.
    std::vector<print::Page> pages;
    std::shared_ptr<print::PageSpool> spool;
    // The payer each page of a summary run belongs to.
    std::vector<std::int32_t> payerOfPage;
    // The payers whose summary was stopped, as the run's end report lists them.
    QStringList notPrinted;
    // Labels: the place on the sheet after the last label.
    int position = 0;
    std::int64_t labels = 0;

    // False when the spool could not keep the page (reported): the run must stop.
    bool keep(print::Page page)
    {
        if (spool)
            return spool->add(std::move(page));
        pages.push_back(std::move(page));
        return true;
    }
    // Where a report puts its pages itself; none: in `pages`.
    print::PageSink* sink() const { return spool.get(); }
    // The pages to print, wherever they are.
    std::shared_ptr<const print::PageSource> source()
    {
        if (spool)
            return spool;
        return std::make_shared<print::PageList>(std::move(pages));
    }
};

} // namespace qb
