#pragma once

#include "features/forms/forms_model.h"
#include "features/forms/forms_rows.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>
#include <optional>

namespace velto::forms {

// The form builder: the one copy of the form being edited, saved whole 1.2 seconds after the
// last change (one save at a time, one more after it when edits came meanwhile), the canvas of
// sections and question cards, the editor of the selected question, and publishing, sharing,
// closing, duplicating and deleting.
class FormBuilderState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The form's id; setting it loads the form.
    Q_PROPERTY(QString formId READ formId WRITE setFormId NOTIFY formIdChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    // "saved", "dirty", "saving", "failed", and the status line under the title.
    Q_PROPERTY(QString saveState READ saveState NOTIFY saveChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY saveChanged)
    Q_PROPERTY(bool publishing READ publishing NOTIFY changed)
    // The form's header: {title, description, accent, pdp}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    // The canvas: one entry per section (see sectionsView).
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The same sections as rows the canvas keeps its cards by: each section's "questionRows" is
    // the rows of its question cards, and "offset" counts the questions before it.
    Q_PROPERTY(velto::forms::FormsRows *sectionRows READ sectionRows CONSTANT)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY changed)
    // The selected question's editor (see editorOf); empty when none is selected.
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY changed)
    Q_PROPERTY(QVariantMap editor READ editor NOTIFY changed)
    // The bottom bar: {pill, line, draft}.
    Q_PROPERTY(QVariantMap bottom READ bottom NOTIFY changed)
    // The menu's entries as the kit's menu takes them.
    Q_PROPERTY(QVariantList menuEntries READ menuEntries NOTIFY changed)
public:
    enum class Save { Saved, Dirty, Saving, Failed };

    explicit FormBuilderState(QObject *parent = nullptr);
    ~FormBuilderState() override;

    [[nodiscard]] QString formId() const { return m_formId; }
    void setFormId(const QString &id);
    [[nodiscard]] bool loaded() const { return m_form.has_value(); }
    [[nodiscard]] QString loadError() const { return m_loadError; }
    [[nodiscard]] QString saveState() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool publishing() const { return m_publishing; }
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] FormsRows *sectionRows() { return &m_sectionRows; }
    [[nodiscard]] int questionCount() const;
    [[nodiscard]] QString selectedId() const { return m_selected; }
    [[nodiscard]] QVariantMap editor() const;
    [[nodiscard]] QVariantMap bottom() const;
    [[nodiscard]] QVariantList menuEntries() const;

    Q_INVOKABLE void retry();
    // "Coba simpan lagi" and every action that saves first.
    Q_INVOKABLE void saveNow();
    Q_INVOKABLE void publish();
    Q_INVOKABLE void share();
    // A menu entry: "responses", "duplicate", "close", "reopen", "delete" (after the dialog said
    // yes: deleteConfirmed).
    Q_INVOKABLE void menu(const QString &value);
    Q_INVOKABLE void deleteConfirmed();
    // Saves, then asks for the settings page.
    Q_INVOKABLE void openSettings();
    // The fill reply's JSON of the preview: a deep copy of the form, open, answerable.
    Q_INVOKABLE QString previewJson() const;

    // The canvas.
    Q_INVOKABLE void setTitle(const QString &text);
    Q_INVOKABLE void setDescription(const QString &text);
    Q_INVOKABLE void setSectionTitle(int section, const QString &text);
    Q_INVOKABLE void setSectionDescription(int section, const QString &text);
    Q_INVOKABLE void sectionImage(int section);
    Q_INVOKABLE void setSectionNext(int section, const QString &key);
    Q_INVOKABLE void addSection();
    Q_INVOKABLE void addQuestion(int section, const QString &typeName);
    Q_INVOKABLE void deleteSection(int section);
    Q_INVOKABLE void deleteQuestion(int section, int index);
    // "Urungkan" on the toast of a deleted question.
    Q_INVOKABLE void undoDelete();
    Q_INVOKABLE void moveQuestion(int section, int index, int delta);
    Q_INVOKABLE void duplicateQuestion(int section, int index);
    Q_INVOKABLE void select(const QString &questionId);

    // The question editor (by question id).
    Q_INVOKABLE void setQuestionText(const QString &id, const QString &field, const QString &text);
    Q_INVOKABLE void changeType(const QString &id, const QString &typeName);
    Q_INVOKABLE void setFlag(const QString &id, const QString &flag, bool on);
    Q_INVOKABLE void questionImage(const QString &id);
    Q_INVOKABLE void clearQuestionImage(const QString &id);
    Q_INVOKABLE void setOptionLabel(const QString &id, const QString &optionId,
                                    const QString &text);
    Q_INVOKABLE void moveOptionUp(const QString &id, int index);
    Q_INVOKABLE void removeOption(const QString &id, int index);
    Q_INVOKABLE void addOption(const QString &id);
    Q_INVOKABLE void setOther(const QString &id, bool on);
    Q_INVOKABLE void setJump(const QString &id, const QString &answerKey, const QString &target);
    // "minLength", "maxLength", "min", "max" from typed text.
    Q_INVOKABLE void setLimit(const QString &id, const QString &field, const QString &text);
    // "scaleMin", "scaleMax", "ratingMax", "maxFiles", "maxSizeMb".
    Q_INVOKABLE void setChoice(const QString &id, const QString &field, int value);
    Q_INVOKABLE void toggleAccept(const QString &id, const QString &kind);
    // Grid rows ("rows") and columns ("columns").
    Q_INVOKABLE void setItemLabel(const QString &id, const QString &list, const QString &itemId,
                                  const QString &text);
    Q_INVOKABLE void removeItem(const QString &id, const QString &list, const QString &itemId);
    Q_INVOKABLE void addItem(const QString &id, const QString &list);

    // The form as it stands (the settings page starts from it).
    [[nodiscard]] const std::optional<FormDoc> &form() const { return m_form; }
    // The settings page saved: its form replaces this one, keeping the local title, description
    // and schema (edits the server may not have yet).
    void applySettings(const FormDoc &saved);
    // The save body: {"title", "description", "schema"}.
    [[nodiscard]] core::Json body() const;
    [[nodiscard]] Save save() const { return m_save; }
    // The whole-body save now; true when the server holds what the screen shows.
    QCoro::Task<bool> flush();
    // Replaces the debounce for tests.
    void setDebounce(int ms) { m_timer.setInterval(ms); }

    // The jump drop-down's keys and labels for a question's section: "" first ("Tanpa
    // lompatan"), then the targets.
    [[nodiscard]] static QVariantList targetsView(const FSchema &schema, int section,
                                                  bool withNone);
    [[nodiscard]] static QVariantMap summaryOf(const FQuestion &question);
    [[nodiscard]] static QVariantMap editorOf(const FQuestion &question, const FSchema &schema,
                                              int section);

