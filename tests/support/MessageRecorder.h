#pragma once

#include "platform/ui/ShowMessage.h"

#include <QStringList>

#include <deque>
#include <vector>

namespace qb::test {

// Takes the place of the message boxes while it lives: records every message and answers for the
// user, from the queued answers first, else with the message's default button (as Enter would).
class MessageRecorder : public MessagePresenter {
public:
    MessageRecorder() { setMessagePresenter(this); }
    ~MessageRecorder() override { setMessagePresenter(nullptr); }

    Answer present(const OwnMessage& m) override
    {
        m_shown.push_back(m);
        if (!m_answers.empty()) {
            const Answer a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        return m.defaultButton;
    }

    void answerNext(Answer a) { m_answers.push_back(a); }
    const std::vector<OwnMessage>& shown() const { return m_shown; }
    QStringList titles() const
    {
        QStringList t;
        for (const auto& m : m_shown)
            t << m.title;
        return t;
    }
    void clear() { m_shown.clear(); }

private:
    std::vector<OwnMessage> m_shown;
    std::deque<Answer> m_answers;
};

} // namespace qb::test
