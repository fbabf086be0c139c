/*
 * Asks for a source and a target data directory, both entries starting at the current data path.
 * opened() fills them; accepted() checks the source first, then the target, and asks before
 * letting both be the same directory. The two results are stored only after every check has
 * passed, so from() and to() are meaningful only once accepted() has returned true.
 */
#include "records/transfer/GetDataTfrDirs.h"

#include "core/data/FileNames.h"
#include "core/settings/Globals.h"
#include "platform/ui/ShowMessage.h"
#include "records/transfer/TransferPaths.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace qb {

namespace {

constexpr WindowText kTexts[] = {
    {"", u"Transfer Data", u"Transférer données"},
};

} // namespace

GetDataTfrDirs::GetDataTfrDirs(QWidget* parent)
    : TransferDirsWindow(QStringLiteral("GetDataTfrDirs"), QStringLiteral("Transfer_data.htm"),
                         true, parent)
{
}

std::span<const WindowText> GetDataTfrDirs::texts() const
{
    return kTexts;
}

void GetDataTfrDirs::opened()
{
    fromEntry()->setText(QDir::toNativeSeparators(G.DataPath));
    toEntry()->setText(QDir::toNativeSeparators(G.DataPath));
}

bool GetDataTfrDirs::accepted()
{
    const QString from = fromDirectory();
    if (!fromHasData(FileNames::payerFile(from)))
        return false;
    const QString to = usableTo();
    if (to.isEmpty())
        return false;
    const QString canonicalFrom = canonicalDirectory(from);
    // Both sides are canonical, so two spellings of one directory still compare equal.
    if (canonicalFrom == to) {
        OwnMessage m = ownMessage(
            G.Language, u"From = To",
            u"The directories are identical.|This will duplicate existing data in the same "
            u"directory.|Is this what you want?",
            u"De = À",
            u"Les répertoires sont identiques.|Ceci fera un double des données actuelles|dans le "
            u"même répertoire. Est-ce que vous le souhaitez?",
            MessageIcon::Question, MessageButtons::YesNo);
        // Enter alone must not duplicate data; any answer but Yes refuses and returns to the
        // target button.
        m.defaultButton = Answer::No;
        m.questionBeep = true;
        if (showMessage(m) != Answer::Yes) {
            toButton()->setFocus();
            return false;
        }
    }
    m_fromDir = canonicalFrom;
    m_toDir = to;
    return true;
}

} // namespace qb