Q_SIGNALS:
    void formIdChanged();
    void changed();
    void saveChanged();
    void toast(const QString &text, bool bad);
    // The deleted question's toast with its "Urungkan".
    void questionDeleted();
    void shareRequested(bool isPublic, const QString &title, const QString &link);
    void settingsRequested();
    void openRequested(const QString &location);
    void replaceRequested(const QString &location);
    void closeRequested();
    void saveSettled();
    // A question the canvas brings into view (the one a refused publish named).
    void focusQuestion(const QString &id);

private:
    QCoro::Task<> load();
    QCoro::Task<> runPublish();
    QCoro::Task<> runMenu(QString value);
    QCoro::Task<> runDelete();
    QCoro::Task<> runSettings();
    QCoro::Task<std::optional<QString>> pickImage();
    QCoro::Task<> imageFor(QString questionId, int section);
    // Every edit: dirty, and the debounce restarted; rebuild redraws the canvas.
    void touched(bool rebuild = true);
    void setSave(Save save);
    // Tells the canvas to redraw once the current event is done.
    void redraw();
    [[nodiscard]] FQuestion *question(const QString &id);
    [[nodiscard]] int sectionOf(const QString &id) const;
    void failure(const std::exception_ptr &error);
    // Brings the canvas's rows up to the form: only cards that differ are told.
    void refreshRows();

    QString m_formId;
    std::optional<FormDoc> m_form;
    QString m_loadError;
    QString m_selected;
    Save m_save = Save::Saved;
    bool m_inFlight = false;
    bool m_publishing = false;
    bool m_deleting = false;
    bool m_redrawPending = false;
    QTimer m_timer;
    FormsRows m_sectionRows;
    // The question rows of each section, by section id.
    std::map<QString, std::unique_ptr<FormsRows>> m_questionRows;
    // The question last deleted, where it stood.
    std::optional<std::tuple<int, int, FQuestion>> m_deleted;
};

} // namespace velto::forms
