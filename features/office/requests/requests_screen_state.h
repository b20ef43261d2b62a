#pragma once

#include "core/json.h"
#include "features/center/core/paged_list_model.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::office {

class OfficeApi;

// The row of a request list with what its tile shows added under "tile": {title, subtitle,
// meta, icon, tone, status, statusTone}. showEmployee: the list is an approver's or HR's.
[[nodiscard]] core::Json withTile(core::Json request, bool showEmployee);
// The leave balance card of a request meta (none while it loads): {state "loading",
// "unlinked" or "shown", header, approver, figure, of, progress, stats [{label, value}],
// validity}.
[[nodiscard]] QVariantMap balanceCard(const core::Json *meta);
// The kinds the kind chooser offers for a request meta: {kind, label, icon, tone}; the nine
// known kinds when the meta lists none.
[[nodiscard]] QVariantList kindChoices(const core::Json *meta);

// The requests screen: the user's own requests with the leave balance, the requests waiting for
// the user's decision, the leave calendar, and the kind chooser that starts a new request.
class RequestsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The tab shown: 0 own requests, 1 approvals, 2 calendar.
    Q_PROPERTY(int tab READ tab NOTIFY changed)
    // The balance card (see balanceCard()).
    Q_PROPERTY(QVariantMap balance READ balance NOTIFY changed)
    // The number on the approvals tab; 0 shows no badge.
    Q_PROPERTY(int inbox READ inbox NOTIFY changed)
    // HR sees the "Dashboard HR" action and the calendar's scope choice.
    Q_PROPERTY(bool hr READ hr NOTIFY changed)
    // Colleagues' requests open from the calendar.
    Q_PROPERTY(bool openColleagues READ openColleagues NOTIFY changed)
    // The status chip of the own list ("" all).
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The line above the approvals list.
    Q_PROPERTY(QString approvalsNote READ approvalsNote NOTIFY changed)
    Q_PROPERTY(velto::center::PagedListModel *mine READ mine CONSTANT)
    Q_PROPERTY(velto::center::PagedListModel *approvals READ approvals CONSTANT)

public:
    explicit RequestsScreenState(QObject *parent = nullptr);
    RequestsScreenState(OfficeApi &api, QObject *parent = nullptr);
    ~RequestsScreenState() override;

    // The route's tab ("mine", "approvals", "calendar") and whether the chooser opens at once.
    Q_INVOKABLE void open(const QString &tab, bool offerNew);
    Q_INVOKABLE void showTab(int index);
    Q_INVOKABLE void chooseStatus(const QString &status);
    // The meta and the shown list again (after a request changed).
    Q_INVOKABLE void refreshAll();
    // Asks for the chooser's kinds; chooserReady carries them.
    Q_INVOKABLE void offerKinds();
    // The location of a new request's form.
    Q_INVOKABLE static QString newRequestLocation(const QString &kind);
    // The location of a request's detail.
    Q_INVOKABLE static QString requestLocation(const QString &id);

    [[nodiscard]] int tab() const { return m_tab; }
    [[nodiscard]] QVariantMap balance() const { return balanceCard(m_meta.get()); }
    [[nodiscard]] int inbox() const;
    [[nodiscard]] bool hr() const;
    [[nodiscard]] bool openColleagues() const;
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] QString approvalsNote() const;
    [[nodiscard]] center::PagedListModel *mine() const { return m_mine; }
    [[nodiscard]] center::PagedListModel *approvals() const { return m_approvals; }

Q_SIGNALS:
    void changed();
    // The chooser is to open with these kinds.
    void chooserReady(const QVariantList &kinds);

private:
    QCoro::Task<> loadMeta();
    QCoro::Task<> offerKindsTask();
    [[nodiscard]] bool metaFlag(const char *key) const;

    OfficeApi &m_api;
    int m_tab = 0;
    std::shared_ptr<const core::Json> m_meta;
    QString m_status;
    center::PagedListModel *m_mine = nullptr;
    center::PagedListModel *m_approvals = nullptr;
};

} // namespace velto::office
