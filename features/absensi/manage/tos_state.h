#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi::manage {

// The attendance statement that employees agree to: the active version and its history, and a
// changed text saved as a new version by an admin whom the server allows.
class TosState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The signed-in user is an attendance admin (from the meta).
    Q_PROPERTY(bool isAdmin READ isAdmin WRITE setAdmin NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // One line per stored version, the first eight.
    Q_PROPERTY(QStringList history READ history NOTIFY changed)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit TosState(QObject *parent = nullptr);
    ~TosState() override;

    [[nodiscard]] bool isAdmin() const { return m_admin; }
    void setAdmin(bool admin);
    [[nodiscard]] bool canEdit() const { return m_admin && m_serverAllows; }
    [[nodiscard]] QString explanation() const;
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QStringList history() const { return m_history; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // Loads the statement; opened() follows when it arrived.
    Q_INVOKABLE void load();
    // "Simpan sebagai versi baru" with the fields' texts.
    Q_INVOKABLE void save(const QString &title, const QString &text);

Q_SIGNALS:
    void changed();
    void opened();
    void toast(const QString &message, bool bad);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> send(QString title, QString text);

    bool m_admin = false;
    bool m_serverAllows = false;
    bool m_busy = false;
    QString m_version = QStringLiteral("-");
    QString m_title;
    QString m_text;
    QStringList m_history;
};

} // namespace velto::absensi::manage
