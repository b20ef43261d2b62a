#pragma once

#include "core/json.h"
#include "features/forms/form_logic.h"
#include "features/forms/forms_model.h"
#include "features/forms/forms_rows.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::forms {

// The fill screen: loads a form by its slug (or takes the builder's preview), walks the
// respondent through the sections on the path the answers choose, validates each section,
// uploads answer files one after another, asks for consent and submits.
class FormFillState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The form's public slug; setting it loads the form.
    Q_PROPERTY(QString slug READ slug WRITE setSlug NOTIFY formChanged)
    // The builder's preview as a fill reply's JSON text; setting it shows it without loading.
    Q_PROPERTY(QString previewJson READ previewJson WRITE setPreviewJson NOTIFY formChanged)
    Q_PROPERTY(bool preview READ preview NOTIFY formChanged)
    // "loading", "error", "done", "closed", "form", "submitted".
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    // The app bar's title.
    Q_PROPERTY(QString barTitle READ barTitle NOTIFY changed)
    // {title, description, byline, image, accent}.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    // Whether the full header stands above this section, and the progress bar with its value.
    Q_PROPERTY(bool showHeader READ showHeader NOTIFY changed)
    Q_PROPERTY(bool showProgress READ showProgress NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    // The current section's card: {title, description, image}; empty title, text and image hide it.
    Q_PROPERTY(QVariantMap section READ section NOTIFY changed)
    // The questions of the current section as their fields draw them (see questionView).
    // Redrawn only when the section or the form changes, so that answering keeps the fields.
    Q_PROPERTY(QVariantList questions READ questions NOTIFY sectionChanged)
    // The same questions as rows: a new section starts with its first cards, the screen raises
    // the limit a few cards a frame.
    Q_PROPERTY(velto::forms::FormsRows *questionRows READ questionRows CONSTANT)
    // Question id to the stored answer, files and running upload fractions, error message.
    Q_PROPERTY(QVariantMap answers READ answers NOTIFY changed)
    Q_PROPERTY(QVariantMap files READ files NOTIFY changed)
    Q_PROPERTY(QVariantMap uploads READ uploads NOTIFY changed)
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool isLast READ isLast NOTIFY changed)
    // The consent card: shown on the last section of a form with a notice.
    Q_PROPERTY(bool consentShown READ consentShown NOTIFY changed)
    Q_PROPERTY(QString pdpNotice READ pdpNotice NOTIFY changed)
    Q_PROPERTY(bool consent READ consent NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    // The main button: "Lanjut", "Kirim", "Simpan perubahan" or "Mengirim…".
    Q_PROPERTY(QString mainLabel READ mainLabel NOTIFY changed)
    // "Kamu sedang mengubah jawaban yang sudah dikirim." while editing an earlier response.
    Q_PROPERTY(QString editingNote READ editingNote NOTIFY changed)
    // The done, closed and already-submitted views: {title, message, canEdit}.
    Q_PROPERTY(QVariantMap endView READ endView NOTIFY changed)
public:
    explicit FormFillState(QObject *parent = nullptr);

    [[nodiscard]] QString slug() const { return m_slug; }
    void setSlug(const QString &slug);
    [[nodiscard]] QString previewJson() const { return m_previewJson; }
    void setPreviewJson(const QString &json);
    [[nodiscard]] bool preview() const { return !m_previewJson.isEmpty(); }
    [[nodiscard]] QString body() const;
    [[nodiscard]] QString loadError() const { return m_loadError; }
    [[nodiscard]] QString barTitle() const;
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QColor accent() const;
    [[nodiscard]] bool showHeader() const;
    [[nodiscard]] bool showProgress() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] QVariantMap section() const;
    [[nodiscard]] QVariantList questions() const;
    [[nodiscard]] FormsRows *questionRows() { return &m_questionRows; }
    [[nodiscard]] QVariantMap answers() const;
    [[nodiscard]] QVariantMap files() const;
    [[nodiscard]] QVariantMap uploads() const;
    [[nodiscard]] QVariantMap errors() const;
    [[nodiscard]] bool canGoBack() const { return !m_visited.isEmpty(); }
    [[nodiscard]] bool isLast() const;
    [[nodiscard]] bool consentShown() const;
    [[nodiscard]] QString pdpNotice() const;
    [[nodiscard]] bool consent() const { return m_consent; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] QString mainLabel() const;
    [[nodiscard]] QString editingNote() const;
    [[nodiscard]] QVariantMap endView() const;

    Q_INVOKABLE void retry();
    // A text question's field changed: blank removes the answer, else the text as typed.
    Q_INVOKABLE void setText(const QString &questionId, const QString &text);
    // A choice row was tapped (multiple choice toggles clear only when optional).
    Q_INVOKABLE void tapChoice(const QString &questionId, const QString &optionId);
    // The free text of "Lainnya"; kept without redrawing.
    Q_INVOKABLE void setOther(const QString &questionId, const QString &text);
    Q_INVOKABLE void chooseOption(const QString &questionId, const QString &optionId);
    // A scale point or a star count.
    Q_INVOKABLE void setPoint(const QString &questionId, int value);
    Q_INVOKABLE void tapGrid(const QString &questionId, const QString &rowId,
                             const QString &columnId);
    // The day ("yyyy-MM-dd") and time ("HH:mm") a date or time picker starts on for a question.
    Q_INVOKABLE QVariantMap pickerStart(const QString &questionId) const;
    // A picked date, time or both for a question of that type.
    Q_INVOKABLE void setPicked(const QString &questionId, const QString &day, int hour, int minute);
    Q_INVOKABLE void pickFiles(const QString &questionId);
    // The label of a date or time question's button for its stored answer.
    Q_INVOKABLE QString dateText(const QString &questionId) const;
    Q_INVOKABLE void removeFile(const QString &questionId, const QString &fileId);
    Q_INVOKABLE void setConsent(bool on);
    // The main button: next section, or submit on the last one.
    Q_INVOKABLE void advance();
    Q_INVOKABLE void back();
    // "Ubah jawaban" on the done view.
    Q_INVOKABLE void editAgain();

    // The view of a question for its field: {id, type, title, description, image, required,
    // options [{id, label}] with "Lainnya" when offered, multi, scale [n...], minLabel, maxLabel,
    // ratingMax, rows, columns, gridMulti, maxFiles, maxSizeMb, maxLength, hint, pickLabel,
    // fileButton}.
    [[nodiscard]] static QVariantMap questionView(const FQuestion &question);
    // The label a date or time button shows for a stored value.
    [[nodiscard]] static QString dateLabel(QType type, const QString &value);
    // The extensions a file question allows (empty: any file).
    [[nodiscard]] static QStringList allowedExtensions(const QStringList &accept);
    // The stored "HH:mm" of a picked time; the start time of a stored text.
    [[nodiscard]] static std::pair<int, int> startTime(const QString &stored);

    // Direct access for tests and the screen's own rules.
    [[nodiscard]] const core::Json &answerMap() const { return m_answers; }
    [[nodiscard]] int sectionIndex() const { return m_sectionIndex; }
    [[nodiscard]] const QList<int> &visited() const { return m_visited; }
    void setAnswer(const QString &questionId, const core::Json &value);

