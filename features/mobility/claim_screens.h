#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::mobility {

// Whether a trip may go into a new claim: the user drove it and it cost something.
[[nodiscard]] bool claimableTrip(const core::Json &trip);

// "Ajukan klaim": the finished trips to claim, an optional superior who approves first, a note.
class ClaimNewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The trip to preselect (none: every claimable trip starts ticked).
    Q_PROPERTY(QString trip MEMBER m_trip NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    // [{id, title, subtitle, checked}] in the server's order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QStringList selection READ selection NOTIFY changed)
    Q_PROPERTY(QString submitText READ submitText NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString approverName READ approverName NOTIFY changed)
    // Its own signal: a keystroke in the note leaves the trip rows as they are.
    Q_PROPERTY(QString note MEMBER m_note NOTIFY noteChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QVariant error() const { return m_error; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] QStringList selection() const { return m_selection; }
    // The sum of the ticked trips' cost totals, each cut to whole rupiah.
    [[nodiscard]] qint64 total() const;
    [[nodiscard]] QString submitText() const;
    [[nodiscard]] bool canSubmit() const { return !m_submitting && !m_selection.isEmpty(); }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] QString approverName() const { return m_approverName; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void setChecked(const QString &id, bool checked);
    Q_INVOKABLE void setApprover(const QString &sub, const QString &name);
    Q_INVOKABLE void clearApprover();
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void changed();
    void noteChanged();
    void toast(const QString &text, bool bad);
    // The claim was created: this screen gives way to its detail.
    void created(const QString &claimId);

private:
    void apply(std::vector<core::Json> trips);

    QString m_trip;
    std::vector<core::Json> m_trips;
    QStringList m_selection;
    QString m_approverSub;
    QString m_approverName;
    QString m_note;
    bool m_loading = true;
    bool m_submitting = false;
    QVariant m_error;
};

// One mileage claim with what the server lets the viewer do now: review as the superior or as
// HR, send it again to the back office, or cancel it.
class ClaimDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString claimId MEMBER m_id NOTIFY changed)
    Q_PROPERTY(bool hasReply READ hasReply NOTIFY changed)
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    // The claim's card: {title, pill, who, amount, stats, approver, center, reviewNotes,
    // centerError, note}; a line left empty is not shown.
    Q_PROPERTY(QVariantMap card READ card NOTIFY changed)
    // Approve and reject are offered; asLeader tells through which review they go.
    Q_PROPERTY(bool canReview READ canReview NOTIFY changed)
    Q_PROPERTY(bool reviewAsLeader READ reviewAsLeader NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)
    // Someone other than the claimant is looking: the access is logged.
    Q_PROPERTY(bool showsAccessNote READ showsAccessNote NOTIFY changed)
    Q_PROPERTY(QVariantList trips READ trips NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] bool hasReply() const { return m_reply.is_object(); }
    [[nodiscard]] QVariant error() const { return m_error; }
    [[nodiscard]] QVariantMap card() const;
    [[nodiscard]] bool canReview() const;
    [[nodiscard]] bool reviewAsLeader() const;
    [[nodiscard]] bool canRetry() const;
    [[nodiscard]] bool canCancel() const;
    [[nodiscard]] bool showsAccessNote() const;
    [[nodiscard]] QVariantList trips() const;

    Q_INVOKABLE void load();
    // The decision with its trimmed text, through the superior's review when asLeader.
    Q_INVOKABLE void decide(bool approve, bool asLeader, const QString &text);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    void toast(const QString &text, bool bad);

private:
    [[nodiscard]] bool can(const char *key) const;

    QString m_id;
    core::Json m_reply;
    QVariant m_error;
};

} // namespace velto::mobility
