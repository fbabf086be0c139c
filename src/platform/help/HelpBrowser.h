#pragma once

#include <QTextBrowser>

class QHelpEngineCore;

namespace qb {

// The page of the help window: reads qthelp:// pages, pictures and style sheets from the help
// engine; web links go to the desktop's browser.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngineCore* engine, QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngineCore* m_engine;
};

} // namespace qb
