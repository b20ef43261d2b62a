/*
 * Wraps the ID card endpoints as coroutines: each call builds a path, awaits the shared HTTP
 * client and parses the answer into a model type, except for the sealed PDF, which comes back as
 * raw bytes. Calls about a person's card start from basePath(), so they serve the user's own card
 * and another person's alike. No errors are caught here; a failed request throws into the awaiting
 * caller.
 */
#include "features/idcard/idcard_api.h"

#include "core/api/multipart_form.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/json_text.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::idcard {
namespace {
IdCardApi *g_idCardApi = nullptr;
} // namespace

// An instance set through setInstance() takes precedence. The default one is built on the first
// call that finds none, and then lives until the program ends.
IdCardApi &IdCardApi::instance()
{
    if (g_idCardApi)
        return *g_idCardApi;
    static IdCardApi api(core::VovOda::instance());
    return api;
}

// The pointer is not owned and must stay valid while set; nullptr brings back the default
// instance.
void IdCardApi::setInstance(IdCardApi *api)
{
    g_idCardApi = api;
}

// Only a missing value selects the user's own card. An optional that holds an empty string still
// takes the "people" branch.
QString IdCardApi::basePath(const std::optional<QString> &sub)
{
    if (!sub)
        return u"/idcard/me"_s;
    return core::apiPath({u"idcard"_s, u"people"_s, *sub});
}

// The argument is taken by value, here and in the other coroutines, so that it lives in the
// coroutine frame while the request is pending.
QCoro::Task<IdCardBundle> IdCardApi::load(std::optional<QString> sub)
{
    const QString path = basePath(sub);
    const core::Json answer = co_await m_api.get(path);
    co_return IdCardBundle::fromJson(answer);
}

QCoro::Task<std::vector<IdPrinted>> IdCardApi::printed(std::optional<QString> sub)
{
    const QString path = basePath(sub) + u"/printed"_s;
    const core::Json answer = co_await m_api.get(path);
    co_return IdPrinted::listOf(answer);
}

QCoro::Task<IdCardBundle> IdCardApi::printToken(std::optional<QString> sub, bool fresh)
{
    const QString path = basePath(sub) + u"/print"_s;
    core::Json body = core::Json::object();
    body["fresh"] = fresh;
    const core::Json answer = co_await m_api.post(path, body);
    co_return IdCardBundle::fromJson(answer);
}

// "signatureId" is left out entirely when absent, not sent as null. "confirmed" is a constant and
// is not read from the request.
core::Json IdCardApi::sealedMeta(const IdSealedRequest &request)
{
    core::Json meta = core::Json::object();
    meta["jti"] = core::utf8(request.jti);
    meta["stampId"] = core::utf8(request.stampId);
    if (request.signatureId)
        meta["signatureId"] = core::utf8(*request.signatureId);
    meta["confirmed"] = true;
    meta["overlays"] = request.overlays;
    return meta;
}

// Sends the PDF and its metadata in one multipart form, with the metadata as JSON text in the
// field "meta".
QCoro::Task<QByteArray> IdCardApi::sealedPdf(IdSealedRequest request)
{
    const QString path = basePath(request.sub) + u"/sealed-pdf"_s;
    core::MultipartForm form;
    form.setBytes(u"file"_s, request.pdf, u"id-card.pdf"_s, u"application/pdf"_s);
    form.setField(u"meta"_s, QString::fromStdString(sealedMeta(request).dump()));
    QByteArray sealed = co_await m_api.postFormBytes(path, form);
    co_return sealed;
}

QCoro::Task<IdSealOptions> IdCardApi::seals()
{
    const QString path = u"/idcard/seals"_s;
    const core::Json answer = co_await m_api.get(path);
    co_return IdSealOptions::fromJson(answer);
}

QCoro::Task<IdScanResult> IdCardApi::scan(QString value)
{
    core::Json body = core::Json::object();
    body["value"] = core::utf8(value);
    const QString path = u"/idcard/scan"_s;
    const core::Json answer = co_await m_api.post(path, body);
    co_return IdScanResult::fromJson(answer);
}

// The answer is parsed as a list of printed cards, as in printed(), so the caller gets the list
// from the same request.
QCoro::Task<std::vector<IdPrinted>> IdCardApi::revokePrinted(std::optional<QString> sub,
                                                             QString jti)
{
    // The identifier goes through pathSegment() because it fills one piece of the path: "abc" on
    // the user's own card gives /idcard/me/printed/abc/revoke.
    const QString path = basePath(sub) + u"/printed/"_s + core::pathSegment(jti) + u"/revoke"_s;
    const core::Json empty = core::Json::object();
    const core::Json answer = co_await m_api.post(path, empty);
    co_return IdPrinted::listOf(answer);
}

} // namespace velto::idcard
