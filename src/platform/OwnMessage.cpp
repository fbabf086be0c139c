/*
 * Fills in the data of a message box, either from an English and French pair of texts or from a
 * catalogue entry. The two mark line breaks differently, and brokenLines tells lines() whether "|"
 * still has to be replaced.
 */
#include "platform/OwnMessage.h"

namespace qb {

OwnMessage ownMessage(Language language, const char16_t* titleEnglish, const char16_t* textEnglish,
                      const char16_t* titleFrench, const char16_t* textFrench, MessageIcon icon,
                      MessageButtons buttons)
{
    const bool french = language == Language::French;
    OwnMessage m;
    m.title = QString::fromUtf16(french ? titleFrench : titleEnglish);
    m.text = QString::fromUtf16(french ? textFrench : textEnglish);
    m.icon = icon;
    m.buttons = buttons;
    m.defaultButton = buttons == MessageButtons::YesNo ? Answer::Yes : Answer::Ok;
    return m;
}

QString OwnMessage::lines() const
{
    return brokenLines ? text : messageLines(text);
}

QString messageLines(const QString& text)
{
    // replace() changes the string it is called on, so it works on a copy.
    QString s = text;
    return s.replace(u'|', u'\n');
}

OwnMessage catalogueMessage(int id, Language language, const MessageArgs& args)
{
    const Message m = MessageCatalogue::format(id, language, args);
    OwnMessage own;
    own.title = m.title;
    own.text = m.text;
    // Makes lines() return the text untouched, so a "|" inside a substituted value stays visible.
    own.brokenLines = true;
    // A level without a case here keeps the defaults of OwnMessage: the information icon and a
    // single Ok button.
    switch (m.level) {
    case MessageLevel::Question:
        own.icon = MessageIcon::Question;
        own.buttons = MessageButtons::YesNo;
        own.defaultButton = Answer::Yes;
        own.questionBeep = true;
        break;
    case MessageLevel::Fatal:
    case MessageLevel::ProgramError:
        own.icon = MessageIcon::Stop;
        break;
    case MessageLevel::Notify:
        own.icon = MessageIcon::Exclamation;
        break;
    }
    return own;
}

} // namespace qb
