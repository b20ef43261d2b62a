/*
 * Builds and sends the requests that sign or refuse a document, and interprets the profile and the
 * errors around them. The base path chooses the document family. sendSign and sendReject share one
 * contract: no value on success, a text for a wrong PIN or password, and an exception for any
 * other failure. A caller that catches such an exception can pass it to signErrorText for the
 * message or to errorCode for a decision.
 */
#include "features/center/letters/letter_signing.h"

#include "core/api_path.h"
#include "core/clock.h"
#include "core/platform/app_files.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"

#include <QHash>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

namespace {

const QString kWrongSecret = u"PIN atau kata sandi salah"_s;

std::optional<QString> codeOf(const CenterError &error)
{
    return error.code();
}

} // namespace

QString signatureProfilePath(const QString &base)
{
    if (base == u"/letters"_s)
        return u"/letters/me/signature-profile"_s;
    return base + u"/signature-profile"_s;
}

QCoro::Task<core::Json> loadSignatureProfile(CenterApi &api, QString base)
{
    co_return co_await api.obj(signatureProfilePath(base));
}

bool profileLocked(const core::Json &profile, const QDateTime &now)
{
    // Json::value throws on anything but an object, so a null or array profile is sorted out first
    // and counts as not locked.
    const QString text = profile.is_object()
                             ? fmt::s(profile.value("locked_until", core::Json())).trimmed()
                             : QString();
    if (text.isEmpty())
        return false;
    // A text that neither format can read leaves the date invalid and the profile unlocked. The
    // comparison is strict: a lock until 10:00:00 is over at exactly 10:00:00.
    QDateTime until = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!until.isValid())
        until = QDateTime::fromString(text, Qt::ISODate);
    return until.isValid() && until > now;
}

QString errorCode(const std::exception_ptr &error)
{
    // Rethrowing is the way to reach the type behind an exception_ptr. The pointer must not be
    // null, because std::rethrow_exception requires a held exception.
    try {
        std::rethrow_exception(error);
    } catch (const CenterError &e) {
        return codeOf(e).value_or(QString());
    } catch (...) {
        return {};
    }
}

QString signErrorText(const std::exception_ptr &error)
{
    static const QHash<QString, QString> texts = {
        {u"DOCUMENT_CHANGED"_s,
         u"Dokumen telah berubah sejak Anda membukanya. Muat ulang dan periksa dokumen terbaru sebelum menandatangani."_s},
        {u"DOCUMENT_INTEGRITY_FAILED"_s,
         u"Integritas dokumen di server gagal diverifikasi. Penandatanganan dibatalkan — hubungi admin."_s},
        {u"NOT_YOUR_TURN"_s,
         u"Belum giliran Anda. Surat ini ditandatangani berurutan; tunggu penanda tangan sebelumnya."_s},
        {u"ALREADY_SIGNED"_s, u"Anda sudah menandatangani surat ini."_s},
        {u"LETTER_NOT_SIGNABLE"_s, u"Surat tidak lagi dalam tahap tanda tangan."_s},
        {u"PLACEMENT_MISSING"_s, u"Posisi tanda tangan belum diatur pembuat surat."_s},
    };
    try {
        std::rethrow_exception(error);
    } catch (const CenterError &e) {
        const QString code = codeOf(e).value_or(QString());
        // A lock keeps the message that came with the error. Codes outside the table, and errors
        // that are not a CenterError, fall through to errorText below.
        if (code == u"REAUTH_LOCKED"_s)
            return e.message();
        if (const auto it = texts.constFind(code); it != texts.constEnd())
            return *it;
    } catch (...) {
    }
    return errorText(error);
}

std::vector<std::pair<QString, QString>> signFields(const SignChoice &choice)
{
    // An unset PIN or password adds no field at all, whereas one that is set but empty is still
    // sent.
    std::vector<std::pair<QString, QString>> out{{u"document_sha256"_s, choice.sha256}};
    if (choice.pin)
        out.emplace_back(u"pin"_s, *choice.pin);
    if (choice.password)
        out.emplace_back(u"password"_s, *choice.password);
    out.emplace_back(u"use_saved_signature"_s, choice.useSaved ? u"true"_s : u"false"_s);
    // Saving as default applies only to a newly drawn or supplied signature: with useSaved and
    // saveAsDefault both true, the fields read "true" and "false".
    out.emplace_back(u"save_as_default"_s,
                     !choice.useSaved && choice.saveAsDefault ? u"true"_s : u"false"_s);
    for (const auto &field : choice.stampFields)
        out.push_back(field);
    return out;
}

core::Json rejectBody(const QString &reason, const std::optional<QString> &pin,
                      const std::optional<QString> &password)
{
    core::Json body = core::Json::object();
    body["reason"] = reason.toStdString();
    if (pin)
        body["pin"] = pin->toStdString();
    if (password)
        body["password"] = password->toStdString();
    return body;
}

QCoro::Task<QString> writeTempPng(QByteArray bytes)
{
    // The clock's milliseconds are scaled up, so 1700 ms gives "ttd-1700000.png".
    const qint64 micros = core::Clock::instance().now().toMSecsSinceEpoch() * 1000;
    const QString path = co_await core::AppFiles::tempPath(u"ttd-%1.png"_s.arg(micros));
    co_await core::AppFiles::write(path, bytes);
    co_return path;
}

// The texts and the choice are taken by value because the coroutine may outlive the caller's
// arguments; api is a reference and must live until the request ends.
QCoro::Task<std::optional<QString>> sendSign(CenterApi &api, QString base, QString id,
                                             SignChoice choice, std::optional<QString> pngPath)
{
    std::vector<std::pair<QString, QString>> files;
    // Without a path the upload carries the text fields alone.
    if (pngPath)
        files.emplace_back(u"signature"_s, *pngPath);
    try {
        (void)co_await api.upload(base + u'/' + core::pathSegment(id) + u"/sign"_s, files,
                                  signFields(choice));
    } catch (const CenterError &e) {
        if (e.code() == u"REAUTH_FAILED"_s)
            co_return kWrongSecret;
        throw;
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> sendReject(CenterApi &api, QString base, QString id,
                                               QString reason, std::optional<QString> pin,
                                               std::optional<QString> password)
{
    try {
        (void)co_await api.post(base + u'/' + core::pathSegment(id) + u"/reject"_s,
                                rejectBody(reason, pin, password));
    } catch (const CenterError &e) {
        // Only this code becomes a return value, which lets the caller ask for the secret again
        // without handling an exception; an error with no code is rethrown.
        if (e.code() == u"REAUTH_FAILED"_s)
            co_return kWrongSecret;
        throw;
    }
    co_return std::nullopt;
}

} // namespace velto::center::letters
