/*
 * Puts a language into force for the running program. switchLanguage() picks the other language,
 * lets applyLanguage() update the shared globals and the toolkit, then saves the settings and
 * refreshes the frame. The saving has to follow applyLanguage(), because it writes from those
 * globals.
 */
#include "core/frame/LanguageSwitch.h"

#include "core/frame/MainFrame.h"
#include "core/lookup/LookupFiles.h"
#include "core/settings/Settings.h"
#include "platform/ui/ShowMessage.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qb {

namespace {

// The toolkit's own texts (standard buttons and dialogs) follow the language.
void loadToolkitTexts(Language language)
{
    static QTranslator* translator = nullptr;
    // Removed before anything else, or French toolkit texts would remain after a return to
    // English.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    QLocale::setDefault(language == Language::French ? QLocale(QLocale::French, QLocale::Canada)
                                                     : QLocale(QLocale::English, QLocale::Canada));
    // Qt's source texts are English, so no translator is needed.
    if (language != Language::French)
        return;
    auto* t = new QTranslator;
    if (t->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        translator = t;
    } else {
        // With no translation file the toolkit stays in English and `translator` stays null.
        delete t;
    }
}

} // namespace

void applyLanguage(Globals& g, Language language)
{
    g.Language = language;
    g.LookupFile = lookupFileName(language);
    g.HelpFile = language == Language::French ? QStringLiteral("QBAide08.chm")
                                              : QStringLiteral("QBHelp08.chm");
    loadToolkitTexts(language);
}

void switchLanguage(Globals& g, MainFrame& frame)
{
    const Language next = g.Language == Language::French ? Language::English : Language::French;
    applyLanguage(g, next);
    CatalogueSink sink;
    writeGlobalSettings(g, sink);
    frame.applyMenuTexts(next, next == Language::English);
    frame.showDataDirStatus();
}

} // namespace qb
