#include "core/lookup/LookupEntryClass.h"

#include "platform/Text.h"
#include "platform/store/Collation.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <stdexcept>

namespace qb {

namespace {

constexpr unsigned kSupportedFlags = LookupEntryClass::PopupOnError | LookupEntryClass::HideButton |
                                     LookupEntryClass::BeepDefault | LookupEntryClass::PrimeBlank;

// True when the value begins with the typed text at the first level. A blank typed past the
// value's end matches that end: "Soudan " matches "Soudan" and "Soudan du Sud", not "Soudanais".
bool beginsWithTyped(const QString& value, const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return true;
    QString v = firstLevel(value);
    const QString t = firstLevel(typed);
    if (v.size() < t.size())
        v += QString(t.size() - v.size(), u' ');
    return v.startsWith(t);
}

} // namespace

LookupEntryClass::LookupEntryClass(QWidget* parent)
    : QWidget(parent), m_entry(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_entry);
    layout->addWidget(m_button);
    m_button->setArrowType(Qt::DownArrow);
    // Pressing the button must not take the focus from the entry, or the button would hide.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_entry->setContextMenuPolicy(Qt::NoContextMenu);
    m_entry->installEventFilter(this);
    setFocusProxy(m_entry);
    // Edits that bypass the keys (cut, undo from a menu) still leave only a topic's entry.
    connect(m_entry, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty())
            clear();
        else if (auto r = byExactValue(text))
            assign(*r);
        else if (m_record.AUTOINC != 0)
            assign(m_record);
        assigned();
    });
    connect(m_button, &QToolButton::clicked, this, [this] {
        const int start =
            m_entry->hasSelectedText() ? m_entry->selectionStart() : m_entry->cursorPosition();
        callLookup(m_entry->text().left(start));
    });
}

void LookupEntryClass::init(FileManager<Lookup>& lookup, Field field, int askProcedure,
                            unsigned flags, int topic)
{
    if (flags & ~kSupportedFlags)
        throw std::invalid_argument("lookup entry: option not supported");
    m_lookup = &lookup;
    m_field = field;
    m_askProcedure = askProcedure;
    m_flags = flags;
    m_topic = topic;
    updateButton();
}

void LookupEntryClass::setScreenField(std::function<QString()> get,
                                      std::function<void(const QString&)> set)
{
    m_getScreen = std::move(get);
    m_setScreen = std::move(set);
}

void LookupEntryClass::setIdPair(std::function<std::int32_t()> get,
                                 std::function<void(std::int32_t)> set)
{
    m_getId = std::move(get);
    m_setId = std::move(set);
}

void LookupEntryClass::addField(Field from, std::function<void(const QString&)> set)
{
    m_fields.emplace_back(from, std::move(set));
}

QString LookupEntryClass::valueOf(const Lookup& r, Field f) const
{
    return f == Field::Code ? r.ABBREVIATION : r.DESC;
}

// --- reading the topic ------------------------------------------------------------------------