Q_SIGNALS:
    void formChanged();
    void changed();
    void sectionChanged();
    void toast(const QString &text, bool bad);
    // Scroll the list to the top, or bring a question's card into view.
    void scrollToTop();
    void focusQuestion(const QString &questionId);
    // "Selesai": leave the screen.
    void finished();

private:
    QCoro::Task<> load();
    QCoro::Task<> uploadAll(QString questionId, QStringList paths);
    QCoro::Task<> send();
    void applyForm(FillForm form);
    [[nodiscard]] const FQuestion *question(const QString &id) const;
    [[nodiscard]] const FSection *current() const;
    [[nodiscard]] bool hasEarlier() const;
    void focusFirstError();

    QString m_slug;
    QString m_previewJson;
    std::optional<FillForm> m_form;
    QString m_loadError;
    int m_sectionIndex = 0;
    FormsRows m_questionRows;
    // The section whose questions the rows hold.
    QString m_rowsSection;
    QList<int> m_visited;
    core::Json m_answers = core::Json::object();
    FileMap m_files;
    QMap<QString, double> m_uploads;
    ErrorList m_errors;
    bool m_consent = false;
    bool m_submitting = false;
    std::optional<core::Json> m_result;
    int m_loadTurn = 0;
};

} // namespace velto::forms
