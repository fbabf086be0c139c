#pragma once

#include "core/data/DataDictionary.h"
#include "core/tagging/TagStore.h"
#include "platform/ui/BrowseWindow.h"

#include <array>
#include <functional>
#include <memory>
#include <set>

class QLabel;
class QMenu;
class QPushButton;

namespace qb {

// What the two tagging windows share: the tag column, the tag buttons and their popup menu,
// Show Tagged, the search for the next or previous tag, and Continue. The operator is the one in
// force when the window opens, for the whole run.
class TagWindow : public BrowseWindow {
    Q_OBJECT
public:
    ~TagWindow() override;

    int job() const { return m_job; }
    std::int32_t user() const { return m_store.user(); }
    // The result: the count after Continue, 0 after Cancel or "No Records Selected" Yes.
    int count() const { return m_count; }
    bool showingTagged() const { return m_showTagged; }
    // Told the result when the window closes, however it closes.
    std::function<void(int count)> onFinished;

    void tagOne();
    void untagOne();
    void flipOne();
    void tagAll();
    virtual void untagAll() = 0;
    void flipAll();
    void nextTag();
    void prevTag();
    void toggleShowTagged();
    // Continue: false when nothing was produced and the user chose to stay.
    bool continueJob();
    void cancelJob();
    bool isTagged(std::int64_t id);

    TagStore& store() { return m_store; }
    // The five address lines of the highlighted row, as shown.
    QStringList addressLines() const;
    DataDictionary& data() { return *m_dict; }

protected:
    TagWindow(QString procedure, std::unique_ptr<DataDictionary> dictionary, QString fileLabel,
              int job, std::int32_t user);

    // The value text stored with a tag of this row.
    virtual QString tagValue(const Row& row) const = 0;
    // The list filter of the job (without the show-tagged part).
    virtual std::vector<SqlCondition> jobFilter() const = 0;
    // Builds what Continue produces; returns the count, or -1 on failure.
    virtual int produce() = 0;
    virtual QString captionAll() const = 0;
    virtual QString captionTagged() const = 0;
    virtual void showDetails(const Row* row) = 0;
    // The French end-of-search message (the two windows word it differently).
    virtual const char16_t* noMoreTaggedFrench() const
    {
        return u"Plus d'enregistrements choisis!";
    }
    // Runs when the window opens, after the job's tags were cleared.
    virtual void startRun() {}
    // The tag column, first in the list.
    BrowseColumn tagColumn();
    void applyFilter();
    void setCaption();
    // Adds the tag buttons (and the popup menu) to the window.
    void buildTagButtons(QLayout* where);
    void opened() override;
    void closeEvent(QCloseEvent* event) override;
    void untagListed();
    // Space in the list flips the highlighted row's tag.
    bool listKey(QKeyEvent* key) override;
    std::span<const WindowText> baseTexts() const override;
    QString titleText() const;

    // Adds the five address lines beside the list.
    QLayout* buildAddressLines();
    void showAddressLines(const QStringList& lines);

    std::unique_ptr<DataDictionary> m_dict;

private:
    std::array<QLabel*, 5> m_lines{};
    void afterBulk();
    // Applies a change to every listed row in one transaction.
    void forListed(const std::function<void(const Row&)>& change);
    void seekTag(bool forward);
    void updateTagButtons();
    void finishRun(int count);

    TagStore m_store;
    int m_job;
    int m_count = 0;
    bool m_showTagged = false;
    bool m_done = false;
    std::vector<QPushButton*> m_tagButtons;
    QPushButton* m_show = nullptr;
    QMenu* m_popup = nullptr;
};

// "Operator Required", in the language in force.
void showOperatorRequired();

// Guards one run per (operator, job): false with a message when that run is open already.
bool beginTagRun(std::int32_t user, int job);
void endTagRun(std::int32_t user, int job);

} // namespace qb