std::optional<Lookup> LookupEntryClass::firstAtOrAfter(const QString& value)
{
    if (!m_lookup)
        return std::nullopt;
    KeyRead r;
    r.key = m_field == Field::Code ? Lookup::Key_Code : Lookup::Key_Desc;
    r.fixed = {std::int64_t{m_topic}};
    r.seek.mode = Seek::AtOrAfter;
    // The first-level form sorts before every accented or capitalised twin of itself.
    r.seek.values = {firstLevel(value)};
    r.limit = 1;
    const auto rows = m_lookup->page(r);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<Lookup> LookupEntryClass::byExactValue(const QString& value)
{
    auto r = firstAtOrAfter(value);
    if (r && compareKeyText(valueOf(*r, m_field), value) == 0)
        return r;
    return std::nullopt;
}

std::optional<Lookup> LookupEntryClass::byId(std::int32_t id)
{
    if (!m_lookup || id == 0)
        return std::nullopt;
    auto r = m_lookup->get(id);
    if (r && r->TOPIC != m_topic)
        return std::nullopt;
    return r;
}

std::optional<Lookup> LookupEntryClass::step(bool forward)
{
    if (!m_lookup)
        return std::nullopt;
    KeyRead r;
    r.key = m_field == Field::Code ? Lookup::Key_Code : Lookup::Key_Desc;
    r.fixed = {std::int64_t{m_topic}};
    r.limit = 1;
    const QString text = rightTrimmed(m_entry->text());
    if (m_record.AUTOINC != 0 && valueOf(m_record, m_field) == text) {
        r.seek.mode = forward ? Seek::After : Seek::Before;
        r.seek.values = {valueOf(m_record, m_field)};
        r.seek.rowid = m_record.AUTOINC;
        r.seek.hasRowid = true;
    } else if (text.isEmpty()) {
        r.seek.mode = forward ? Seek::First : Seek::Last;
    } else {
        r.seek.mode = forward ? Seek::AtOrAfter : Seek::Before;
        r.seek.values = {firstLevel(text)};
    }
    const auto rows = m_lookup->page(r);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// --- assigning --------------------------------------------------------------------------------

void LookupEntryClass::assign(const Lookup& r)
{
    m_record = r;
    m_typed.clear();
    const QString value = valueOf(r, m_field);
    m_entry->setText(value);
    if (m_setScreen)
        m_setScreen(value);
    if (m_setId)
        m_setId(r.AUTOINC);
    for (const auto& [from, set] : m_fields)
        set(valueOf(r, from));
}

void LookupEntryClass::clear()
{
    m_record = Lookup{};
    m_typed.clear();
    m_entry->clear();
    if (m_setScreen)
        m_setScreen(QString());
    if (m_setId)
        m_setId(0);
    for (const auto& [from, set] : m_fields)
        set(QString());
}

void LookupEntryClass::showMatch(const Lookup& r, int caret)
{
    assign(r);
    // Blanks typed past the end of the value stay shown after it, with the caret after them.
    if (const auto shown = m_entry->text().size(); caret > shown)
        m_entry->setText(m_entry->text() + QString(caret - shown, u' '));
    const int length = static_cast<int>(m_entry->text().size());
    caret = std::clamp(caret, 0, length);
    // The caret after the typed part, the completed rest selected.
    m_entry->setSelection(length, caret - length);
}

void LookupEntryClass::open(Request request)
{
    m_request = request;
    if (request == Request::Insert) {
        if (m_flags & PrimeBlank) {
            clear();
            return;
        }
        if (auto r = m_getId ? byId(m_getId()) : std::nullopt)
            assign(*r);
        else
            clear();
        return;
    }
    if (m_getId) {
        showStored();
        return;
    }
    if (auto r = byExactValue(m_getScreen ? m_getScreen() : QString()))
        assign(*r);
    else
        clear();
}

void LookupEntryClass::showStored()
{
    if (auto r = byId(m_getId())) {
        assign(*r);
        return;
    }
    // An unknown stored id: the code names the entry and the id is repaired; when that fails
    // too, the stored fields stay as they were.
    const QString stored = m_getScreen ? m_getScreen() : QString();
    if (auto r = byExactValue(stored)) {
        assign(*r);
        return;
    }
    m_record = Lookup{};
    m_typed.clear();
    m_entry->setText(stored);
}

void LookupEntryClass::reset(Request request, bool force)
{
    // An insert form that saved and now changes its record starts the entry again.
    if (request != m_request) {
        open(request);
        return;
    }
    if (!force || !m_getId)
        return;
    showStored();
    assigned();
}

// --- keys -------------------------------------------------------------------------------------

void LookupEntryClass::assigned()
{
    if (afterAssign)
        afterAssign(m_record);
}

void LookupEntryClass::erase()
{
    clear();
    assigned();
}

void LookupEntryClass::take(const Lookup& r)
{
    assign(r);
    m_entry->selectAll();
    assigned();
}

QString LookupEntryClass::typedBefore(int start) const
{
    // What was typed, not the completed text: a blank after a complete value is only there.
    return start <= m_typed.size() ? m_typed.left(start) : m_entry->text().left(start);
}

void LookupEntryClass::typed(const QString& text, int matchLength)
{
    const QString match = text.left(matchLength);
    const auto r = firstAtOrAfter(text);
    if (r && beginsWithTyped(valueOf(*r, m_field), match)) {
        showMatch(*r, matchLength);
        m_typed = match;
        assigned();
        return;
    }
    // The browse starts from the text shown before the rejected character.
    keyError(m_entry->text().left(std::max(matchLength - 1, 0)));
}

void LookupEntryClass::keyError(const QString& seed)
{
    // The entry, its code and id stay as they were before the keystroke.
    if (m_flags & BeepDefault) {
        ++m_beeps;
        QApplication::beep();
    }
    if (m_flags & PopupOnError)
        callLookup(seed);
}

void LookupEntryClass::callLookup(const QString& seed)
{
    // A read-only entry (a country its province decides) takes no value.
    if (m_entry->isReadOnly())
        return;
    if (beforeLookup)
        beforeLookup();
    if (!run || m_askProcedure == 0)
        return;
    Lookup chosen;
    if (run(m_askProcedure, Request::Select, seed, chosen) == Response::Completed &&
        chosen.AUTOINC != 0)
        take(chosen);
    m_entry->setFocus();
}

bool LookupEntryClass::choose(std::int32_t id)
{
    const auto r = byId(id);
    if (!r)
        return false;
    assign(*r);
    assigned();
    return true;
}

void LookupEntryClass::paste()
{
    const QString text = QApplication::clipboard()->text().trimmed();
    if (text.isEmpty())
        return;
    if (auto r = byExactValue(text))
        take(*r);
    else
        keyError(text);
}

void LookupEntryClass::stepKey(bool forward)
{
    auto r = step(forward);
    if (!r) {
        // Past either end of the topic the entry keeps its value.
        if (m_record.AUTOINC == 0)
            return;
        r = m_record;
    }
    // The caret at the start, the whole value selected.
    assign(*r);
    m_entry->setSelection(static_cast<int>(m_entry->text().size()),
                          -static_cast<int>(m_entry->text().size()));
    assigned();
}

bool LookupEntryClass::handleKey(QKeyEvent* key)
{
    // A read-only entry (a view form's) changes nothing: the entry's own keys only move the caret.
    if (m_entry->isReadOnly())
        return false;
    const auto mods = key->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const QString text = m_entry->text();
    const bool selected = m_entry->hasSelectedText();
    const int start = selected ? m_entry->selectionStart() : m_entry->cursorPosition();

    if (key->matches(QKeySequence::Paste)) {
        paste();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Down:
        if (alt) {
            callLookup(text);
            return true;
        }
        stepKey(true);
        return true;
    case Qt::Key_Up:
        stepKey(false);
        return true;
    case Qt::Key_Backspace:
        if (start <= 0) {
            if (selected)
                erase(); // the whole text erased
            return true;
        }
        if (selected) // the completed part goes, and one typed character with it
            typed(typedBefore(start), start - 1);
        else if (start == 1)
            erase();
        else
            typed(typedBefore(start - 1), start - 1);
        return true;
    case Qt::Key_Delete: {
        const QString prefix = typedBefore(start);
        if (prefix.isEmpty())
            erase();
        else
            typed(prefix, static_cast<int>(prefix.size()));
        return true;
    }
    default:
        break;
    }
    const QString t = key->text();
    if (!ctrl && !alt && t.size() == 1 && t.front().isPrint()) {
        const QString prefix = typedBefore(start) + t;
        typed(prefix, static_cast<int>(prefix.size()));
        return true;
    }
    // Navigation keys, Tab and the rest: the entry's own handling.
    return false;
}

bool LookupEntryClass::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_entry) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (handleKey(static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::MouseButtonDblClick:
            callLookup(m_entry->text());
            return true;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::ReadOnlyChange:
        case QEvent::EnabledChange:
            updateButton();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LookupEntryClass::updateButton()
{
    if (m_flags & HideButton)
        m_button->setVisible(m_entry->hasFocus());
    else
        m_button->setVisible(true);
    m_button->setEnabled(m_entry->isEnabled() && !m_entry->isReadOnly());
}

} // namespace qb
