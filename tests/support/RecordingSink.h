#pragma once

#include "platform/MessageSink.h"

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

    void answerNext(Answer a) { m_answers.push_back(a); }
    std::vector<int> ids() const;
    const std::vector<Shown>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    std::vector<Shown> m_shown;
    std::deque<Answer> m_answers;
};

} // namespace qb::test
