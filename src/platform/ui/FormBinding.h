#pragma once

#include "platform/MessageSink.h"
#include "platform/store/Layout.h"
#include "platform/ui/FormBindingBase.h"
#include "platform/ui/Request.h"
#include "platform/ui/binding/CheckBoxBinder.h"
#include "platform/ui/binding/ComboBinder.h"
#include "platform/ui/binding/ControlBinder.h"
#include "platform/ui/binding/FieldRules.h"
#include "platform/ui/binding/LabelBinder.h"
#include "platform/ui/binding/LineEditBinder.h"
#include "platform/ui/binding/OptionBinder.h"
#include "platform/ui/binding/PlainTextBinder.h"

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

// The controls of a form bound to the fields of one record layout by name:
//
//   m_fields.bind(name, "USERNAME").required();
//   m_fields.bind(phone, "CONTACTPHONE").picture(u"P(###) ###-####PB");
//   m_fields.bind(slipProvince, {"SLIPPROV", "PDL_SLIPPROV"}); // a lookup entry: code and id
//
// A control gets the object name "USR_USERNAME" (unless the form named it: a window-local
// value's control is "L_..."), the field's width, and its value through the layout. The form
// loads the record it read when it opened; that record stays the original of its conditional
// update, and current() is the original with what the controls hold.
//
// A kind of control binds when there is a makeBinder(control, extra arguments...) for it: the
// Qt controls here, the lookup entry and code drop list in core/lookup.
template <class R> class FormBinding : public FormBindingBase {
public:
    FormBinding(const Layout<R>& layout, MessageSink& sink) : m_layout(layout), m_sink(sink) {}

    template <class W, class... Args>
    FieldRules& bind(W* control, const char* field, Args&&... args)
    {
        return add(makeBinder(control, std::forward<Args>(args)...), {field});
    }
    // A control of several fields, such as a lookup entry's code and id; its rules apply to the
    // first field named, which also names the control.
    template <class W, class... Args>
    FieldRules& bind(W* control, std::initializer_list<const char*> fields, Args&&... args)
    {
        return add(makeBinder(control, std::forward<Args>(args)...), fields);
    }

    // Shows the record for the form's request and keeps it as the original.
    void load(const R& record, Request request = Request::Change)
    {
        m_original = record;
        for (Binding& b : m_bindings) {
            const auto values = valuesOf(b, record);
            b.binder->load(values, request);
        }
        // Compared with what the controls show, so that a control that tidied a value when it
        // showed it (a lookup entry repairing a code) is not an edit of the user's.
        m_shown = current();
    }

    const R& original() const { return m_original; }

    // Shows the values of `r` in the controls whose fields hold something else now: a rule of
    // the form filled those fields (a country from its province). They count as edits.
    void show(const R& r)
    {
        const R now = current();
        for (Binding& b : m_bindings) {
            bool differs = false;
            for (int f : b.fields)
                differs |= m_layout.get(now, f) != m_layout.get(r, f);
            if (differs) {
                const auto values = valuesOf(b, r);
                b.binder->load(values, Request::Change);
            }
        }
    }

    // What the controls show now is where the form starts, so dirty() is false: the priming of a
    // new record after its controls opened is no edit of the user's.
    void settle() { m_shown = current(); }

    // The original with the values of the controls; a control that holds no value of its field
    // leaves the field as it was.
    R current() const
    {
        R r = m_original;
        for (const Binding& b : m_bindings)
            storeInto(b, r);
        return r;
    }

    bool dirty() const override
    {
        const R now = current();
        for (const Binding& b : m_bindings) {
            if (!fits(b))
                return true;
            for (int f : b.fields)
                if (m_layout.get(now, f) != m_layout.get(m_shown, f))
                    return true;
        }
        return false;
    }

    // The fit of each control and its rules, then the layout's own check of its fields (when the
    // record type has one), binding by binding.
    QWidget* firstFailure() override
    {
        const R now = current();
        for (const Binding& b : m_bindings) {
            if (!fits(b)) {
                // Named to the user, not only coloured: "1,25" in an amount entry.
                if (const QString range = b.binder->range(); !range.isEmpty()) {
                    MessageArgs a;
                    a.field = label(b.fields.front());
                    a.message = range;
                    m_sink.report(kRangeMessage, a);
                }
                return b.binder->control();
            }
            const int first = b.fields.front();
            if (!b.rules->passes(m_layout.get(now, first), m_layout.info().fields[first],
                                 label(first), m_sink))
                return b.binder->control();
            if constexpr (requires(const R& r, MessageSink* s) {
                              R::validateField(r, std::string_view(), s);
                          }) {
                for (int f : b.fields)
                    if (!R::validateField(now, m_layout.info().fields[f].name, &m_sink))
                        return b.binder->control();
            }
        }
        return nullptr;
    }

private:
    struct Binding {
        std::unique_ptr<ControlBinder> binder;
        std::vector<int> fields;
        std::unique_ptr<FieldRules> rules;
    };

    FieldRules& add(std::unique_ptr<ControlBinder> binder, std::initializer_list<const char*> names)
    {
        Binding b;
        std::vector<FieldInfo> infos;
        for (const char* n : names) {
            const int f = m_layout.info().fieldIndex(n);
            if (f < 0)
                throw std::logic_error(std::string("no field ") + n + " in " +
                                       m_layout.info().table);
            b.fields.push_back(f);
            infos.push_back(m_layout.info().fields[f]);
        }
        binder->setUp(m_layout.info().prefix + u'_' + QString::fromLatin1(*names.begin()), infos);
        b.rules = std::make_unique<FieldRules>(*binder);
        b.binder = std::move(binder);
        m_bindings.push_back(std::move(b));
        return *m_bindings.back().rules;
    }

    std::vector<FieldValue> valuesOf(const Binding& b, const R& r) const
    {
        std::vector<FieldValue> v;
        for (int f : b.fields)
            v.push_back(m_layout.get(r, f));
        return v;
    }

    bool storeInto(const Binding& b, R& r) const
    {
        auto values = valuesOf(b, r);
        if (!b.binder->store(values))
            return false;
        // A value the field cannot hold fails the control rather than being stored cut.
        for (size_t i = 0; i < b.fields.size(); ++i)
            if (!m_layout.set(r, b.fields[i], values[i]))
                return false; // a value that does not fit its field is not stored
        return true;
    }

    bool fits(const Binding& b) const
    {
        auto values = valuesOf(b, m_original);
        return b.binder->store(values);
    }

    // "USR:USERNAME", as the messages name a field.
    QString label(int field) const
    {
        return m_layout.info().prefix + u':' +
               QString::fromStdString(m_layout.info().fields[field].name);
    }

    static constexpr int kRangeMessage = 18; // "must be in range"

    const Layout<R>& m_layout;
    MessageSink& m_sink;
    std::vector<Binding> m_bindings;
    R m_original{};
    R m_shown{};
};

} // namespace qb
