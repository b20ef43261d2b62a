#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::center::hris {

// The employee's own payslips from the main API: the latest take-home pay, the history with
// gross, deductions and net, each slip's PDF; every amount hidden until the user reveals it.
// Not final: QML derives from the types it creates.
class PayslipsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "notLinked", "failed", "empty" or "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The sentence of the last failure (the error note).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The not-linked note's message, naming the Center web application's host.
    Q_PROPERTY(QString notLinkedMessage READ notLinkedMessage CONSTANT)
    // Amounts read "Rp •••••••" while hidden; every visit starts hidden.
    Q_PROPERTY(bool hidden READ isHidden NOTIFY changed)
    // The answer's offline marks for the banner ({_offline, _cachedAt}).
    Q_PROPERTY(QVariantMap offlineMarks READ offlineMarks NOTIFY changed)
    // The header card: {heading, net, gross, deductions, canOpen, busy}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // One card per payslip: {id, title, subtitle, voided, gross, deductions, net, opening}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // A reload runs while the list is shown.
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)

public:
    static constexpr int kBullets = 7;

    explicit PayslipsScreenState(QObject *parent = nullptr);
    PayslipsScreenState(core::VovOda &oda, QObject *parent = nullptr);

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] static QString notLinkedMessage();
    [[nodiscard]] bool isHidden() const { return m_hidden; }
    [[nodiscard]] QVariantMap offlineMarks() const;
    [[nodiscard]] QVariantMap hero() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool isRefreshing() const { return m_loading && m_loaded; }

    // Loads the payslips again (pull to refresh, retry).
    Q_INVOKABLE void reload();
    // The eye buttons: hides or reveals every amount.
    Q_INVOKABLE void toggleHidden();
    // Opens a payslip's PDF with the system's program (a void one does nothing).
    Q_INVOKABLE void openPdf(const QString &id);
    // "Buka PDF slip terakhir".
    Q_INVOKABLE void openLatest();

    // The latest payslip: the first in force, else the first; -1 without payslips.
    [[nodiscard]] static int latestIndex(const std::vector<core::Json> &payslips);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> load();
    void show(core::Json answer);
    QCoro::Task<> fetchPdf(QString id, QString documentNumber);
    [[nodiscard]] QString amount(const core::Json &record, const char *key) const;

    core::VovOda &m_oda;
    core::Json m_answer;
    std::vector<core::Json> m_payslips;
    QString m_error;
    bool m_notLinked = false;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_hidden = true;
    QString m_opening;
};

} // namespace velto::center::hris
