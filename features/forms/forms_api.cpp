/*
 * Builds the request paths and bodies for the forms operations, awaits the API client and reads
 * the replies into the model types. Calls on a form by its id go through formPath, and the
 * respondent's calls, which know only a slug, go through fillPath; ids and slugs in these paths
 * pass through segment. Replies that carry a form or a list of forms are read by formOf and
 * listOf, so a change to either envelope is made in one place. The coroutines take their strings
 * by value, because a reference could dangle once the caller has moved on during a wait.
 */
#include "features/forms/forms_api.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/json_text.h"
#include "features/engagement/engage_json.h"

#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::forms {

namespace {

// Not owned: setInstance stores the bare pointer, so a replacement has to be taken out with
// setInstance(nullptr) before it is destroyed.
FormsApi *g_override = nullptr;

// The id is encoded here, but tail is joined as it stands because it may hold a slash or a query
// of its own. A caller that puts another id in the tail encodes it first. Id "a/b" with tail
// "publish" gives "/forms/a%2Fb/publish".
QString formPath(const QString &id, const QString &tail = {})
{
    QString path = u"/forms/"_s + FormsApi::segment(id);
    if (!tail.isEmpty())
        path += u'/' + tail;
    return path;
}

// Slug "x" gives "/forms/fill/x", the path fill reads with GET and submit posts the answers to.
QString fillPath(const QString &slug, const QString &tail = {})
{
    QString path = u"/forms/fill/"_s + FormsApi::segment(slug);
    if (!tail.isEmpty())
        path += u'/' + tail;
    return path;
}

QList<FormListItem> listOf(const Json &reply)
{
    QList<FormListItem> out;
    engage::eachMap(engage::at(reply, "forms"),
                    [&](const Json &map) { out.append(FormListItem::fromJson(map)); });
    return out;
}

// Takes the document out of its "form" envelope. A caller that depends on a stored form checks the
// id for being empty, as FormsHomeState::make does.
FormDoc formOf(const Json &reply)
{
    return FormDoc::fromJson(engage::jmap(engage::at(reply, "form")));
}

} // namespace

FormsApi::FormsApi(core::VovOda &api) : m_api(api) {}

// The override is checked before the static is built, so with one set from the start the real API
// client is not asked for. The static is built once, on the first call without an override.
FormsApi &FormsApi::instance()
{
    if (g_override)
        return *g_override;
    static FormsApi process(core::VovOda::instance());
    return process;
}

void FormsApi::setInstance(FormsApi *api)
{
    g_override = api;
}

// Encodes the UTF-8 bytes, so one letter may become several escapes: "é" gives "%C3%A9". The
// listed marks !*'() stay as they are, along with the letters, digits and -._~ that Qt leaves
// alone. A slash does not, which keeps a value from adding a path level. The result is pure ASCII,
// so reading it as Latin-1 loses nothing.
QString FormsApi::segment(const QString &value)
{
    return QString::fromLatin1(value.toUtf8().toPercentEncoding("!*'()"));
}

QCoro::Task<FormsMeta> FormsApi::meta()
{
    const Json reply = co_await m_api.get(u"/forms/meta"_s);
    co_return FormsMeta::fromJson(reply);
}

QCoro::Task<QList<FormListItem>> FormsApi::mine()
{
    const Json reply = co_await m_api.get(u"/forms"_s);
    co_return listOf(reply);
}

QCoro::Task<QList<FormListItem>> FormsApi::inbox()
{
    const Json reply = co_await m_api.get(u"/forms/inbox"_s);
    co_return listOf(reply);
}

QCoro::Task<FormDoc> FormsApi::create(QString templateId)
{
    Json body = Json::object();
    body["template"] = core::utf8(templateId);
    const Json reply = co_await m_api.post(u"/forms"_s, std::move(body));
    co_return formOf(reply);
}

QCoro::Task<FormDoc> FormsApi::get(QString id)
{
    QString path = formPath(id);
    const Json reply = co_await m_api.get(std::move(path));
    co_return formOf(reply);
}

// Sends the caller's body unchanged; the returned document is read from the reply, not from that
// body.
QCoro::Task<FormDoc> FormsApi::update(QString id, Json body)
{
    QString path = formPath(id);
    const Json reply = co_await m_api.put(std::move(path), std::move(body));
    co_return formOf(reply);
}

// The path alone names the action, so the body is an empty object; close and duplicate work the
// same way.
QCoro::Task<FormDoc> FormsApi::publish(QString id)
{
    QString path = formPath(id, u"publish"_s);
    const Json reply = co_await m_api.post(std::move(path), Json::object());
    co_return formOf(reply);
}

QCoro::Task<FormDoc> FormsApi::close(QString id)
{
    QString path = formPath(id, u"close"_s);
    const Json reply = co_await m_api.post(std::move(path), Json::object());
    co_return formOf(reply);
}

QCoro::Task<FormDoc> FormsApi::duplicate(QString id)
{
    QString path = formPath(id, u"duplicate"_s);
    const Json reply = co_await m_api.post(std::move(path), Json::object());
    co_return formOf(reply);
}

