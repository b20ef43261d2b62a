/*
 * Turns requests for the "/ai/" endpoints into JSON calls on the shared API client. A question
 * goes from chat to streamChat, which feeds the streamed response to parseEvents or falls back to
 * plainChat, where one JSON answer becomes the same typed events for the sink. Calls to endpoints
 * that may not be offered pass through optional, while decide, cancelJob and saveMemory let each
 * ApiException reach the caller. The only state that changes is m_streaming, which goes from true
 * to false and never back.
 */
#include "features/ai/ai_api.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "features/ai/ai_json.h"

#include <nlohmann/json.hpp>

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

using core::ApiException;
using core::Json;

namespace {

// job relies on this too, so an id the server answers with 404 also comes back as nullopt, not as
// an error.
bool notOffered(int status)
{
    return status == 404 || status == 405 || status == 501;
}

std::string std8(const QString &text)
{
    return text.toStdString();
}

Json fileIdList(const QStringList &ids)
{
    // A default Json is null; starting from an array makes an empty id list go out as [].
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(std8(id));
    return list;
}

// A copy of body marked as sent by the app.
Json fromApp(Json body)
{
    // Setting a key on a JSON list or string throws in nlohmann::json, so anything but an object
    // is replaced by an empty one and its content is dropped.
    if (!body.is_object())
        body = Json::object();
    body["source"] = "app";
    return body;
}

QString segment(const QString &id)
{
    // Encodes the slash as well, so an id stays one path segment: "a/b" becomes "a%2Fb".
    return QString::fromUtf8(QUrl::toPercentEncoding(id));
}

} // namespace

AiApi::AiApi(core::VovOda &api) : m_api(api) {}

AiApi &AiApi::instance()
{
    // Built on the first call. The client keeps only a reference to the API client, which must
    // outlive it.
    static AiApi api(core::VovOda::instance());
    return api;
}

QCoro::Task<> AiApi::chat(AiChatRequest request, AiEventSink sink,
                          std::shared_ptr<core::CancelToken> cancel)
{
    return streamChat(std::make_shared<const AiChatRequest>(std::move(request)), std::move(sink),
                      std::move(cancel));
}

QCoro::Task<> AiApi::streamChat(std::shared_ptr<const AiChatRequest> request, AiEventSink sink,
                                std::shared_ptr<core::CancelToken> cancel)
{
    if (m_streaming) {
        Json body{{"message", std8(request->message)}};
        if (request->threadId)
            body["threadId"] = std8(*request->threadId);
        if (!request->fileIds.isEmpty())
            body["fileIds"] = fileIdList(request->fileIds);
        body["depth"] = std8(request->depth);
        body["mode"] = std8(request->mode);
        body["web"] = request->web;
        body["source"] = "app";
        core::ApiStreamOptions options;
        options.data = std::make_shared<const Json>(std::move(body));
        options.cancel = cancel;
        std::unique_ptr<core::StreamResponse> response;
        try {
            response = co_await m_api.stream(u"/ai/chat/stream"_s, options);
        } catch (const ApiException &e) {
            // Only these two statuses lead to the plain endpoint; any other failure, 501 included,
            // goes to the caller and leaves m_streaming as it was.
            if (e.status() != 404 && e.status() != 405)
                throw;
            m_streaming = false;
        }
        // The fallback runs down here because co_await is not allowed inside a catch handler; a
        // null response means the handler ran. Events are parsed outside the try, so a failure
        // halfway through an answer does not send the question a second time. The sink is moved
        // only once a response exists, which keeps it usable for plainChat.
        if (response) {
            co_await parseEvents(*response, std::move(sink));
            co_return;
        }
    }
    co_await plainChat(std::move(request), std::move(sink));
}

QCoro::Task<> AiApi::plainChat(std::shared_ptr<const AiChatRequest> request, AiEventSink deliver)
{
    Json body{{"message", std8(request->message)}};
    // A new conversation sends an explicit null here, where the streamed request leaves the key
    // out.
    body["threadId"] = request->threadId ? Json(std8(*request->threadId)) : Json(nullptr);
    if (!request->fileIds.isEmpty())
        body["fileIds"] = fileIdList(request->fileIds);
    // "auto" is not sent; "deep", for example, is.
    if (request->depth != u"auto"_s)
        body["depth"] = std8(request->depth);
    const Json answer = co_await m_api.post(u"/ai/chat"_s, body);
    for (const AiEvent &event : eventsFromJson(answer)) {
        // A sink that returns false ends the delivery, and the remaining events are dropped.
        if (!deliver(event))
            co_return;
    }
}

