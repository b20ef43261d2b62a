#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center {
class CenterApi;
}

namespace velto::center::hris {

// One reimbursement claim: amount, receipts and its journey, with the review, payment, change
// and delete actions its status and the user's rights allow.
// Not final: QML derives from the types it creates.
class ReimbursementDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The claim id; setting it starts the load.
    Q_PROPERTY(QString claimId READ claimId WRITE setClaimId NOTIFY changed)
    // The row already at hand, shown until the load answers.
    Q_PROPERTY(QVariantMap initial WRITE setInitial READ initial NOTIFY changed)
    // "loading", "failed" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    // The hero card: {status, category, amount, title, line}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    // [{path, name, image}] in the order of the claim's attachments.
    Q_PROPERTY(QVariantList receipts READ receipts NOTIFY changed)
    // [{label, time, note, done, bad, last}].
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    // The menu "Ubah pengajuan" / "Hapus" is offered.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    // The bottom bar: "review", "pay" or "".
    Q_PROPERTY(QString actions READ actions NOTIFY changed)
    // A change, review or payment mark succeeded in this visit.
    Q_PROPERTY(bool changedFlag READ changedFlag NOTIFY changed)
    // A review, payment mark or deletion is on its way (with the reload that follows it).
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit ReimbursementDetailState(QObject *parent = nullptr);
    ReimbursementDetailState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString claimId() const { return m_id; }
    void setClaimId(const QString &id);
    [[nodiscard]] QVariantMap initial() const;
    void setInitial(const QVariantMap &row);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QVariantList receipts() const;
    [[nodiscard]] QVariantList steps() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] QString actions() const;
    [[nodiscard]] bool changedFlag() const { return m_changed; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    Q_INVOKABLE void reload();
    // The shown row, for the change form.
    Q_INVOKABLE QVariantMap record() const;
    // The change form closed with true.
    Q_INVOKABLE void edited();
    // The note prompt of a review or payment mark: {title, label, required, ok}.
    Q_INVOKABLE static QVariantMap prompt(const QString &decision);
    // Runs "approved", "rejected" or "paid" with the prompt's note.
    Q_INVOKABLE void act(const QString &decision, const QString &note);
    // The delete confirmation's message.
    Q_INVOKABLE QString deleteMessage() const;
    Q_INVOKABLE void remove();
    // What opening a receipt downloads: {path, fileName, mime}.
    Q_INVOKABLE QVariantMap attachmentRequest(int index) const;

    // The journey of a claim row.
    [[nodiscard]] static QVariantList stepsOf(const core::Json &claim);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The page closes with this result.
    void closeRequested(bool result);

private:
    QCoro::Task<> load();
    QCoro::Task<> run(QString decision, core::Json body);
    QCoro::Task<> runDelete();

    CenterApi &m_api;
    QString m_id;
    std::optional<core::Json> m_claim;
    QVariantMap m_failure;
    bool m_loading = false;
    bool m_changed = false;
    bool m_busy = false;
};

} // namespace velto::center::hris
