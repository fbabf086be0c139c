/*
 * Turns the alignment dialog's replies into print offsets, asking again until the operator prints
 * or cancels. run loads the saved offsets once, and apply adds each correction to the running
 * total, so a test page shows the sum so far. The file is written only on Print, so cancelling
 * after several test pages leaves the saved offsets alone.
 */
#include "printing/dialogs/AlignmentLoop.h"

#include "core/settings/Settings.h"
#include "platform/settings/IniFile.h"

#include <algorithm>

namespace qb {
namespace {

const QString kX = QStringLiteral("LaserXpos");
const QString kY = QStringLiteral("LaserYpos");

// A change code of four digits: the change in thousandths + 3000.
std::optional<int> change(QStringView code)
{
    bool ok = false;
    const int value = code.toInt(&ok);
    if (!ok || code.size() != 4)
        return std::nullopt;
    // 3050 gives +50 and 2950 gives -50.
    return value - 3000;
}

} // namespace

void AlignmentLoop::load(const IniFile& ini)
{
    m_offsets.x = std::clamp(ini.readInt(m_section, kX, 0), XMin, XMax);
    m_offsets.y = std::clamp(ini.readInt(m_section, kY, 0), YMin, YMax);
}

AlignmentLoop::Step AlignmentLoop::apply(const QString& reply)
{
    if (reply.size() != 9 || (reply[0] != u'0' && reply[0] != u'1'))
        return Step::Cancel;
    // "130502980" splits into mode 1, +50 to the right and -20 down, which is 20 up.
    const auto dx = change(QStringView(reply).mid(1, 4));
    const auto dy = change(QStringView(reply).mid(5, 4));
    // Both codes are checked before either offset changes, so a bad reply moves nothing.
    if (!dx || !dy)
        return Step::Cancel;
    // At 980, a change of +50 stops at 1000.
    m_offsets.x = std::clamp(m_offsets.x + *dx, XMin, XMax);
    m_offsets.y = std::clamp(m_offsets.y + *dy, YMin, YMax);
    return reply[0] == u'1' ? Step::Print : Step::TestPage;
}

bool AlignmentLoop::save(IniFile& ini, MessageSink& sink) const
{
    if (ini.write({{m_section, kX, QString::number(m_offsets.x)},
                   {m_section, kY, QString::number(m_offsets.y)}}))
        return true;
    return reportSettingsNotSaved(ini, sink);
}

std::optional<AlignmentOffsets>
AlignmentLoop::run(IniFile& ini, const std::function<QString()>& ask,
                   const std::function<void(AlignmentOffsets)>& testPage, MessageSink& sink)
{
    load(ini);
    for (;;) {
        switch (apply(ask())) {
        case Step::Cancel:
            return std::nullopt;
        case Step::TestPage:
            testPage(m_offsets);
            // This leaves only the switch; the loop then asks for the next correction.
            break;
        case Step::Print:
            if (!save(ini, sink))
                return std::nullopt;
            return m_offsets;
        }
    }
}

} // namespace qb
