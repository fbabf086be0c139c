#pragma once

#include "platform/MessageSink.h"
#include "platform/print/Page.h"
#include "platform/print/PageSource.h"
#include "platform/print/PreviewAnswer.h"
#include "platform/ui/Window.h"

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;

namespace qb::print {

// Shows generated pages as images: first / previous / next / last, zoom, text search, print
// all, print the current page, or close without printing. It answers once, when it closes.
class PreviewWindow : public Window {
    Q_OBJECT
public:
    // `printer` and `sink` outlive the window. A page is read from `pages` when it is shown,
    // searched or printed.
    PreviewWindow(std::shared_ptr<const PageSource> pages, QPrinter& printer, MessageSink& sink,
                  QWidget* parent = nullptr);
    PreviewWindow(std::vector<Page> pages, QPrinter& printer, MessageSink& sink,
                  QWidget* parent = nullptr);

    int currentPage() const { return m_current; } // from 0
    int pageCount() const { return static_cast<int>(m_pages->count()); }
    std::optional<PreviewAnswer> answer() const { return m_answer; }
    // Room for a whole page's width at the zoom it opens with, and as tall as the frame lets it.
    QSize sizeHint() const override;

    void showPage(int index);
    // The next page from the current one (wrapping) whose texts hold `word`; false when none.
    bool find(const QString& word);

signals:
    void answered(qb::print::PreviewAnswer answer);

protected:
    std::span<const WindowText> texts() const override;
    void opened() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void render();
    void printPages(bool currentOnly);
    void finish(PreviewAnswer answer);
    double zoomFactor() const;

    std::shared_ptr<const PageSource> m_pages;
    QPrinter& m_printer;
    MessageSink& m_sink;
    int m_current = 0;
    std::optional<PreviewAnswer> m_answer;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_pageText = nullptr;
    QLabel* m_searchNote = nullptr;
    QComboBox* m_zoom = nullptr;
    QLineEdit* m_search = nullptr;
};

} // namespace qb::print
