#pragma once

#include "features/center/core/center_api.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {
class SearchPickerState;
}

namespace velto::center::wa {

// The quick send tab (managers): one free-text message to one number, typed or taken from the
// employee directory, put in the back-end's send queue.
// Not final: QML derives from the types it creates.
class WaSendTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "Nomor tujuan" and "Pesan" as typed.
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY changed)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    // A send is under way: the button spins and takes no press.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit WaSendTabState(QObject *parent = nullptr);
    WaSendTabState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QString phone() const { return m_phone; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    void setPhone(const QString &phone);
    void setMessage(const QString &message);

    // "Kirim sekarang".
    Q_INVOKABLE void send();
    // "Dari direktori karyawan": the employee picker.
    Q_INVOKABLE velto::center::SearchPickerState *directory();
    // A person chosen in the directory: their number replaces the typed one.
    Q_INVOKABLE void choose(const QVariantMap &item);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> runSend(QString phone, QString message);

    CenterApi &m_api;
    QString m_phone;
    QString m_message;
    bool m_busy = false;
    QPointer<SearchPickerState> m_picker;
};

} // namespace velto::center::wa
