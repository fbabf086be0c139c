/*
 * Shows pages one at a time as an image, with moving, searching, zooming and printing, and emits a
 * single answer. A change of page or zoom ends in render(), which draws from m_current and the
 * zoom box and sets the state of the navigation buttons. Printing and the close button go through
 * finish(), the window's own close through closeEvent(), and m_answer keeps the two from both
 * answering. Buttons are looked up by object name, so the names in the constructor, kTexts and
 * render() have to agree.
 */
#include "platform/print/PreviewWindow.h"

#include "platform/print/PageList.h"
#include "platform/print/PagePainter.h"
#include "platform/print/PrinterRenderer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace qb::print {
namespace {

// Each row is an object name with its English and French text. PAGE_TEXT and SEARCH_NOTE have no
// row because render() and find() fill them.
constexpr WindowText kTexts[] = {
    {"", u"Print Preview", u"Aperçu avant impression"},
    {"BTN_FIRST", u"&First", u"&Première"},
    {"BTN_PREVIOUS", u"&Previous", u"Pré&cédente"},
    {"BTN_NEXT", u"&Next", u"&Suivante"},
    {"BTN_LAST", u"&Last", u"&Dernière"},
    {"SEARCH_PROMPT", u"Find", u"Chercher"},
    {"BTN_FIND", u"Find &Next", u"Chercher la sui&vante"},
    {"ZOOM_PROMPT", u"Zoom", u"Zoom"},
    {"BTN_PRINTALL", u"Print &All", u"&Tout imprimer"},
    {"BTN_PRINTPAGE", u"Print &This Page", u"Imprimer cette pa&ge"},
    {"BTN_CLOSE", u"Close &Without Printing", u"Fermer sans imp&rimer"},
};

// In percent. The constructor starts at index 2, here 100, so a change in the order or an entry
// put before it changes the starting zoom.
constexpr int kZooms[] = {50, 75, 100, 150, 200};
constexpr int kScreenDpi = 96;

QPushButton* button(const char* name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Wraps the pages in a PageList, so both constructors share one path.
PreviewWindow::PreviewWindow(std::vector<Page> pages, QPrinter& printer, MessageSink& sink,
                             QWidget* parent)
    : PreviewWindow(std::make_shared<PageList>(std::move(pages)), printer, sink, parent)
{
}

// The printer is kept by reference and has to outlive the window.
PreviewWindow::PreviewWindow(std::shared_ptr<const PageSource> pages, QPrinter& printer,
                             MessageSink& sink, QWidget* parent)
    : Window(QStringLiteral("Preview"), QString(), parent), m_pages(std::move(pages)),
      m_printer(printer), m_sink(sink)
{
    auto* navigation = new QHBoxLayout;
    for (const char* name : {"BTN_FIRST", "BTN_PREVIOUS", "BTN_NEXT", "BTN_LAST"})
        navigation->addWidget(button(name, this));
    m_pageText = label("PAGE_TEXT", this);
    navigation->addWidget(m_pageText);
    navigation->addStretch();
    navigation->addWidget(label("ZOOM_PROMPT", this));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("ZOOM"));
    // The number is stored as the item's data, from which zoomFactor() reads it, so the label can
    // change freely.
    for (int z : kZooms)
        m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
    m_zoom->setCurrentIndex(2);
    navigation->addWidget(m_zoom);

    auto* search = new QHBoxLayout;
    search->addWidget(label("SEARCH_PROMPT", this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SEARCH"));
    search->addWidget(m_search);
    search->addWidget(button("BTN_FIND", this));
    m_searchNote = label("SEARCH_NOTE", this);
    search->addWidget(m_searchNote);
    search->addStretch();

    m_scroll = new QScrollArea(this);
    m_image = label("PAGE_IMAGE", m_scroll);
    m_image->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_image);
    // The image keeps the size render() gives it, and the area scrolls when that is larger than
    // the view.
    m_scroll->setWidgetResizable(false);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    for (const char* name : {"BTN_PRINTALL", "BTN_PRINTPAGE", "BTN_CLOSE"})
        actions->addWidget(button(name, this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(navigation);
    layout->addLayout(search);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(actions);

    // Finds the button by name, so it must already exist as a descendant of the window.
    const auto on = [this](const char* name, auto slot) {
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                slot);
    };
    on("BTN_FIRST", [this] { showPage(0); });
    on("BTN_PREVIOUS", [this] { showPage(m_current - 1); });
    on("BTN_NEXT", [this] { showPage(m_current + 1); });
    on("BTN_LAST", [this] { showPage(pageCount() - 1); });
    on("BTN_FIND", [this] { find(m_search->text()); });
    on("BTN_PRINTALL", [this] { printPages(false); });
    on("BTN_PRINTPAGE", [this] { printPages(true); });
    on("BTN_CLOSE", [this] { finish(PreviewAnswer::NotPrinted); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { find(m_search->text()); });
    // Connected last: filling the box and choosing its start above must not call render() while
    // the widgets it uses are still missing.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { render(); });
}

// Asks for room for a whole Letter page at the current zoom. Sizes are in thousandths of an inch,
// so a width of 8500 at 100% is 8500 * 96 / 1000 = 816 pixels, and the hint is at least 856 wide.
QSize PreviewWindow::sizeHint() const
{
    const QSize controls = Window::sizeHint();
    const int pageWidth =
        int(std::lround(Page::Letter.width() * kScreenDpi * zoomFactor() / 1000.0));
    const int pageHeight =
        int(std::lround(Page::Letter.height() * kScreenDpi * zoomFactor() / 1000.0));
    // The frame bounds it to its area.
    return {std::max(controls.width(), pageWidth + 40), controls.height() + pageHeight};
}

std::span<const WindowText> PreviewWindow::texts() const
{
    return kTexts;
}

void PreviewWindow::opened()
{
    showPage(0);
}

// The buttons pass m_current - 1 or + 1 unchecked and the clamp keeps them in range. The empty
// case leaves first, as std::clamp needs its upper bound not below the lower.
void PreviewWindow::showPage(int index)
{
    if (pageCount() == 0)
        return;
    m_current = std::clamp(index, 0, pageCount() - 1);
    render();
}

bool PreviewWindow::find(const QString& word)
{
    m_searchNote->clear();
    if (word.trimmed().isEmpty())
        return false;
    // Starts after the current page, wraps round and tries the current page last: from index 3 of
    // 5 pages the order is 4, 0, 1, 2, 3. A page that cannot be read is passed over.
    for (int step = 1; step <= pageCount(); ++step) {
        const int page = (m_current + step) % pageCount();
        const auto read = m_pages->page(std::size_t(page));
        if (read && read->contains(word.trimmed())) {
            showPage(page);
            return true;
        }
    }
    m_searchNote->setText(pick(language(), u"Not found", u"Introuvable"));
    return false;
}

double PreviewWindow::zoomFactor() const
{
    return m_zoom->currentData().toInt() / 100.0;
}

void PreviewWindow::render()
{
    if (pageCount() == 0)
        return;
    // An unreadable page is shown as a default Page, so the user can still move on to others.
    const Page page = m_pages->page(std::size_t(m_current)).value_or(Page());
    const double dpi = kScreenDpi * zoomFactor();
    QImage image(int(std::lround(page.size().width() * dpi / 1000.0)),
                 int(std::lround(page.size().height() * dpi / 1000.0)), QImage::Format_RGB32);
    // Gives the image the resolution it is drawn at, which a painter on it reports: 96 dpi is 3780
    // dots per metre. Zoom changes this value along with the pixel size.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    // A new QImage holds undefined pixels, so the paper has to be filled before painting.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        paintPage(painter, page);
    }
    m_image->setPixmap(QPixmap::fromImage(image));
    // The scroll area does not resize its widget, so the label has to follow the image by hand.
    m_image->resize(image.size());
    m_pageText->setText(
        pick(language(), u"Page %1 of %2", u"Page %1 de %2").arg(m_current + 1).arg(pageCount()));
    // m_current counts from 0: on the first page the two backward buttons are off, on the last the
    // two forward ones, and with a single page all four.
    findChild<QPushButton*>(QStringLiteral("BTN_PREVIOUS"))->setEnabled(m_current > 0);
    findChild<QPushButton*>(QStringLiteral("BTN_FIRST"))->setEnabled(m_current > 0);
    findChild<QPushButton*>(QStringLiteral("BTN_NEXT"))->setEnabled(m_current + 1 < pageCount());
    findChild<QPushButton*>(QStringLiteral("BTN_LAST"))->setEnabled(m_current + 1 < pageCount());
}

void PreviewWindow::printPages(bool currentOnly)
{
    if (pageCount() == 0)
        return;
    PrinterRenderer renderer(m_sink, language());
    const auto first = currentOnly ? std::size_t(m_current) : std::size_t(0);
    // Both bounds are inclusive, and the check for no pages above keeps count() - 1 from wrapping
    // round.
    const auto last = currentOnly ? std::size_t(m_current) : m_pages->count() - 1;
    const PrintOutcome outcome = renderer.print(m_printer, *m_pages, first, last);
    // Any outcome other than Failed is answered as printed, and the window closes in either case.
    if (outcome == PrintOutcome::Failed)
        finish(PreviewAnswer::Failed);
    else
        finish(currentOnly ? PreviewAnswer::PrintedCurrentPage : PreviewAnswer::PrintedAll);
}

void PreviewWindow::finish(PreviewAnswer answer)
{
    if (!m_answer) {
        // Set before the signal, so a slot that closes the window, or the close below, finds an
        // answer and sends no second one.
        m_answer = answer;
        emit answered(answer);
    }
    closeWindow();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    // The window's close button is "close without printing".
    if (!m_answer) {
        // Reached only when finish() has not run. After finish() the event goes straight to the
        // base class.
        m_answer = PreviewAnswer::NotPrinted;
        emit answered(PreviewAnswer::NotPrinted);
    }
    Window::closeEvent(event);
}

} // namespace qb::print
