#include "platform/ui/LinkOpener.h"

#include "platform/ui/ShowMessage.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include <utility>

namespace qb {

namespace {

std::function<bool(const QUrl&)>& handler()
{
    static std::function<bool(const QUrl&)> h;
    return h;
}

// The address as a URL to open; an invalid URL when it is refused.
QUrl linkUrl(const QString& address)
{
    // "host:8080/path" is a host with a port, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    QString text = address;
    const QRegularExpressionMatch m = scheme.match(text);
    if (!m.hasMatch())
        text.prepend(QStringLiteral("https://"));
    const QUrl url(text, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    if (s == u"mailto")
        return url.path().isEmpty() ? QUrl() : url;
    if ((s == u"http" || s == u"https") && !url.host().isEmpty())
        return url;
    return QUrl();
}

} // namespace

bool openLink(const QString& address, Language language)
{
    const QString trimmed = address.trimmed();
    const QUrl url = linkUrl(trimmed);
    if (url.isValid() && (handler() ? handler()(url) : QDesktopServices::openUrl(url)))
        return true;
    OwnMessage m = ownMessage(language, u"Link", u"The address %1 could not be opened.", u"Lien",
                              u"L'adresse %1 n'a pu être ouverte.", MessageIcon::Exclamation);
    m.text = messageLines(m.text.arg(trimmed));
    m.brokenLines = true; // a "|" of the address is text
    showMessage(m);
    return false;
}

void setLinkHandler(std::function<bool(const QUrl&)> h)
{
    handler() = std::move(h);
}

} // namespace qb
