#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::meet {

// The label of where a meeting was made ("vechat" -> "VeChat", other words capitalised).
[[nodiscard]] QString meetSourceLabel(const QString &source);
// Whether an upcoming meeting has started by now.
[[nodiscard]] bool meetIsLive(const core::Json &meeting, const QDateTime &now);
// The tile of one listed meeting as the view draws it.
[[nodiscard]] QVariantMap meetTile(const core::Json &meeting, bool upcoming, const QDateTime &now);
// The route that opens a typed link or code: a text beginning with "http" is a link.
[[nodiscard]] QString meetJoinRoute(const QString &typed);
// The route that opens a listed meeting: by slug, else by its link; empty when it has neither.
[[nodiscard]] QString meetOpenRoute(const core::Json &meeting);

// The meetings home: the user's upcoming and past meetings, the ways into a meeting and the
// actions on a listed one.
class MeetScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "skeleton", "error" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The failure for the error panel (its message, and the code of a switched-off feature).
    Q_PROPERTY(QVariantMap error READ error NOTIFY changed)
    // The list came from the offline copy.
    Q_PROPERTY(bool offline READ offline NOTIFY changed)
    Q_PROPERTY(QString cachedAt READ cachedAt NOTIFY changed)
    // "_offline" and "_cachedAt" of the answer, for the offline banner.
    Q_PROPERTY(QVariantMap offlineMarks READ offlineMarks NOTIFY changed)
    Q_PROPERTY(QVariantList upcoming READ upcoming NOTIFY changed)
    Q_PROPERTY(QVariantList past READ past NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    // The meeting-link host, for hints.
    Q_PROPERTY(QString meetHost READ meetHost CONSTANT)
public:
    explicit MeetScreenState(QObject *parent = nullptr);
    ~MeetScreenState() override;

    [[nodiscard]] QString phase() const;
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] QVariantMap error() const { return m_errorInfo; }
    [[nodiscard]] bool offline() const;
    [[nodiscard]] QString cachedAt() const;
    [[nodiscard]] QVariantMap offlineMarks() const;
    [[nodiscard]] QVariantList upcoming() const { return m_upcoming; }
    [[nodiscard]] QVariantList past() const { return m_past; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] static QString meetHost();

    // Fetches the list (again).
    Q_INVOKABLE void load();
    // Opens a typed link or code.
    Q_INVOKABLE void joinTyped(const QString &text);
    // Opens a listed meeting (tile map).
    Q_INVOKABLE void open(const QVariantMap &tile);
    // Copies a meeting's link.
    Q_INVOKABLE void copyLink(const QVariantMap &tile);
    // Runs "end", "cancel" or "delete" on a listed meeting after the user confirmed it.
    Q_INVOKABLE void act(const QString &word, const QVariantMap &tile);
    // The scheduling screen closed with a created meeting.
    Q_INVOKABLE void created(const QVariantMap &meeting, const QString &pin, bool startNow);

Q_SIGNALS:
    void changed();
    void navigate(const QString &location);
    void toast(const QString &message, bool bad);
    // The invite sheet for a meeting, with a PIN when one is known.
    void inviteRequested(const QVariantMap &meeting, bool isModerator, const QString &pin);

private:
    QCoro::Task<> fetch();
    QCoro::Task<> runAction(QString word, QString slug);

    std::unique_ptr<core::Json> m_data;
    bool m_loaded = false;
    bool m_refreshing = false;
    bool m_loadAgain = false;
    QString m_error;
    QVariantMap m_errorInfo;
    QVariantList m_upcoming;
    QVariantList m_past;
};

} // namespace velto::meet
