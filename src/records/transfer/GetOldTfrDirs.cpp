/*
 * Asks for the directory of the prior year's data, the target directory and three yes/no options.
 * opened() offers the directory remembered in the ini file, words the options with the current and
 * prior tax years, and ticks all three. accepted() remembers the source directory, then checks
 * source and target; options() reads the boxes as they stand when it is called.
 */
#include "records/transfer/GetOldTfrDirs.h"

#include "core/frame/ProcedureNames.h"
#include "core/settings/DataPath.h"
#include "core/settings/Globals.h"
#include "core/settings/Settings.h"
#include "platform/settings/IniFile.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"", u"Transfer Prior Year's Data", u"Transférer données de l'année précédente"},
};

QCheckBox* option(QWidget* parent, const char* name)
{
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

GetOldTfrDirs::GetOldTfrDirs(QWidget* parent)
    : TransferDirsWindow(QStringLiteral("GetOldTfrDirs"), QStringLiteral("Import_Old_Data.htm"),
                         false, parent),
      m_setYear(option(this, "ISYEARCURRENT")), m_clear(option(this, "ISMONEYZERO")),
      m_drop(option(this, "DELETEZEROAMTRCPT"))
{
    extras()->addWidget(m_setYear);
    extras()->addWidget(m_clear);
    extras()->addWidget(m_drop);
}

std::span<const WindowText> GetOldTfrDirs::texts() const
{
    return kTexts;
}

void GetOldTfrDirs::opened()
{
    const QString dir =
        IniFile(G.iniPath()).read(Ini::Initialization, Ini::DataPathQB08, G.DataPath).trimmed();
    // An empty directory stays empty, since adding the slash would turn it into the root; "C:/Old"
    // becomes "C:/Old/".
    fromEntry()->setText(
        QDir::toNativeSeparators(dir.isEmpty() || dir.endsWith(u'/') ? dir : dir + u'/'));
    toEntry()->setText(QDir::toNativeSeparators(G.DataPath));
    // The years in the texts follow the tax year.
    const QString year = Globals::CurrentTaxYear;
    // The tax year is text, so it goes through a number: "2009" gives "2008". Text that is not a
    // number counts as 0 and would show "-1".
    const QString prior = QString::number(year.toInt() - 1);
    const bool fr = language() == Language::French;
    m_setYear->setText(
        fr ? QStringLiteral("  Régler l'année imposable %1 et avant à %2?").arg(prior, year)
           : QStringLiteral("  Set tax year %1 and prior to %2?").arg(prior, year));
    m_clear->setText(
        fr ? QStringLiteral("  Régler données financières %1 et avant à zéro?").arg(prior)
           : QStringLiteral("  Set %1 and prior financial data to zero?").arg(prior));
    m_drop->setText(
        fr ? QStringLiteral("  Supprimer bénéficiaires n'ayant aucune donnée financière %1?")
                 .arg(prior)
           : QStringLiteral("  Delete recipients with no %1 financial data?").arg(prior));
    for (QCheckBox* c : {m_setYear, m_clear, m_drop})
        c->setChecked(true);
}

PriorYearOptions GetOldTfrDirs::options() const
{
    // The values are matched by position and all three are bool, so reordering them, or the fields
    // of PriorYearOptions, would swap options without a compile error.
    return PriorYearOptions{m_setYear->isChecked(), m_clear->isChecked(), m_drop->isChecked()};
}

bool GetOldTfrDirs::accepted()
{
    const QString dir = fromDirectory();
    // Remembered before the check, so that a directory without data is offered again too.
    writeSetting(G.iniPath(), Ini::Initialization, Ini::DataPathQB08, dir, m_sink);
    if (!fromHasData(FileNames::priorPayerFile(dir)))
        return false;
    if (usableTo().isEmpty())
        return false;
    // Set only after both checks, so a refused attempt leaves priorDirectory() as it was, although
    // the ini file already holds the new directory.
    m_prior = dir;
    return true;
}

} // namespace qb
