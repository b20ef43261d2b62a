/*
 * Turns the share dialog's raw map into checked options, and the service's reply into the texts
 * and messenger links for the result. The two functions keep no state. The PIN is not read from
 * the reply, so the caller has to hand it to shareResult itself.
 */
#include "features/drive/drive_share.h"

#include "core/format/friendly_error.h"
#include "core/json_text.h"

#include <nlohmann/json.hpp>

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

namespace {

// The share addresses of the two messengers.
constexpr char16_t kWhatsAppShare[] = u"https://wa.me";
constexpr char16_t kTelegramShare[] = u"https://t.me";

// Encodes a text as one query value: "&" becomes "%26" and a line break "%0A", so neither can end
// the value early. The encoded bytes are plain ASCII, so Latin-1 loses nothing.
QString component(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

ShareOptions shareOptionsOf(const QVariantMap &options, bool admin)
{
    ShareOptions out;
    if (admin && options.value(u"visibility"_s).toString() == u"public"_s)
        out.visibility = u"public"_s;
    // toInt gives 0 for a missing or non-numeric value; 0 is not in the list and ends as 24, just
    // as 48 does.
    const int hours = options.value(u"expiresHours"_s).toInt();
    out.expiresHours =
        (hours == 1 || hours == 24 || hours == 72 || hours == 168 || hours == 720) ? hours : 24;
    QString pin;
    // The range check keeps ASCII digits only, where QChar::isDigit would also take digits of
    // other scripts: "12-34 5" becomes "12345".
    for (const QChar c : options.value(u"pin"_s).toString().trimmed()) {
        if (c >= u'0' && c <= u'9' && pin.size() < 12)
            pin += c;
    }
    out.pin = pin;
    out.email = options.value(u"email"_s).toString().trimmed();
    return out;
}

QVariantMap shareResult(const core::Json &reply, const QString &name, const QString &pin)
{
    const core::Json &share = core::memberOf(reply, "share");
    // The address inside the share object wins; the one at the top of the reply is the fallback.
    QString url = core::memberText(share, "url", {});
    if (url.isEmpty())
        url = core::memberText(reply, "url", {});
    const QString text = pin.isEmpty() ? name : name + u"\nPIN: "_s + pin;
    const core::Json &sent = core::memberOf(reply, "emailSent");
    const QString emailError = core::memberText(reply, "emailError", {});
    return {{u"url"_s, url},
            {u"name"_s, name},
            {u"emailSent"_s, sent.is_boolean() && sent.get<bool>()},
            {u"emailError"_s, emailError.isEmpty()
                                  ? QString()
                                  : u"Email gagal dikirim. "_s + core::friendlyError(emailError)},
            {u"shareText"_s, text + u"\n"_s + url},
            {u"whatsapp"_s,
             QString::fromUtf16(kWhatsAppShare) + u"/?text="_s + component(text + u"\n"_s + url)},
            {u"telegram"_s, QString::fromUtf16(kTelegramShare) + u"/share/url?url="_s +
                                component(url) + u"&text="_s + component(text)}};
}

} // namespace velto::drive
