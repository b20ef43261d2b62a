#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {
class VovOda;
} // namespace velto::core

namespace velto::notifications {

// The notification preferences screen: one switch per notification channel, kept on the server
// ("muted" channels), and a test toast.
class NotificationPrefsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // [{title, rows: [{id, label, subtitle, glyph, enabled, alwaysOn, saving}]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // The banner on toasts with its "Kirim uji": a Windows matter, shown only there.
    Q_PROPERTY(bool windowsBanner READ windowsBanner CONSTANT)
public:
    explicit NotificationPrefsState(QObject *parent = nullptr);
    NotificationPrefsState(core::VovOda &api, QObject *parent);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QVariantList groups() const;
    [[nodiscard]] static bool windowsBanner();
    [[nodiscard]] bool isEnabled(const QString &id) const;
    [[nodiscard]] bool isSaving(const QString &id) const { return m_saving.contains(id); }

    // The client that screens made by QML use (tests); nullptr restores the process client.
    static void useApi(core::VovOda *api);

    // The icon font glyph of a channel.
    [[nodiscard]] static QString glyphOf(const QString &channelId);

    Q_INVOKABLE void load();
    Q_INVOKABLE void toggle(const QString &id, bool enabled);
    Q_INVOKABLE void sendTest();
    Q_INVOKABLE void back();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);

private:
    core::VovOda &m_api;
    QSet<QString> m_muted;
    QSet<QString> m_saving;
    bool m_loading = true;
    QString m_error;
};

} // namespace velto::notifications
