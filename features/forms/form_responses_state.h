#pragma once

#include "features/forms/forms_model.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace velto::core {
class ExportFlow;
}

namespace velto::forms {

// What came in for a form: the summary (per day and per question), the responses one by one
// with their files and deletion, and the export.
class FormResponsesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString formId READ formId WRITE setFormId NOTIFY formIdChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Its own signal: a handler that loads on it must not run again on every other change.
    Q_PROPERTY(bool formLoaded READ formLoaded NOTIFY formLoadedChanged)
    Q_PROPERTY(bool summaryLoaded READ summaryLoaded NOTIFY changed)
    Q_PROPERTY(QString summaryError READ summaryError NOTIFY changed)
    // {total, days [{height, tip}], daysLabel, questions [card]}.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString listError READ listError NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    // "Respons <n> dari <total>", and the response on screen (see responseView).
    Q_PROPERTY(QString position READ position NOTIFY changed)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY changed)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed)
    Q_PROPERTY(QVariantMap current READ current NOTIFY changed)
    Q_PROPERTY(velto::core::ExportFlow *exportFlow READ exportFlow CONSTANT)
public:
    explicit FormResponsesState(QObject *parent = nullptr);
    ~FormResponsesState() override;

    [[nodiscard]] QString formId() const { return m_formId; }
    void setFormId(const QString &id);
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool formLoaded() const { return m_form.has_value(); }
    [[nodiscard]] bool summaryLoaded() const { return m_summary.has_value(); }
    [[nodiscard]] QString summaryError() const { return m_summaryError; }
    [[nodiscard]] QVariantMap summary() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString listError() const { return m_listError; }
    [[nodiscard]] int count() const { return int(m_items.size()); }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] QString position() const;
    [[nodiscard]] bool canPrevious() const { return m_index > 0; }
    [[nodiscard]] bool canNext() const;
    [[nodiscard]] QVariantMap current() const;
    [[nodiscard]] core::ExportFlow *exportFlow() const { return m_export.get(); }

    Q_INVOKABLE void reloadSummary();
    // The individual tab was first shown (after the form arrived), or its retry.
    Q_INVOKABLE void loadResponses();
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // After "Hapus respons ini?" said yes.
    Q_INVOKABLE void deleteCurrent();
    Q_INVOKABLE void openFile(const QString &fileId);
    Q_INVOKABLE void startExport();

    // One question card of the summary.
    [[nodiscard]] static QVariantMap questionCard(const FQSummary &question, qint64 total);
    // The drawn days: the last 14, each bar count × 50 / max + 6 high.
    [[nodiscard]] static QVariantList dayBars(const QList<FCount> &days);
    // {label, count, percent text, fraction, a11y}.
    [[nodiscard]] static QVariantMap bar(const QString &label, qint64 count, qint64 total);
    // The response as the individual tab shows it.
    [[nodiscard]] static QVariantMap responseView(const FormDoc &form, const FResponse &response);
    // Whether an answer file may be opened with the system's program: a document or picture
    // whose extension and content agree; everything else is only shown in its folder.
    [[nodiscard]] static bool mayOpen(const QString &path);

Q_SIGNALS:
    void formIdChanged();
    void changed();
    void formLoadedChanged();
    void toast(const QString &text, bool bad);

private:
    QCoro::Task<> loadForm();
    QCoro::Task<> fetchSummary();
    QCoro::Task<> fetchPage(bool more);
    QCoro::Task<> remove(QString responseId);
    QCoro::Task<> download(FFile file);
    void failure(const std::exception_ptr &error);

    QString m_formId;
    std::optional<FormDoc> m_form;
    std::optional<FSummary> m_summary;
    QString m_summaryError;
    QList<FResponse> m_items;
    qint64 m_total = 0;
    int m_index = 0;
    bool m_loading = false;
    bool m_started = false;
    QString m_listError;
    std::unique_ptr<core::ExportFlow> m_export;
};

} // namespace velto::forms
