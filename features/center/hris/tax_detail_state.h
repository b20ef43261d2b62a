#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace velto::center {
class CenterApi;
}

namespace velto::center::hris {

// One tax record: amount with its calculation, payment and reporting with dates and NTPN,
// counterparty and document data and the proof; marks, reverts, proof and deletion by right.
// Not final: QML derives from the types it creates.
class TaxDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY changed)
    Q_PROPERTY(QVariantMap initial READ initial WRITE setInitial NOTIFY changed)
    // "loading", "failed" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // {tag, icon, overdue, amount, calc, counterparty, pay, rep, payDone, repDone, due}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // [{title, rows: [{label, value, copyable, pill, tone}], note}].
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // {exists, name, image, path}.
    Q_PROPERTY(QVariantMap proof READ proof NOTIFY changed)
    // The bottom bar: "both", "pay", "report" or "".
    Q_PROPERTY(QString actions READ actions NOTIFY changed)
    // The menu "Lainnya": [{id, label, danger}].
    Q_PROPERTY(QVariantList menu READ menu NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(bool changedFlag READ changedFlag NOTIFY changed)
    // The NTPN the payment sheet starts with.
    Q_PROPERTY(QString ntpn READ ntpn NOTIFY changed)

public:
    explicit TaxDetailState(QObject *parent = nullptr);
    TaxDetailState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString recordId() const { return m_id; }
    void setRecordId(const QString &id);
    [[nodiscard]] QVariantMap initial() const;
    void setInitial(const QVariantMap &record);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QVariantMap proof() const;
    [[nodiscard]] QString actions() const;
    [[nodiscard]] QVariantList menu() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool changedFlag() const { return m_changed; }
    [[nodiscard]] QString ntpn() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE QVariantMap record() const;
    // The status sheet confirmed: a payment with its date and NTPN, or a report with its date.
    Q_INVOKABLE void markPaid(const QString &day, const QString &ntpn);
    Q_INVOKABLE void markReported(const QString &day);
    // "unpay" or "unreport" after the view's confirmation.
    Q_INVOKABLE void revert(const QString &which);
    // "camera", "gallery" or "file".
    Q_INVOKABLE void uploadProof(const QString &source);
    Q_INVOKABLE void deleteProof();
    Q_INVOKABLE QString deleteMessage() const;
    Q_INVOKABLE void remove();
    // What opening the proof downloads: {path, fileName, mime}.
    Q_INVOKABLE QVariantMap proofRequest() const;
    // The edit form returned a saved record.
    Q_INVOKABLE void edited(const QVariantMap &saved);

    // The NTPN field's text: letters and digits only, at most 64.
    Q_INVOKABLE static QString filterNtpn(const QString &text);
    // A "yyyy-MM-dd" day as the sheet shows it.
    Q_INVOKABLE static QString dayText(const QString &day);
    // The last day the status sheet offers: today plus 30 days.
    Q_INVOKABLE static QString lastStatusDay();
    // The computed tax of a base and a rate, rounded half away from zero.
    [[nodiscard]] static qint64 computed(double base, double rate);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    void closeRequested(bool result);

private:
    QCoro::Task<> load();
    QCoro::Task<> status(core::Json body, QString success);
    QCoro::Task<> upload(QString source);
    QCoro::Task<> runDelete(QString path, QString success, bool closes);
    void apply(const core::Json &answer);
    [[nodiscard]] QString base() const;

    CenterApi &m_api;
    QString m_id;
    std::optional<core::Json> m_record;
    QVariantMap m_failure;
    bool m_loading = false;
    bool m_busy = false;
    bool m_changed = false;
};

} // namespace velto::center::hris
