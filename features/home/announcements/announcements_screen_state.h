#pragma once

#include "core/json.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::home::announcements {

// The announcements screen: the list with its summary, confirming, archiving and the managers'
// list of who confirmed.
class AnnouncementsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "loading", "error" or "data".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The answer's offline marks for the offline banner ({"_offline", "_cachedAt"}).
    Q_PROPERTY(QVariantMap offlineData READ offlineData NOTIFY changed)
    // The user may compose, archive and see confirmations.
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    // The cards, in the server's order, each with its "acking" and "archiving" flags.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    // The summary card: {allRead, headline, countLine}.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
public:
    explicit AnnouncementsScreenState(QObject *parent = nullptr);
    ~AnnouncementsScreenState() override;

    [[nodiscard]] QString view() const { return m_view; }
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantMap offlineData() const;
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] QVariantList items() const;
    [[nodiscard]] QVariantMap summary() const;

    // Loads the list (again); the shown list stays while a reload runs.
    Q_INVOKABLE void load();
    // "Saya sudah membaca".
    Q_INVOKABLE void ack(const QString &id);
    // Archives after the user confirmed it in the dialog.
    Q_INVOKABLE void archive(const QString &id);
    // Loads who confirmed; acksReady carries the sheet.
    Q_INVOKABLE void showAcks(const QString &id);
    // The card's document link, through the link policy.
    Q_INVOKABLE void openLink(const QString &id);

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // The confirmation sheet: its title and rows ({initial, name, at}).
    void acksReady(const QString &title, const QVariantList &rows);

private:
    [[nodiscard]] const core::Json *byId(const QString &id) const;
    void reportFailure(const std::exception &error);

    QString m_view = QStringLiteral("loading");
    QString m_error;
    std::shared_ptr<core::Json> m_answer;
    QSet<QString> m_acking;
    QSet<QString> m_archiving;
    bool m_loading = false;
};

// The compose sheet: one opening's publishing state and the title error.
class AnnouncementComposeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString titleError READ titleError NOTIFY changed)
    Q_PROPERTY(bool publishing READ isPublishing NOTIFY changed)
public:
    using QObject::QObject;

    [[nodiscard]] QString titleError() const { return m_titleError; }
    [[nodiscard]] bool isPublishing() const { return m_publishing; }

    // Sends the announcement; audience "" counts as "all".
    Q_INVOKABLE void publish(const QString &title, const QString &body, const QString &link,
                             const QString &audience, bool requireAck, bool pinned);
    // Typing in the title clears a shown error.
    Q_INVOKABLE void titleEdited();

Q_SIGNALS:
    void changed();
    void published();
    void failed(const QString &message);

private:
    QString m_titleError;
    bool m_publishing = false;
};

} // namespace velto::home::announcements
