#pragma once

#include "core/json.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <vector>

namespace velto::drive {

// The storage's members for an administrator: each member's role and whether the member may sign
// in, the pending invitations, and a new invitation with its one-time link.
class DriveTeamState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The members have come at least once.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // The friendly text of the last failed load, empty when none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The search text over names and e-mails; never sent to the server.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    // "Anggota (<all members>)".
    Q_PROPERTY(QString membersHeader READ membersHeader NOTIFY changed)
    // The members matching the search: [{id, name, initials, subtitle, roleLabel, role,
    // suspended}].
    Q_PROPERTY(QVariantList members READ members NOTIFY searchChanged)
    // The empty note's message when nobody matches.
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY searchChanged)
    // The pending invitations: [{title, subtitle}].
    Q_PROPERTY(QVariantList invites READ invites NOTIFY changed)

public:
    explicit DriveTeamState(QObject *parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_members.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString &search);
    [[nodiscard]] QString membersHeader() const;
    [[nodiscard]] QVariantList members() const;
    [[nodiscard]] QString emptyMessage() const;
    [[nodiscard]] QVariantList invites() const;
    // "Admin", "Editor", "Viewer"; any other role as its own text.
    [[nodiscard]] static QString roleLabel(const QString &role);

    Q_INVOKABLE void load();
    // One member's sheet: {name, email, initials, entries: [{key, label, glyph, current, tone}]}
    // where key is "role:<role>" or "status:<status>"; the status entry is left out on the
    // user's own row. Empty for an unknown id.
    Q_INVOKABLE [[nodiscard]] QVariantMap memberMenu(const QString &id) const;
    // The sheet's choice; suspending asks first (confirmRequested), the rest is sent at once.
    Q_INVOKABLE void choose(const QString &id, const QString &key);
    // Sends a choice the user confirmed.
    Q_INVOKABLE void apply(const QString &id, const QString &key);
    // Sends an invitation; the result comes in invited().
    Q_INVOKABLE void invite(const QString &email, const QString &phone, const QString &role,
                            int days);
    // "Salin" of the result: the link to the clipboard.
    Q_INVOKABLE void copyLink(const QString &url);
    // "Bagikan" of the result: the invitation text to the clipboard (the desktop has no share
    // sheet), the dialog stays open.
    Q_INVOKABLE void shareLink(const QString &url);

Q_SIGNALS:
    void changed();
    void searchChanged();
    void toast(const QString &message, bool bad);
    void confirmRequested(const QString &id, const QString &key, const QString &message);
    // The invitation was made: {url, emailSent, emailError, whatsappSent}.
    void invited(const QVariantMap &result);

private:
    QCoro::Task<> loadTask();
    QCoro::Task<> applyTask(QString id, QString key);
    QCoro::Task<> inviteTask(QString email, QString phone, QString role, int days);
    [[nodiscard]] const core::Json *member(const QString &id) const;

    std::optional<std::vector<core::Json>> m_members;
    std::vector<core::Json> m_invites;
    QString m_error;
    QString m_search;
};

} // namespace velto::drive
