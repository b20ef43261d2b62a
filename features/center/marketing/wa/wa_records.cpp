#include "features/center/marketing/wa/wa_records.h"

#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_format.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::wa {
namespace {

QString waText(const Json &record, const char *key)
{
    return fmt::s(core::memberOf(record, key));
}

double waNumber(const Json &record, const char *key)
{
    return fmt::number(core::memberOf(record, key)).value_or(0);
}

// A count as the figures show it: whole numbers without a fraction.
QString waCount(const Json &record, const char *key)
{
    return QString::number(static_cast<qint64>(waNumber(record, key)));
}

bool waFlag(const Json &record, const char *key)
{
    const Json &value = core::memberOf(record, key);
    return value.is_boolean() && value.get<bool>();
}

QString oneLine(QString text)
{
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

} // namespace

const Options &templateCategories()
{
    static const Options options{{u"operational"_s, u"Operasional"_s},
                                 {u"hris"_s, u"SDM"_s},
                                 {u"marketing"_s, u"Marketing"_s},
                                 {u"general"_s, u"Umum"_s}};
    return options;
}

const Options &triggerTypes()
{
    static const Options options{{u"manual"_s, u"Manual"_s},
                                 {u"auto_scheduled"_s, u"Terjadwal"_s},
                                 {u"event_triggered"_s, u"Dipicu event"_s}};
    return options;
}

const Options &scheduleFrequencies()
{
    static const Options options{{u"daily"_s, u"Harian"_s},
                                 {u"weekly"_s, u"Mingguan"_s},
                                 {u"monthly"_s, u"Bulanan"_s},
                                 {u"once"_s, u"Sekali"_s}};
    return options;
}

const Options &scheduleTargets()
{
    static const Options options{{u"all_employees"_s, u"Semua karyawan"_s},
                                 {u"department"_s, u"Departemen"_s},
                                 {u"specific_users"_s, u"Pengguna tertentu"_s},
                                 {u"project_members"_s, u"Anggota proyek"_s}};
    return options;
}

const Options &logStatuses()
{
    static const Options options{{u"sent"_s, u"Terkirim"_s},
                                 {u"failed"_s, u"Gagal"_s},
                                 {u"skipped"_s, u"Dilewati"_s},
                                 {u"pending"_s, u"Antre"_s}};
    return options;
}

QVariantList optionList(const Options &options)
{
    QVariantList out;
    for (const auto &[value, label] : options)
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

bool isWorking(const QString &status)
{
    return status.toUpper() == u"WORKING"_s;
}

QVariantMap statsView(const Json &stats)
{
    const bool enabled = waFlag(stats, "enabled");
    const Json &daily = core::memberOf(stats, "daily_stats");
    const double sent = waNumber(daily, "sentToday");
    const double limit = waNumber(daily, "dailyLimit");
    const QString sentText = waCount(daily, "sentToday");
    const QString limitText = waCount(daily, "dailyLimit");
    QString account;
    if (const Json &who = core::memberOf(stats, "account"); who.is_object() && !who.empty()) {
        const QString id = waText(who, "id");
        const qsizetype at = id.indexOf(u'@');
        account = u"Akun: "_s + waText(who, "pushName") + u" · "_s + (at < 0 ? id : id.left(at));
    }
    return {{u"enabled"_s, enabled},
            {u"heading"_s, enabled ? u"Broadcast aktif"_s : u"Broadcast nonaktif"_s},
            {u"counter"_s, sentText + u" / "_s + limitText},
            {u"counterName"_s, sentText + u" dari "_s + limitText},
            {u"progress"_s, limit > 0 ? std::clamp(sent / limit, 0.0, 1.0) : 0.0},
            {u"account"_s, account}};
}

QString qrImageUrl(const QString &qr)
{
    // Only a bounded picture is decoded, and only what decodes as one is drawn: the view is given
    // a fresh PNG, never the text the server sent.
    if (!qr.startsWith(u"data:image/"_s) || qr.size() > kMaxQrBytes * 4 / 3 + 256)
        return {};
    const qsizetype comma = qr.lastIndexOf(u',');
    if (comma < 0 || !qr.left(comma).endsWith(u";base64"_s))
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(QStringView(qr).mid(comma + 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() > kMaxQrBytes)
        return {};
    QImage image;
    if (!image.loadFromData(decoded.decoded) || image.isNull() || image.width() > 2048 ||
        image.height() > 2048)
        return {};
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG"))
        return {};
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

bool hasApiKey(const Json &config)
{
    return waFlag(config, "api_key_set") || !waText(config, "api_key").isEmpty();
}

QVariantList configRows(const Json &config)
{
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}};
    };
    return {
        row(u"Aktif"_s, waFlag(config, "enabled") ? u"Ya"_s : u"Tidak"_s),
        row(u"API URL"_s, waText(config, "api_url")),
        row(u"API key"_s, hasApiKey(config) ? u"••••••"_s : QString()),
        row(u"Sesi"_s, waText(config, "session_name")),
        row(u"Batas harian"_s, waText(config, "max_daily_messages") + u" pesan"_s),
        row(u"Jeda"_s,
            waText(config, "min_delay_ms") + u"–"_s + waText(config, "max_delay_ms") + u" ms"_s),
        row(u"Cron pengingat"_s, waText(config, "reminder_cron")),
        row(u"Cron digest mingguan"_s, waText(config, "weekly_digest_cron")),
    };
}

QVariantMap templateRow(const Json &record)
{
    const bool active = waFlag(record, "is_active");
    QString meta = labelFor(templateCategories(), waText(record, "category")) + u" · "_s +
                   labelFor(triggerTypes(), waText(record, "trigger_type"));
    if (waFlag(record, "is_system"))
        meta += u" · sistem"_s;
    return {{u"id"_s, waText(record, "id")},
            {u"title"_s, waText(record, "name")},
            {u"subtitle"_s, oneLine(waText(record, "body_template"))},
            {u"meta"_s, meta},
            {u"tone"_s, active ? u"ok"_s : u"muted"_s},
            {u"badge"_s, active ? QString() : fmt::statusLabel(u"inactive"_s)},
            {u"system"_s, waFlag(record, "is_system")}};
}

QVariantMap scheduleRow(const Json &record)
{
    const bool active = waFlag(record, "is_active");
    return {{u"id"_s, waText(record, "id")},
            {u"title"_s, waText(record, "name")},
            {u"subtitle"_s, waText(record, "template_name") + u" · "_s +
                                labelFor(scheduleFrequencies(), waText(record, "schedule_type")) +
                                u" · "_s +
                                labelFor(scheduleTargets(), waText(record, "target_type"))},
            {u"meta"_s, u"Berikutnya "_s + fmt::fmtDateTime(waText(record, "next_run_at")) +
                            u" · terakhir "_s + fmt::fmtDateTime(waText(record, "last_run_at"))},
            {u"tone"_s, active ? u"ok"_s : u"muted"_s},
            {u"active"_s, active}};
}

QVariantMap logRow(const Json &record)
{
    const QString name = waText(record, "recipient_name");
    const QString phone = waText(record, "recipient_phone");
    const QString sentAt = waText(record, "sent_at");
    QStringList meta;
    for (const QString &part :
         {phone, waText(record, "template_slug"),
          fmt::fmtDateTime(sentAt.isEmpty() ? waText(record, "created_at") : sentAt)})
        if (!part.isEmpty())
            meta.append(part);
    if (const QString error = waText(record, "error_message"); !error.isEmpty())
        meta.append(u"Error: "_s + error);
    const QString status = waText(record, "status");
    return {{u"title"_s, name.isEmpty() ? phone : name},
            {u"subtitle"_s, oneLine(waText(record, "message_body"))},
            {u"meta"_s, meta.join(u" · "_s)},
            {u"status"_s, status},
            {u"body"_s, waText(record, "message_body")}};
}

QVariantList logTiles(const Json &summary)
{
    using core::VeltoColors;
    const auto tile = [](const QString &label, const QString &value, const QString &icon,
                         const QColor &color) {
        return QVariantMap{
            {u"label"_s, label}, {u"value"_s, value}, {u"icon"_s, icon}, {u"color"_s, color}};
    };
    return {tile(u"Terkirim"_s, waCount(summary, "total_sent"), u"done_all"_s, VeltoColors::ok()),
            tile(u"Gagal"_s, waCount(summary, "total_failed"), u"error"_s, VeltoColors::bad()),
            tile(u"Dilewati"_s, waCount(summary, "total_skipped"), u"skip_next"_s,
                 VeltoColors::muted()),
            tile(u"Hari ini"_s,
                 waCount(summary, "sent_today") + u"/"_s + waCount(summary, "daily_limit"),
                 u"today"_s, VeltoColors::info())};
}

Json splitVariables(const QString &text)
{
    Json names = Json::array();
    for (const QString &piece : text.split(u','))
        if (const QString name = piece.trimmed(); !name.isEmpty())
            names.push_back(core::utf8(name));
    return names;
}

} // namespace velto::center::wa
