#pragma once

#include "core/json.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration>

namespace velto::travel {

class TravelApi;
class TripDetailScreenState;

// The prompt that asks the AI for a trip report from the trip's data and the field notes.
[[nodiscard]] QString reportPrompt(const core::Json &bundle, const QString &notes);
// The AI's answer split into {summary, outcomes}; outcomes is nothing when the answer has no
// "---HASIL---" line.
struct ReportDraft
{
    QString summary;
    std::optional<QString> outcomes;
};
[[nodiscard]] ReportDraft splitDraft(const QString &answer);

// The trip report form: the summary and outcomes, the AI draft from field notes, and the
// submission that hands the updated trip back to the trip's page.
// Not final: QML derives from the types it creates.
class TripReportState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The trip's page; setting it takes the stored report into the fields.
    Q_PROPERTY(
        velto::travel::TripDetailScreenState *detail READ detail WRITE setDetail NOTIFY changed)
    Q_PROPERTY(QString summary READ summary WRITE setSummary NOTIFY textsChanged)
    Q_PROPERTY(QString outcomes READ outcomes WRITE setOutcomes NOTIFY textsChanged)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY textsChanged)
    // The AI drafted the report (kept once set, also when the user rewrites it).
    Q_PROPERTY(bool aiGenerated READ aiGenerated NOTIFY changed)
    Q_PROPERTY(bool drafting READ drafting NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit TripReportState(QObject *parent = nullptr);
    TripReportState(TravelApi &api, QObject *parent = nullptr);

    [[nodiscard]] TripDetailScreenState *detail() const { return m_detail; }
    void setDetail(TripDetailScreenState *detail);
    [[nodiscard]] QString summary() const { return m_summary; }
    void setSummary(const QString &text);
    [[nodiscard]] QString outcomes() const { return m_outcomes; }
    void setOutcomes(const QString &text);
    [[nodiscard]] QString notes() const { return m_notes; }
    void setNotes(const QString &text);
    [[nodiscard]] bool aiGenerated() const { return m_ai; }
    [[nodiscard]] bool drafting() const { return m_drafting; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] QString error() const { return m_error; }

    // The AI card's soft pink in the light or dark mode.
    Q_INVOKABLE static QColor aiCardTone(bool dark);
    Q_INVOKABLE void draft();
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void changed();
    void textsChanged();
    // The report went through and the trip's page shows the updated trip.
    void submitted();
    // A submit stopped with error (the summary's check, or the server's answer).
    void refused();

private:
    QCoro::Task<> draftTask();
    QCoro::Task<> submitTask();
    [[nodiscard]] core::Json bundle() const;

    TravelApi &m_api;
    QPointer<TripDetailScreenState> m_detail;
    QString m_summary;
    QString m_outcomes;
    QString m_notes;
    bool m_ai = false;
    bool m_drafting = false;
    bool m_saving = false;
    QString m_error;
};

} // namespace velto::travel
