#pragma once

#include "features/assessment/asm_load.h"
#include "features/assessment/asm_models.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velto::assessment {

// The outcome of one submitted attempt: score ring and verdict, integrity notes, the badge
// (celebrated once), the certificate, unit scores, recommendations and the answer review (8 cards,
// then all).
class ResultState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The attempt, from the route; set before load().
    Q_PROPERTY(QString attemptId MEMBER m_attemptId NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The failure of the last load (empty when none).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The hero, badge card, certificate card, unit bars and recommendations (see view()).
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    // The review cards shown, and the "Tampilkan semua (n)" label (empty when all show).
    Q_PROPERTY(QVariantList review READ review NOTIFY changed)
    Q_PROPERTY(QString reviewMore READ reviewMore NOTIFY changed)
public:
    explicit ResultState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_view.has_value(); }
    [[nodiscard]] bool loading() const { return m_load.loading; }
    [[nodiscard]] QString errorText() const { return asmLoadError(m_load); }
    [[nodiscard]] QVariantMap view() const;
    [[nodiscard]] QVariantList review() const;
    [[nodiscard]] QString reviewMore() const;

    // The handed-over result, else a fetch.
    Q_INVOKABLE void load();
    // Pull to refresh and the error panel's retry.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void showAllReview();
    // The celebration of the result's badge closed: it is reported seen.
    Q_INVOKABLE void celebrationClosed(bool report);
    // The badge card's tap: the celebration again, without a report.
    Q_INVOKABLE void celebrateAgain();
    // The certificate card: the record goes to its page; returns the page's location.
    Q_INVOKABLE QString openCertificate();
    // A review's legal reference, through the program's link policy.
    Q_INVOKABLE void openReference(const QString &url);

    // The stem as plain text: asterisks, underscores, backticks, hash and greater-than signs gone.
    [[nodiscard]] static QString plainStem(const QString &stem);

Q_SIGNALS:
    void changed();
    // Show these entries; report says whether closing reports the badge seen.
    void celebrate(const QVariantList &entries, bool report);

private:
    QCoro::Task<> onLoaded();

    QString m_attemptId;
    std::optional<ResultView> m_view;
    core::LoadSlot m_load{false};
    bool m_celebrated = false;
    bool m_showAll = false;
};

} // namespace velto::assessment
