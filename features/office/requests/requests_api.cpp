// The request operations of the office facade.
#include "features/office/office_api.h"

#include "core/api_path.h"
#include "features/center/core/center_api.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::office {
namespace {

// "/office/requests/<id>[/<action>]" with the id as one encoded segment.
QString requestPath(const QString &id, const QString &action = {})
{
    // With id "7" and action "approve" this gives "/office/requests/7/approve"; an empty action
    // adds no segment, leaving the path of the request itself.
    QStringList segments{u"office"_s, u"requests"_s, id};
    if (!action.isEmpty())
        segments.append(action);
    return core::apiPath(segments);
}

} // namespace

// Once a session is held this returns without a request, so callers may await it freely.
QCoro::Task<> OfficeApi::ensureSession()
{
    if (!m_center.session())
        co_await m_center.loadSession();
}

bool OfficeApi::can(const QString &permission) const
{
    return m_center.can(permission);
}

QCoro::Task<Json> OfficeApi::requestMeta()
{
    co_return co_await m_center.obj(u"/office/requests/meta"_s);
}

// The texts are taken by value, as in the other coroutines here: a reference could dangle once the
// coroutine is suspended and the caller's temporaries are gone. Both filters join the query even
// when empty.
QCoro::Task<center::CenterPage> OfficeApi::requests(QString scope, QString status, QString kind,
                                                    int page)
{
    center::CenterQuery query;
    query.emplace_back(u"scope"_s, Json(scope.toStdString()));
    query.emplace_back(u"status"_s, Json(status.toStdString()));
    query.emplace_back(u"kind"_s, Json(kind.toStdString()));
    query.emplace_back(u"page"_s, Json(page));
    // The page size is fixed, so page 2 asks for rows 31 to 60.
    query.emplace_back(u"per_page"_s, Json(30));
    co_return co_await m_center.page(u"/office/requests"_s, std::move(query));
}

QCoro::Task<Json> OfficeApi::request(QString id)
{
    co_return co_await m_center.obj(requestPath(id));
}

QCoro::Task<Json> OfficeApi::createRequest(Json body)
{
    co_return center::CenterApi::map(
        co_await m_center.post(u"/office/requests"_s, std::move(body)));
}

// The comment is optional, and an empty one is left out, so the body is then an empty object.
QCoro::Task<Json> OfficeApi::approve(QString id, QString comment)
{
    Json body = Json::object();
    if (!comment.isEmpty())
        body["comment"] = comment.toStdString();
    co_return center::CenterApi::map(
        co_await m_center.post(requestPath(id, u"approve"_s), std::move(body)));
}

// Unlike approve(), this sends the "comment" key even when the text is empty.
QCoro::Task<Json> OfficeApi::reject(QString id, QString comment)
{
    // The double braces matter: a list of pairs that start with a string becomes a JSON object,
    // here with one key.
    Json body = {{"comment", comment.toStdString()}};
    co_return center::CenterApi::map(
        co_await m_center.post(requestPath(id, u"reject"_s), std::move(body)));
}

QCoro::Task<Json> OfficeApi::comment(QString id, QString text)
{
    Json body = {{"comment", text.toStdString()}};
    co_return center::CenterApi::map(
        co_await m_center.post(requestPath(id, u"comment"_s), std::move(body)));
}

// Posts an empty JSON object, since the path alone says what to do.
QCoro::Task<Json> OfficeApi::cancel(QString id)
{
    co_return center::CenterApi::map(
        co_await m_center.post(requestPath(id, u"cancel"_s), Json::object()));
}

QCoro::Task<Json> OfficeApi::resync(QString id)
{
    co_return center::CenterApi::map(
        co_await m_center.post(requestPath(id, u"resync-attendance"_s), Json::object()));
}

// Each path goes under the same field name, "files", in the order given, so one upload carries
// them all.
QCoro::Task<Json> OfficeApi::uploadAttachments(QString id, QStringList paths)
{
    std::vector<std::pair<QString, QString>> files;
    for (const QString &path : paths)
        files.emplace_back(u"files"_s, path);
    co_return center::CenterApi::map(
        co_await m_center.upload(requestPath(id, u"attachments"_s), std::move(files)));
}

// The "/api/v1" prefix is added here, while the paths handed to m_center go without it. Ids "7"
// and "3" give "/api/v1/office/requests/7/attachments/3".
QString OfficeApi::attachmentApiPath(const QString &id, const QString &attachmentId)
{
    return u"/api/v1"_s +
           core::apiPath({u"office"_s, u"requests"_s, id, u"attachments"_s, attachmentId});
}

} // namespace velto::office