// There is no result to read: finishing without an exception is the sign of success.
QCoro::Task<> FormsApi::remove(QString id)
{
    QString path = formPath(id);
    co_await m_api.del(std::move(path));
}

// Here target is the path on the server and path is the file to send. A reply without an id is not
// an exception, so the caller has to test the result for being empty and can then show
// noAssetText.
QCoro::Task<QString> FormsApi::uploadAsset(QString id, QString path, QString filename)
{
    core::VovOda::UploadOptions options;
    options.filename = filename;
    QString target = formPath(id, u"assets"_s);
    const Json reply =
        co_await m_api.upload(std::move(target), std::move(path), std::move(options));
    co_return engage::jstr(engage::at(engage::jmap(engage::at(reply, "asset")), "id"));
}

QString FormsApi::noAssetText()
{
    return u"Gambar tidak tersimpan: server tidak mengirim kembali tanda pengenal gambarnya. "
           u"Coba lagi nanti."_s;
}

QCoro::Task<FormDoc> FormsApi::addCollaborator(QString id, QString sub)
{
    Json body = Json::object();
    body["sub"] = core::utf8(sub);
    QString path = formPath(id, u"collaborators"_s);
    const Json reply = co_await m_api.post(std::move(path), std::move(body));
    co_return formOf(reply);
}

// The sub is part of the path here, unlike in addCollaborator, so it is encoded by itself and the
// slash before it stays a separator.
QCoro::Task<> FormsApi::removeCollaborator(QString id, QString sub)
{
    QString path = formPath(id, u"collaborators/"_s + segment(sub));
    co_await m_api.del(std::move(path));
}

QCoro::Task<FSummary> FormsApi::summary(QString id)
{
    QString path = formPath(id, u"summary"_s);
    const Json reply = co_await m_api.get(std::move(path));
    co_return FSummary::fromJson(engage::jmap(engage::at(reply, "summary")));
}

// Asks for at most 50 responses, starting at offset, which counts responses and not pages: after a
// full first page the next offset is 50. total comes from the reply and can be larger than the
// number of items, which is how a caller knows there is more to fetch.
QCoro::Task<ResponsePage> FormsApi::responses(QString id, qint64 offset)
{
    QUrlQuery query;
    query.addQueryItem(u"limit"_s, u"50"_s);
    query.addQueryItem(u"offset"_s, QString::number(offset));
    QString path = formPath(id, u"responses"_s);
    const Json reply = co_await m_api.get(std::move(path), std::move(query));
    ResponsePage page;
    engage::eachMap(engage::at(reply, "responses"),
                    [&](const Json &map) { page.items.append(FResponse::fromJson(map)); });
    page.total = engage::jint(engage::at(reply, "total"));
    co_return page;
}

QCoro::Task<> FormsApi::deleteResponse(QString id, QString responseId)
{
    QString path = formPath(id, u"responses/"_s + segment(responseId));
    co_await m_api.del(std::move(path));
}

QCoro::Task<FillForm> FormsApi::fill(QString slug)
{
    QString path = fillPath(slug);
    const Json reply = co_await m_api.get(std::move(path));
    co_return FillForm::fromJson(reply);
}

// The path names only the form, so the question the file belongs to travels as a form field beside
// it. The returned FFile describes the stored file.
QCoro::Task<FFile> FormsApi::uploadAnswerFile(QString slug, QString questionId, QString path,
                                              QString filename,
                                              std::function<void(double)> onProgress)
{
    core::VovOda::UploadOptions options;
    options.fields = {{u"questionId"_s, questionId}};
    options.filename = filename;
    options.onProgress = std::move(onProgress);
    QString target = fillPath(slug, u"upload"_s);
    const Json reply =
        co_await m_api.upload(std::move(target), std::move(path), std::move(options));
    co_return FFile::fromJson(engage::jmap(engage::at(reply, "file")));
}

// Hands back the raw reply for the caller to read. It is not const, so that co_return can move the
// JSON tree out instead of copying it.
QCoro::Task<Json> FormsApi::submit(QString slug, Json answers, bool consent)
{
    Json body = Json::object();
    body["answers"] = std::move(answers);
    body["consent"] = consent;
    QString path = fillPath(slug);
    Json reply = co_await m_api.post(std::move(path), std::move(body));
    co_return reply;
}

// A path for the API client, not a full address; assetUrl is the one that adds an origin.
QString FormsApi::filePath(const QString &id, const QString &fileId)
{
    return formPath(id, u"files/"_s + segment(fileId));
}

// The query is part of the tail: id "7" and format "csv" give "/forms/7/export?format=csv".
QString FormsApi::exportPath(const QString &id, const QString &format)
{
    return formPath(id, u"export?format="_s + format);
}

QString FormsApi::webOrigin()
{
    return engage::apiOrigin();
}

QString FormsApi::assetUrl(const QString &assetId)
{
    return webOrigin() + u"/f/assets/"_s + assetId;
}

} // namespace velto::forms
