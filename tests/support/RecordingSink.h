#pragma once

#include "platform/MessageSink.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace qb::test {

// Records every message and answers for the user: from the queued answers first, then Ok (Yes
// for questions).
class RecordingSink : public MessageSink {
public:
    struct Shown {
        int id;
        MessageArgs args;
    };

    Answer report(int id, const MessageArgs& args) override;
    // The program's own messages: recorded, answered from the queue, else by the default button.
    Answer show(const OwnMessage& message) override;

    void answerNext(Answer a) { m_answers.push_back(a); }
    std::vector<int> ids() const;
    const std::vector<Shown>& shown() const { return m_shown; }
    const std::vector<OwnMessage>& own() const { return m_own; }
    QStringList ownTitles() const;
    void clear()
    {
        m_shown.clear();
        m_own.clear();
    }

private:
    std::vector<Shown> m_shown;
    std::vector<OwnMessage> m_own;
    std::deque<Answer> m_answers;
};

} // namespace qb::test
