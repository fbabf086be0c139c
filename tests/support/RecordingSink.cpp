/*
 * Stores each message before answering it, and both report and show draw on one answer queue, so
 * queued answers are used up in call order, whichever of the two is called next.
 */
#include "support/RecordingSink.h"

namespace qb::test {

Answer RecordingSink::report(int id, const MessageArgs& args)
{
    m_shown.push_back({id, args});
    if (!m_answers.empty()) {
        const Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    // Reached only with the queue empty; an id the catalogue does not find also gets Ok.
    const MessageDef* def = MessageCatalogue::find(id);
    return def && def->level == MessageLevel::Question ? Answer::Yes : Answer::Ok;
}

Answer RecordingSink::show(const OwnMessage& message)
{
    m_own.push_back(message);
    if (!m_answers.empty()) {
        const Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    return message.defaultButton;
}

QStringList RecordingSink::ownTitles() const
{
    QStringList t;
    for (const auto& m : m_own)
        t << m.title;
    return t;
}

std::vector<int> RecordingSink::ids() const
{
    std::vector<int> out;
    for (const auto& s : m_shown)
        out.push_back(s.id);
    return out;
}

} // namespace qb::test
