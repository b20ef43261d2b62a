#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

class ReauthSheetState;

// Refusing a signature: the reason, the signature profile, then the PIN or password sheet that
// sends the refusal.
class RejectFlowState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RejectFlowState(QObject *parent = nullptr);
    explicit RejectFlowState(CenterApi &api, QObject *parent = nullptr);

    // The line under the reason field for the document family.
    Q_INVOKABLE static QString helperFor(const QString &base);
    // The reason was given (trimmed, at least 3 characters by the prompt).
    Q_INVOKABLE void proceed(const QVariantMap &letter, const QString &base, const QString &reason);

    QCoro::Task<bool> run(QString id, QString base, QString reason);

Q_SIGNALS:
    void reauthRequested(velto::center::letters::ReauthSheetState *sheet);
    void toast(const QString &message, bool bad);
    // The flow ended: true when the refusal was accepted.
    void done(bool ok);

private:
    CenterApi &m_api;
    bool m_running = false;
};

} // namespace velto::center::letters
