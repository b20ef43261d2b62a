#pragma once

#include "core/json.h"
#include "features/center/form/form_page_state.h"
#include "features/insights/rights_form_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace velto::center {
class CenterApi;
class SearchPickerState;
} // namespace velto::center

namespace velto::insights {

class InsightsApi;

// One tender's page: its record as the cards read it, the follow-up changes (status, person in
// charge, notes, selection result, links), each reloading the record, and the AI go/no-go
// analysis, which runs beside a change and writes its answer into the record.
// Not final: QML derives from the types it creates.
class TenderDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tenderId READ tenderId WRITE setTenderId NOTIFY changed)
    Q_PROPERTY(bool hasTender READ hasTender NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // A change runs: every change control is disabled.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The user may change this tender.
    Q_PROPERTY(bool edit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool analysing READ isAnalysing NOTIFY changed)
    Q_PROPERTY(QString analysisError READ analysisError NOTIFY changed)
    // The cards, as tender_detail_cards.h describes them.
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QVariantList statuses READ statuses NOTIFY changed)
    Q_PROPERTY(QString assignedName READ assignedName NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QVariantList phases READ phases NOTIFY changed)
    Q_PROPERTY(QVariantMap opportunity READ opportunity NOTIFY changed)
    Q_PROPERTY(QVariantMap analysis READ analysis NOTIFY changed)
    Q_PROPERTY(QVariantList packageRows READ packageRows NOTIFY changed)
    Q_PROPERTY(QVariantList schedule READ schedule NOTIFY changed)
    Q_PROPERTY(QVariantMap scoreCard READ scoreCard NOTIFY changed)
    // The possible duplicates: shown only to a user who may change the tender.
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY changed)
    // "Rencana ini mungkin …" for a plan, "Tender ini mungkin …" for a tender.
    Q_PROPERTY(QString candidatesIntro READ candidatesIntro NOTIFY changed)
    Q_PROPERTY(QVariantList links READ links NOTIFY changed)
    Q_PROPERTY(QVariantList events READ events NOTIFY changed)
    // The selection result as the prompts start from it: {winner, bidders}.
    Q_PROPERTY(QVariantMap result READ result NOTIFY changed)

public:
    explicit TenderDetailState(QObject *parent = nullptr);
    TenderDetailState(InsightsApi &api, QObject *parent = nullptr);
    ~TenderDetailState() override;

    [[nodiscard]] QString tenderId() const { return m_id; }
    void setTenderId(const QString &id);
    [[nodiscard]] bool hasTender() const { return m_tender.has_value(); }
    [[nodiscard]] QVariantMap failure() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool isAnalysing() const { return m_analysing; }
    [[nodiscard]] QString analysisError() const { return m_analysisError; }
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList statuses() const;
    [[nodiscard]] QString assignedName() const;
    [[nodiscard]] QString notes() const;
    [[nodiscard]] QVariantList phases() const;
    [[nodiscard]] QVariantMap opportunity() const;
    [[nodiscard]] QVariantMap analysis() const;
    [[nodiscard]] QVariantList packageRows() const;
    [[nodiscard]] QVariantList schedule() const;
    [[nodiscard]] QVariantMap scoreCard() const;
    [[nodiscard]] QVariantList candidates() const;
    [[nodiscard]] QString candidatesIntro() const;
    [[nodiscard]] QVariantList links() const;
    [[nodiscard]] QVariantList events() const;
    [[nodiscard]] QVariantMap result() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void analyze();
    // A status chip was chosen: nothing for the current status, the reason prompt
    // (reasonRequested) for "lewat", else the change.
    Q_INVOKABLE void chooseStatus(const QString &key);
    // Sends a status with its note (an empty note is left out).
    Q_INVOKABLE void setStatus(const QString &key, const QString &note);
    Q_INVOKABLE void saveNotes(const QString &notes);
    // The winner and the bidder count as typed; a count that is no whole number is left out.
    Q_INVOKABLE void recordResult(const QString &winner, const QString &bidders);
    // The people who can be assigned, searched as the user types.
    Q_INVOKABLE velto::center::SearchPickerState *assignPicker();
    Q_INVOKABLE void assign(const QVariantMap &item);
    // Packages to link: the record's own candidates until the search has three characters.
    Q_INVOKABLE velto::center::SearchPickerState *linkPicker();
    Q_INVOKABLE QString linkConfirmText(const QString &title) const;
    Q_INVOKABLE void link(const QString &otherId);
    Q_INVOKABLE void unlink(const QString &identity);
    // Opens an address of the page outside the program, only when it is a web address.
    Q_INVOKABLE static bool openLink(const QString &url);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void reasonRequested(const QString &key);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> analyzeTask();
    void act(std::function<QCoro::Task<core::Json>()> run, const QString &message);
    // Every change ends here: the cards' views of the record are made again on their next read.
    void emitChanged();

    InsightsApi &m_api;
    QString m_id;
    std::optional<core::Json> m_tender;
    core::Json m_can;
    std::exception_ptr m_error;
    bool m_busy = false;
    bool m_analysing = false;
    QString m_analysisError;
    QPointer<center::SearchPickerState> m_picker;
    // The cards' views of the record, each made once per change: the page binds dozens of
    // texts to them, and every one of those reads would otherwise make its card from the
    // record again.
    struct Views
    {
        std::optional<QVariantMap> header, opportunity, analysis, scoreCard, result;
        std::optional<QVariantList> statuses, phases, packageRows, schedule, candidates, links,
            events;
    };
    mutable Views m_views;
};

// The new-tender page: the form for a user who may create tenders.
// Not final: QML derives from the types it creates.
class TenderNewState : public velto::insights::RightsFormState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TenderNewState(QObject *parent = nullptr);
    TenderNewState(InsightsApi &api, QObject *parent = nullptr);
};

// The fields of the new-tender form and its body (ids only, empty values left out).
[[nodiscard]] std::vector<center::FF> tenderFields(center::CenterApi &api);
[[nodiscard]] core::Json tenderBody(const core::Json &values);

} // namespace velto::insights
