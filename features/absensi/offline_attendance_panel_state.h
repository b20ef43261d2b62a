#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi {

// The hub's card of one user's queued offline clock-ins: the overall state line, the send-now
// button and the six newest entries. Redraws on every change of the queue.
class OfflineAttendancePanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The user whose entries are shown (the signed-in user's subject id, or "").
    Q_PROPERTY(QString sub READ sub WRITE setSub NOTIFY changed)
    // Whether the panel shows anything: the user has entries.
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    // The state line: its palette role ("info", "warn", "ok", "bad"), icon, title and subtitle.
    Q_PROPERTY(QString tone READ tone NOTIFY changed)
    Q_PROPERTY(QString glyph READ glyph NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // A replay pass is running: the progress bar shows and the send button hides.
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY changed)
    // "Kirim sekarang" is offered.
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    // The rows: {id, title, badge, tone, glyph, spinning, detail, removable}, newest first.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit OfflineAttendancePanelState(QObject *parent = nullptr);

    [[nodiscard]] QString sub() const { return m_sub; }
    void setSub(const QString &sub);
    [[nodiscard]] bool isShown() const { return !m_rows.isEmpty(); }
    [[nodiscard]] QString tone() const { return m_tone; }
    [[nodiscard]] QString glyph() const { return m_glyph; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString subtitle() const { return m_subtitle; }
    [[nodiscard]] bool isSyncing() const;
    [[nodiscard]] bool canSend() const { return m_open > 0 && !isSyncing(); }
    [[nodiscard]] QVariantList rows() const { return m_rows; }

    // The panel was shown: load the queue, then replay; renew the user's time anchor.
    Q_INVOKABLE void start();
    // "Kirim sekarang": every pending entry of the user, whatever its retry time.
    Q_INVOKABLE void sendNow();
    // The close button of a finished row.
    Q_INVOKABLE void dismiss(const QString &id);

    static constexpr int kShownRows = 6;

Q_SIGNALS:
    void changed();

private:
    void refresh();

    QString m_sub;
    QString m_tone;
    QString m_glyph;
    QString m_title;
    QString m_subtitle;
    int m_open = 0;
    QVariantList m_rows;
};

} // namespace velto::absensi
