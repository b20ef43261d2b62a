#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::center {
class CenterApi;
}

namespace velto::center::letters {

// The follow-up sheet of one disposition: the chosen status (a pending one starts at "read"),
// the response note and the save, which keeps the sheet as it was when it fails.
class DispositionSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The disposition record and its letter's id, set by the opener.
    Q_PROPERTY(QVariantMap disposition READ disposition WRITE setDisposition NOTIFY changed)
    Q_PROPERTY(QString letterId MEMBER m_letterId NOTIFY changed)
    Q_PROPERTY(QString instruction READ instruction NOTIFY changed)
    // The chosen status; a status outside the four selects no chip.
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY changed)
    // The note the sheet starts with.
    Q_PROPERTY(QString initialNote READ initialNote NOTIFY changed)
    // The four statuses as chips: {value, label}.
    Q_PROPERTY(QVariantList options READ options CONSTANT)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)

public:
    explicit DispositionSheetState(QObject *parent = nullptr);
    explicit DispositionSheetState(CenterApi &api, QObject *parent = nullptr);

    [[nodiscard]] QVariantMap disposition() const { return m_disposition; }
    void setDisposition(const QVariantMap &disposition);
    [[nodiscard]] QString instruction() const;
    [[nodiscard]] QString status() const { return m_status; }
    void setStatus(const QString &status);
    [[nodiscard]] QString initialNote() const;
    [[nodiscard]] static QVariantList options();
    [[nodiscard]] bool isSaving() const { return m_saving; }

    // Sends the follow-up with the note as typed; saved() follows a success.
    Q_INVOKABLE void save(const QString &note);
    QCoro::Task<bool> send(QString note);

Q_SIGNALS:
    void changed();
    void saved();
    void toast(const QString &message, bool bad);

private:
    CenterApi &m_api;
    QVariantMap m_disposition;
    QString m_letterId;
    QString m_status;
    bool m_saving = false;
};

} // namespace velto::center::letters
