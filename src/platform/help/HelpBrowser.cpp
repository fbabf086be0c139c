/*
 * Shows help pages in a text browser by fetching whatever resolves to a qthelp URL from the help
 * engine, and leaving other addresses to QTextBrowser.
 */
#include "platform/help/HelpBrowser.h"

#include <QHelpEngineCore>

namespace qb {

HelpBrowser::HelpBrowser(QHelpEngineCore* engine, QWidget* parent)
    : QTextBrowser(parent), m_engine(engine)
{
    setOpenExternalLinks(true);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    // A picture named relatively in a page has no scheme of its own; resolved against the page's
    // URL it becomes a qthelp one.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (url.scheme() == QLatin1String("qthelp"))
        return m_engine->fileData(url);
    return QTextBrowser::loadResource(type, name);
}

} // namespace qb
