#pragma once

#include "core/data/Lookup.h"
#include "platform/store/FileManager.h"
#include "platform/ui/Request.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace qb {

// An entry bound to one topic of the lookup file, with a lookup button beside it: typing completes
// the code (or description) from the topic and selects the completed part, Up and Down step
// through the topic, Alt+Down, a double click or the button open the lookup browse, Ctrl+V looks
// a pasted value up. Every value it keeps is one of the topic's entries. The chosen entry's code
// and id are copied into the form's fields through the pairs.
class LookupEntryClass : public QWidget {
    Q_OBJECT
public:
    // The option bits the program uses (G:LookupFlags is 22, some entries add 0x800).
    enum Flag : unsigned {
        PopupOnError = 0x2, // a keystroke that matches nothing opens the lookup browse
        HideButton = 0x4,   // the button shows only while the entry has the focus
        BeepDefault = 0x10, // the system's default beep on error
        PrimeBlank = 0x800, // a new record starts blank instead of showing its primed id
    };
    enum class Field { Code, Description };
    // The window's Run: starts lookup browse `number` with the request and the text to start
    // from, and on completion leaves the chosen entry in `chosen`.
    using Run =
        std::function<Response(int number, Request request, const QString& seed, Lookup& chosen)>;

    explicit LookupEntryClass(QWidget* parent = nullptr);

    // The lookup file of the form's dictionary (opened by the caller), the field that is typed,
    // the number of the lookup browse, the flags and the topic. Unsupported flags are refused.
    void init(FileManager<Lookup>& lookup, Field field, int askProcedure, unsigned flags,
              int topic);
    // The form's variable that the entry shows.
    void setScreenField(std::function<QString()> get, std::function<void(const QString&)> set);
    // The form's field that stores the entry's lookup id (PDL_ fields).
    void setIdPair(std::function<std::int32_t()> get, std::function<void(std::int32_t)> set);
    // A further form field filled from the chosen entry.
    void addField(Field from, std::function<void(const QString&)> set);

    std::function<void()> beforeLookup;
    std::function<void(const Lookup&)> afterAssign;
    Run run;

    // Fills the entry from the form's values for the window's request.
    void open(Request request);
    // After the window reset: a changed request opens the entry again; else `force` looks the
    // form's stored id up again (after the form changed it).
    void reset(Request request, bool force);

    // Puts the topic's entry with this id in force and copies it into the form's fields, as
    // choosing it does (afterAssign runs); false, changing nothing, when the topic has none.
    bool choose(std::int32_t id);

    // Opens the lookup browse seeded with the text, as Alt+Down does.
    void callLookup(const QString& seed);

    QLineEdit* entry() const { return m_entry; }
    QToolButton* button() const { return m_button; }
    // The entry in force: an AUTOINC of 0 when none.
    const Lookup& record() const { return m_record; }
    int beeps() const { return m_beeps; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString valueOf(const Lookup& r, Field f) const;
    std::optional<Lookup> firstAtOrAfter(const QString& value);
    std::optional<Lookup> step(bool forward);
    std::optional<Lookup> byId(std::int32_t id);
    std::optional<Lookup> byExactValue(const QString& value);
    void assign(const Lookup& r);
    void clear();
    // The entry of the form's stored id, or of its stored code when the id is unknown.
    void showStored();
    // The text typed before the caret at `start`.
    QString typedBefore(int start) const;
    void showMatch(const Lookup& r, int caret);
    // Looks the text up; a match shows with its first `matchLength` characters typed.
    void typed(const QString& text, int matchLength);
    // AfterAssign after an entry was taken or cleared.
    void assigned();
    void erase();
    void take(const Lookup& r);
    void keyError(const QString& seed);
    void paste();
    void stepKey(bool forward);
    void updateButton();
    bool handleKey(QKeyEvent* key);

    FileManager<Lookup>* m_lookup = nullptr;
    Field m_field = Field::Code;
    int m_askProcedure = 0;
    unsigned m_flags = 0;
    int m_topic = 0;
    std::function<QString()> m_getScreen;
    std::function<void(const QString&)> m_setScreen;
    std::function<std::int32_t()> m_getId;
    std::function<void(std::int32_t)> m_setId;
    std::vector<std::pair<Field, std::function<void(const QString&)>>> m_fields;
    Lookup m_record;
    Request m_request = Request::None;
    // What was typed of the entry shown, blanks after a complete value included.
    QString m_typed;
    QLineEdit* m_entry;
    QToolButton* m_button;
    int m_beeps = 0;
};

} // namespace qb
