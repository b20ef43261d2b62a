#pragma once

#include "core/json.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <vector>

namespace velto::activity {

// One activity as the server keeps it, with what its page shows and does: figures, splits,
// charts, kudos, comments, and on the user's own activity editing, visibility, the favourite
// route, recomputing and deleting.
class ActivityDetailState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString activityId READ activityId WRITE setActivityId NOTIFY activityIdChanged)
    // Opens the share studio after the first load, on the user's own activity.
    Q_PROPERTY(bool openShare MEMBER m_openShare NOTIFY activityIdChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool mine READ isMine NOTIFY changed)
    Q_PROPERTY(QString sportLabel READ sportLabel NOTIFY changed)
    Q_PROPERTY(QString sportKey READ sportKey NOTIFY changed)
    Q_PROPERTY(QString owner READ owner NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(QString when READ when NOTIFY changed)
    Q_PROPERTY(QString visibility READ visibility NOTIFY changed)
    Q_PROPERTY(QString visibilityGlyph READ visibilityGlyph NOTIFY changed)
    Q_PROPERTY(QString visibilityLabel READ visibilityText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString rawTitle READ rawTitle NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    // [{label, value}].
    Q_PROPERTY(QVariantList figures READ figures NOTIFY changed)
    Q_PROPERTY(QString sourceLine READ sourceLine NOTIFY changed)
    // [{label, rate, elevation, heart}].
    Q_PROPERTY(QVariantList splits READ splits NOTIFY changed)
    Q_PROPERTY(QVariantList elevation READ elevation NOTIFY changed)
    Q_PROPERTY(QVariantList heart READ heart NOTIFY changed)
    // The route's segments for the route art; [] when there is none.
    Q_PROPERTY(QVariant route READ route NOTIFY changed)
    Q_PROPERTY(bool hasRoute READ hasRoute NOTIFY changed)
    // The longest segment as [longitude, latitude] pairs, for the route map; [] without a route.
    Q_PROPERTY(QVariantList mapRoute READ mapRoute NOTIFY changed)
    Q_PROPERTY(bool canRecompute READ canRecompute NOTIFY changed)
    Q_PROPERTY(bool kudoed READ isKudoed NOTIFY changed)
    Q_PROPERTY(QString kudosText READ kudosText NOTIFY changed)
    // [{id, name, initials, picture, body, canDelete}].
    Q_PROPERTY(QVariantList comments READ comments NOTIFY changed)
    Q_PROPERTY(bool sending READ isSending NOTIFY changed)

public:
    explicit ActivityDetailState(QObject *parent = nullptr);

    [[nodiscard]] QString activityId() const { return m_id; }
    void setActivityId(const QString &id);
    [[nodiscard]] bool isLoaded() const { return m_activity.has_value(); }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool isMine() const;
    [[nodiscard]] QString sportLabel() const;
    [[nodiscard]] QString sportKey() const;
    [[nodiscard]] QString owner() const;
    [[nodiscard]] QString initials() const;
    [[nodiscard]] QString picture() const;
    [[nodiscard]] QString when() const;
    [[nodiscard]] QString visibility() const;
    [[nodiscard]] QString visibilityGlyph() const;
    [[nodiscard]] QString visibilityText() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString rawTitle() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QVariantList figures() const;
    [[nodiscard]] QString sourceLine() const;
    [[nodiscard]] QVariantList splits() const;
    [[nodiscard]] QVariantList elevation() const;
    [[nodiscard]] QVariantList heart() const;
    [[nodiscard]] QVariant route() const;
    [[nodiscard]] bool hasRoute() const;
    [[nodiscard]] QVariantList mapRoute() const;
    [[nodiscard]] bool canRecompute() const;
    [[nodiscard]] bool isKudoed() const;
    [[nodiscard]] QString kudosText() const;
    [[nodiscard]] QVariantList comments() const;
    [[nodiscard]] bool isSending() const { return m_sending; }

    // The record as loaded (empty before the first load).
    [[nodiscard]] core::Json activity() const { return m_activity.value_or(core::Json::object()); }

    Q_INVOKABLE void load(bool first = false);
    Q_INVOKABLE void kudos();
    // kudosListed(title, rows) follows.
    Q_INVOKABLE void listKudos();
    // sent() follows a success, so that the field is cleared.
    Q_INVOKABLE void send(const QString &text);
    Q_INVOKABLE void deleteComment(const QString &commentId);
    Q_INVOKABLE void edit(const QString &title, const QString &description, const QString &sport);
    Q_INVOKABLE void setVisibility(const QString &value);
    Q_INVOKABLE void saveRoute(const QString &name);
    Q_INVOKABLE void recompute();
    // deleted() follows the server's confirmation.
    Q_INVOKABLE void remove();
    // The sports of the edit sheet: {key, label}.
    Q_INVOKABLE static QVariantList sportChoices();

Q_SIGNALS:
    void activityIdChanged();
    void changed();
    void shareWanted();
    void kudosListed(const QString &title, const QVariantList &rows);
    void sent();
    void deleted();

private:
    [[nodiscard]] QString text(const char *key) const;
    [[nodiscard]] bool flag(const char *key) const;
    [[nodiscard]] bool has(const char *key) const;
    [[nodiscard]] double number(const char *key) const;
    // Runs an action whose answer is the new record (or nothing to take).
    void act(const char *what, std::function<QCoro::Task<std::optional<core::Json>>()> action,
             QString success);

    QString m_id;
    bool m_openShare = false;
    std::optional<core::Json> m_activity;
    std::vector<core::Json> m_comments;
    QString m_error;
    bool m_sending = false;
};

} // namespace velto::activity