QCoro::Task<> AiApi::decide(QString id, QString decision, AiEventSink sink,
                            std::shared_ptr<core::CancelToken> cancel, bool json)
{
    core::ApiStreamOptions options;
    options.data = std::make_shared<const Json>(Json{{"decision", std8(decision)}});
    options.cancel = cancel;
    // The accept header selects the form of the answer; both forms go through parseEvents.
    options.headers = {{"accept", json ? "application/json" : "text/event-stream"}};
    auto response = co_await m_api.stream(u"/ai/approvals/"_s + segment(id), options);
    co_await parseEvents(*response, std::move(sink));
}

QCoro::Task<std::optional<Json>> AiApi::optional(QCoro::Task<Json> call)
{
    try {
        // The await must stay inside the try: the call's exception is rethrown at this point.
        co_return co_await std::move(call);
    } catch (const ApiException &e) {
        if (!notOffered(e.status()))
            throw;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> AiApi::pendingApprovals()
{
    QUrlQuery query;
    query.addQueryItem(u"status"_s, u"pending"_s);
    co_return co_await optional(m_api.get(u"/ai/approvals"_s, query));
}

QCoro::Task<std::optional<Json>> AiApi::connectors()
{
    auto raw = co_await optional(m_api.getJson(u"/ai/connectors"_s));
    if (!raw)
        co_return std::nullopt;
    // [a, b] becomes {"connectors": [a, b]}, so callers handle one shape.
    if (raw->is_array())
        co_return Json{{"connectors", std::move(*raw)}};
    co_return json::map(*raw);
}

QCoro::Task<std::optional<Json>> AiApi::usage()
{
    co_return co_await optional(m_api.get(u"/ai/usage/me"_s));
}

QCoro::Task<std::optional<Json>> AiApi::profile()
{
    co_return co_await optional(m_api.get(u"/ai/profile"_s));
}

QCoro::Task<std::optional<Json>> AiApi::jobs()
{
    QUrlQuery query;
    query.addQueryItem(u"mine"_s, u"1"_s);
    co_return co_await optional(m_api.get(u"/ai/jobs"_s, query));
}

QCoro::Task<std::optional<Json>> AiApi::job(QString id)
{
    co_return co_await optional(m_api.get(u"/ai/jobs/"_s + segment(id)));
}

QCoro::Task<std::optional<Json>> AiApi::createJob(Json body)
{
    co_return co_await optional(m_api.post(u"/ai/jobs"_s, fromApp(std::move(body))));
}

QCoro::Task<Json> AiApi::cancelJob(QString id)
{
    // Not wrapped in optional: a 404 here is an error the caller has to handle.
    co_return co_await m_api.post(u"/ai/jobs/"_s + segment(id) + u"/cancel"_s);
}

QCoro::Task<std::optional<Json>> AiApi::memory()
{
    co_return co_await optional(m_api.get(u"/ai/memory"_s));
}

QCoro::Task<Json> AiApi::saveMemory(Json map)
{
    co_return co_await m_api.put(u"/ai/memory"_s, std::move(map));
}

QCoro::Task<std::optional<Json>> AiApi::templates()
{
    co_return co_await optional(m_api.get(u"/ai/templates"_s));
}

QCoro::Task<std::optional<Json>> AiApi::createDocument(Json body)
{
    co_return co_await optional(m_api.post(u"/ai/documents"_s, fromApp(std::move(body))));
}

QString connectorId(const Json &connector)
{
    return json::firstStr(connector, {"id", "key", "kind", "type"}).value_or(QString());
}

bool connectorAvailable(const Json &connector)
{
    // The first key holding a boolean decides, in this order, and the status is then not read:
    // {"enabled": false, "status": "ok"} gives false.
    for (const char *key : {"available", "enabled", "connected", "active"}) {
        const Json &value = json::at(connector, key);
        if (value.is_boolean())
            return value.get<bool>();
    }
    const auto status = json::text(json::at(connector, "status"));
    // Neither a flag nor a status text counts as available.
    if (!status)
        return true;
    for (const auto word : {"ok"_L1, "connected"_L1, "active"_L1, "available"_L1, "enabled"_L1}) {
        if (*status == word)
            return true;
    }
    // A status outside the list, such as "error", makes the connector unavailable.
    return false;
}

} // namespace velto::ai
