/*
 * Turns chat timestamps, records and ids into the short Indonesian texts, colours and marks that
 * the chat views show. The day labels compare calendar days, with the current time taken from
 * core::Clock, and weekday and month names come from one Indonesian locale. No function keeps
 * anything between calls. isOnline and conversationTick read a Conversation through its getters,
 * while replyPreview works on the raw JSON of the quoted message.
 */
#include "features/chat/chat_labels.h"

#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "features/chat/chat_models.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <array>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// The local day, because callers compare it with the dates of local times.
QDate today()
{
    return core::Clock::instance().now().toLocalTime().date();
}

} // namespace

QString chatTime(const QDateTime &time)
{
    return chatTime(time, core::Clock::instance().now().toLocalTime());
}

// Both arguments must be local already: only their dates are compared, and nothing is converted
// here.
QString chatTime(const QDateTime &time, const QDateTime &now)
{
    const QDate day = time.date();
    if (day == now.date())
        return time.toString(u"HH:mm"_s);
    if (day == now.date().addDays(-1))
        return u"Kemarin"_s;
    // Counts whole 24-hour spans, not calendar days: 6 days and 5 hours gives 6 and a weekday
    // name, while exactly 7 days gives 7 and the numeric date.
    const qint64 days = time.secsTo(now) / 86400;
    const QLocale &locale = core::Dates::indonesian();
    if (days < 7)
        return locale.toString(time, u"ddd"_s);
    return locale.toString(time, u"d/M/yy"_s);
}

QString dayLabel(const QDateTime &time)
{
    const QDate day = time.date();
    if (day == today())
        return u"Hari ini"_s;
    if (day == today().addDays(-1))
        return u"Kemarin"_s;
    return core::Dates::indonesian().toString(time, u"dddd, d MMMM yyyy"_s);
}

QString lastSeenLabel(const std::optional<QString> &isoTime)
{
    if (!isoTime)
        return {};
    const auto parsed = core::Dates::parseIso(*isoTime);
    if (!parsed)
        return {};
    // Converted before any date is compared; a UTC time near midnight could otherwise fall on the
    // wrong local day.
    const QDateTime local = parsed->toLocalTime();
    const QString clock = local.toString(u"HH:mm"_s);
    if (local.date() == today())
        return u"terakhir dilihat hari ini "_s + clock;
    if (local.date() == today().addDays(-1))
        return u"terakhir dilihat kemarin "_s + clock;
    return u"terakhir dilihat "_s + core::Dates::indonesian().toString(local, u"d MMM"_s) + u' ' +
           clock;
}

QColor senderColor(const QString &userId)
{
    static constexpr std::array<QRgb, 7> kPalette = {0xFF1F7A8C, 0xFFB5542A, 0xFF5B6A2F, 0xFF7A3E9D,
                                                     0xFF2E6B4F, 0xFFA0522D, 0xFF2F4F8F};
    // A rolling hash over the UTF-16 units, cut to 31 bits, so an id keeps its colour between
    // runs. For "ab", 97 * 31 + 98 = 3105, and 3105 % 7 = 4 picks the fifth colour; an empty id
    // takes the first.
    quint32 h = 0;
    for (const QChar c : userId)
        h = (h * 31u + c.unicode()) & 0x7FFFFFFFu;
    return QColor::fromRgba(kPalette[h % kPalette.size()]);
}

QString replyPreview(const Json &message)
{
    // Tested first, so a withdrawn message reveals neither its text nor its kind.
    if (const auto deleted = message.find("deletedAt");
        deleted != message.end() && !deleted->is_null()) {
        return u"Pesan ditarik"_s;
    }
    QString type = core::memberText(message, "type", {});
    if (type.isEmpty() && !message.contains("type"))
        type = u"text"_s;
    const QString body = core::memberText(message, "body", {});
    const QString mime = core::memberText(message, "attachmentMime", {});
    const auto orBody = [&](const QString &prefix, const QString &fallback) {
        return prefix + (body.isEmpty() ? fallback : body);
    };
    if (type == u"image"_s || mime.startsWith(u"image/"_s))
        return u"📷 Foto"_s;
    if (type == u"audio"_s || mime.startsWith(u"audio/"_s))
        return u"🎤 Pesan suara"_s;
    if (type == u"sticker"_s)
        return u"🖼️ Stiker"_s;
    if (type == u"poll"_s)
        return orBody(u"📊 "_s, u"Jajak pendapat"_s);
    // Stands before the document test, so a document with a video/mp4 attachment reads as a video.
    if (mime.startsWith(u"video/"_s))
        return u"🎬 Video"_s;
    if (type == u"document"_s)
        return u"📄 "_s + body;
    if (type == u"asset"_s)
        return u"🏷️ "_s + body;
    if (type == u"employee"_s)
        return u"👤 "_s + body;
    if (type == u"call"_s)
        return orBody(u"📞 "_s, u"Panggilan"_s);
    const QString attachment = core::memberText(message, "attachmentName", {});
    return attachment.isEmpty() ? body : u"📎 "_s + attachment;
}

QString initials(const QString &name)
{
    // Splits on runs of whitespace: "tim  gudang pusat" gives "TG", and a blank name gives an
    // empty string.
    const QStringList words =
        name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, words.size()); ++i)
        out += words[i].left(1).toUpper();
    return out;
}

bool isOnline(const Conversation &conversation, const QSet<QString> &onlineIds)
{
    if (conversation.isGroup())
        return false;
    const auto other = conversation.otherUserId();
    return other && onlineIds.contains(*other);
}

int conversationTick(const Conversation &conversation)
{
    // With 3 recipients, 3 reads give 3, 3 deliveries with 2 reads give 2, and 2 deliveries give
    // 1. Zero recipients also give 1.
    const qint64 recipients = conversation.lastRecipientCount();
    if (recipients > 0 && conversation.lastReadCount() >= recipients)
        return 3;
    if (recipients >= 1)
        return conversation.lastDeliveredCount() < recipients ? 1 : 2;
    return 1;
}

} // namespace velto::chat
