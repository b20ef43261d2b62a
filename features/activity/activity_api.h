#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::activity {

// One page of a cursor-paged list: the records and the cursor of the next page, if any.
struct ActivityPage
{
    std::vector<core::Json> items;
    std::optional<QString> next;
};

// The client of the back-end's sport-activity service: one path under "/activity" per
// operation, answers picked down to the key the callers read. It keeps no state and retries
// nothing; failures of the API client reach the caller unchanged. Ids from the server stay one
// path segment whatever they hold.
class ActivityApi final
{
public:
    explicit ActivityApi(core::VovOda &api) : m_api(api) {}

    // The process facade (or the one setInstance() installed).
    static ActivityApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(ActivityApi *api);

    // A copy of a JSON object; an empty object for anything else.
    [[nodiscard]] static core::Json obj(const core::Json &value);
    // The objects of a list, in order (other elements dropped); none or null gives an empty
    // list, any other value throws the client's invalid-answer error.
    [[nodiscard]] static std::vector<core::Json> rows(const core::Json &value);

    QCoro::Task<core::Json> overview();
    // The user's own activities ("mine") or the colleagues' feed ("feed"), a page at a time.
    QCoro::Task<ActivityPage> list(std::optional<QString> cursor = std::nullopt,
                                   QString scope = QStringLiteral("mine"));
    QCoro::Task<core::Json> get(QString id);
    QCoro::Task<core::Json> create(core::Json draft);
    // create() of a draft already in its JSON text (ActivityDraft::toJsonText).
    QCoro::Task<core::Json> createFromText(QByteArray draft);
    QCoro::Task<core::Json> update(QString id, core::Json changes);
    QCoro::Task<core::Json> remove(QString id);
    QCoro::Task<core::Json> recompute(QString id);
    QCoro::Task<core::Json> share(QString id);
    QCoro::Task<core::Json> unshare(QString id);
    // The full request path of an activity's GPX file; sends nothing.
    [[nodiscard]] static QString gpxPath(const QString &id);
    QCoro::Task<QByteArray> gpx(QString id);
    // Gives kudos (true) or takes them back (false).
    QCoro::Task<core::Json> kudos(QString id, bool give);
    QCoro::Task<std::vector<core::Json>> kudosList(QString id);
    QCoro::Task<std::vector<core::Json>> comments(QString id);
    QCoro::Task<core::Json> comment(QString id, QString text);
    QCoro::Task<core::Json> deleteComment(QString id, QString commentId);
    QCoro::Task<std::vector<core::Json>> routes();
    // A route from an activity (name and activity id) or from imported points (name, a list
    // of [longitude, latitude] pairs and a sport key).
    QCoro::Task<core::Json> saveRoute(QString name, std::optional<QString> activityId = {},
                                      std::optional<core::Json> geometry = {},
                                      std::optional<QString> sport = {});
    QCoro::Task<core::Json> deleteRoute(QString id);
    QCoro::Task<core::Json> challenges();
    QCoro::Task<core::Json> challenge(QString id);
    QCoro::Task<core::Json> createChallenge(core::Json form);
    // Joins (true) or leaves (false) a challenge.
    QCoro::Task<core::Json> join(QString id, bool joining);
    QCoro::Task<core::Json> leaderboard(std::optional<QString> board, QString period,
                                        QString sport);
    QCoro::Task<core::Json> settings();
    QCoro::Task<core::Json> saveSettings(core::Json changes);
    QCoro::Task<core::Json> addZone(QString label, double lat, double lng, int radiusM);
    QCoro::Task<core::Json> deleteZone(QString id);
    QCoro::Task<core::Json> privacy();
    QCoro::Task<core::Json> acceptPrivacy(QString version);
    QCoro::Task<core::Json> withdrawPrivacy();

private:
    core::VovOda &m_api;
};

} // namespace velto::activity
