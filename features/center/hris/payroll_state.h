#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace velto::center {
class CenterApi;
class PagedListModel;
} // namespace velto::center

namespace velto::center::hris {

// The list of issued payslips: search, the confidential banner with the count, the rows.
// Not final: QML derives from the types it creates.
class PayrollListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::center::PagedListModel *list READ list CONSTANT)
    // The banner: "<count> slip · rahasia. …".
    Q_PROPERTY(QString banner READ banner NOTIFY changed)
    // "Terbitkan slip" is offered.
    Q_PROPERTY(bool canIssue READ canIssue NOTIFY changed)

public:
    explicit PayrollListState(QObject *parent = nullptr);
    PayrollListState(CenterApi &api, QObject *parent = nullptr);
    ~PayrollListState() override;

    [[nodiscard]] PagedListModel *list() const { return m_list.get(); }
    [[nodiscard]] QString banner() const;
    [[nodiscard]] bool canIssue() const;

    // The card of a loaded row: {id, title, subtitle, meta, trailing, voided, status, badge}.
    Q_INVOKABLE QVariantMap card(int index) const;
    Q_INVOKABLE QVariantMap rowAt(int index) const;
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void refresh();
    // "Slip gaji saya": the user's own payslips.
    Q_INVOKABLE static void openPayslips();

    // The card texts of one payroll record.
    [[nodiscard]] static QVariantMap cardOf(const core::Json &record);

Q_SIGNALS:
    void changed();

private:
    CenterApi &m_api;
    QString m_search;
    qint64 m_count = 0;
    quint64 m_firstPages = 0;
    std::unique_ptr<PagedListModel> m_list;
};

// One issued payslip: amounts (hidden on demand), lines, document data; PDF, secure link and
// void as its status and the user's rights allow.
// Not final: QML derives from the types it creates.
class PayrollDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY changed)
    Q_PROPERTY(QVariantMap initial READ initial WRITE setInitial NOTIFY changed)
    // "loading", "failed" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap failure READ failure NOTIFY changed)
    Q_PROPERTY(bool masked READ isMasked NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool voided READ isVoided NOTIFY changed)
    Q_PROPERTY(bool canVoid READ canVoid NOTIFY changed)
    // The void is on its way (with the reload that follows it): the menu waits.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The hero: {period, status, net, line, name, sub}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // [{title, rows: [{label, value}], total: {label, value} or empty}].
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    // The "Dokumen" card: [{label, value, copyable, link}].
    Q_PROPERTY(QVariantList document READ document NOTIFY changed)

public:
    explicit PayrollDetailState(QObject *parent = nullptr);
    PayrollDetailState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString recordId() const { return m_id; }
    void setRecordId(const QString &id);
    [[nodiscard]] QVariantMap initial() const;
    void setInitial(const QVariantMap &record);
    [[nodiscard]] QString phase() const;
    [[nodiscard]] QVariantMap failure() const { return m_failure; }
    [[nodiscard]] bool isMasked() const { return m_masked; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool isVoided() const;
    [[nodiscard]] bool canVoid() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantList sections() const;
    [[nodiscard]] QVariantList document() const;

    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggleMask();
    // What "PDF" downloads: {path, fileName, mime}.
    Q_INVOKABLE QVariantMap pdfRequest() const;
    // The lifetimes of a secure link: [{id, label, selected}] ("3 hari" preselected).
    Q_INVOKABLE static QVariantList shareChoices();
    Q_INVOKABLE void share(const QString &hours);
    Q_INVOKABLE void voidSlip(const QString &reason);
    // Hands a secure link's text to the mail program.
    Q_INVOKABLE static void emailShare(const QString &text);
    // Opens the public verification page.
    Q_INVOKABLE void openVerification() const;

    // "Rp •••••" while masked, else the amount in rupiah.
    [[nodiscard]] QString money(const core::Json &value) const;
    // The text handed on with a secure link.
    [[nodiscard]] static QString shareText(const core::Json &record, const core::Json &answer);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The secure link's text is ready for the share sheet.
    void shareReady(const QString &text, const QString &url);

private:
    QCoro::Task<> load();
    QCoro::Task<> runShare(int hours);
    QCoro::Task<> runVoid(QString reason);

    CenterApi &m_api;
    QString m_id;
    std::optional<core::Json> m_record;
    QVariantMap m_failure;
    bool m_masked = false;
    bool m_loading = false;
    bool m_busy = false;
};

} // namespace velto::center::hris
