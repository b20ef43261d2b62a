#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::activity {

// The location privacy notice and the user's consent, as the sheet that asks for it shows them.
// ask() loads the notice; with consent given (and not read-only) it answers true at once,
// otherwise it asks the view to show the sheet, and closed() turns the sheet's result into an
// accept, a withdrawal or nothing. Nothing about the consent is kept on the device.
class ActivityPrivacy : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QStringList points READ points NOTIFY changed)
    // "Versi <version> · dasar: …".
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    Q_PROPERTY(bool accepted READ isAccepted NOTIFY changed)
    // A request runs (the notice, an accept or a withdrawal).
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)

public:
    explicit ActivityPrivacy(QObject *parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QStringList points() const { return m_points; }
    [[nodiscard]] QString versionLine() const;
    [[nodiscard]] bool isAccepted() const { return m_accepted; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // Starts one question; answered() ends it (and showSheet() may come in between).
    Q_INVOKABLE void ask(bool readOnly = false);
    // The sheet closed with value: true (agree), false (withdraw) or undefined (dismissed).
    Q_INVOKABLE void closed(const QVariant &value);

Q_SIGNALS:
    void changed();
    void showSheet();
    // ok: the caller may go on.
    void answered(bool ok);

private:
    void answer(bool ok);

    QString m_title;
    QStringList m_points;
    QString m_version;
    bool m_accepted = false;
    bool m_busy = false;
    bool m_asking = false;
};

} // namespace velto::activity
