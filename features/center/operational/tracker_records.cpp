/*
 * Turns the tracker's JSON records into the maps and lists that views show, and supplies the form
 * fields and one request body for the way back. Records are read through a few small readers at
 * the top, which stand in a default for an absent key, so one missing value does not keep the rest
 * from being built. Nothing is kept between calls apart from constants built on first use, so the
 * functions can be called in any order. Colours are resolved while a map is built, so a finished
 * map keeps the ones it got.
 */
#include "features/center/operational/tracker_records.h"

#include "core/format/formatters.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::operational {
namespace {

// Gives a null value for an absent key and for a record that is not an object, so lookups can be
// nested without checks. The key is tested first because nlohmann's const operator[] must not be
// used with a key that is absent. The result refers into the record and is valid only as long as
// the record is.
const Json &trackerMember(const Json &record, const char *key)
{
    // Static because it is returned by reference; a plain local would be gone when the caller
    // reads it.
    static const Json none;
    return record.is_object() && record.contains(key) ? record[key] : none;
}

QString trackerText(const Json &record, const char *key)
{
    return fmt::s(trackerMember(record, key));
}

// A value that fmt::number cannot give a number for counts as 0, so sums and percentages need no
// check of their own.
double trackerNum(const Json &record, const char *key)
{
    return fmt::number(trackerMember(record, key)).value_or(0);
}

// Compares with the JSON boolean itself: the number 1, the text "true" and a missing key all read
// as false.
bool trackerTrue(const Json &record, const char *key)
{
    return trackerMember(record, key) == Json(true);
}

// A whole percentage: 72.5 reads 73%.
QString trackerPercent(double value)
{
    // std::round takes halves away from zero, so 72.5 gives 73 while 72.4 gives 72. The cast drops
    // the decimals before the number becomes text.
    return QString::number(static_cast<long long>(std::round(value))) + u'%';
}

// The colour comes in as a tone name and is stored as what fmt::tone returns now, so a change of
// palette shows only once the tile is built again.
QVariantMap trackerTile(const QString &value, const QString &label, const QString &icon,
                        const QString &colour)
{
    return {{u"value"_s, value},
            {u"label"_s, label},
            {u"icon"_s, icon},
            {u"color"_s, fmt::tone(colour)}};
}

// Keeps the raw seconds beside the readable text: the bar's length needs the number, its caption
// the formatted duration.
QVariantMap trackerBar(const QString &label, double seconds)
{
    return {{u"label"_s, label}, {u"value"_s, seconds}, {u"text"_s, fmt::duration(seconds)}};
}

} // namespace

// Built once and returned by reference, which stays valid for later calls. The order matters,
// because ruleFields offers the list as it stands, and the keys must match the category values in
// the records for catLabel to find them.
const std::vector<std::pair<QString, QString>> &activityCategories()
{
    static const std::vector<std::pair<QString, QString>> list = {
        {u"work"_s, u"Kerja"_s},
        {u"communication"_s, u"Komunikasi"_s},
        {u"development"_s, u"Development"_s},
        {u"design"_s, u"Desain"_s},
        {u"documentation"_s, u"Dokumentasi"_s},
        {u"social_media"_s, u"Media sosial"_s},
        {u"entertainment"_s, u"Hiburan"_s},
        {u"other"_s, u"Lainnya"_s},
        {u"uncategorized"_s, u"Belum dikategorikan"_s}};
    return list;
}

// Looks the key up in activityCategories: "social_media" gives "Media sosial". A key outside the
// list, say "online_games", becomes "online games", so a new category stays readable before it has
// a label here.
QString catLabel(const QString &key)
{
    for (const auto &[value, label] : activityCategories())
        if (value == key)
            return label;
    // Works on a copy because QString::replace changes the string it is called on.
    return QString(key).replace(u'_', u' ');
}

// Both ends belong to the range, hence the minus one: 7 days ending 2024-03-10 start on
// 2024-03-04. Zero or a negative count is treated as 1, which makes both dates today and keeps the
// start from falling after the end.
std::pair<QString, QString> rangeOf(int days, const QDate &today)
{
    // Whole calendar days: a day of 23 or 25 hours never adds or drops a day of the range.
    const QDate from = today.addDays(-(std::max(days, 1) - 1));
    return {from.toString(u"yyyy-MM-dd"_s), today.toString(u"yyyy-MM-dd"_s)};
}

// The values are text while rangeOf takes an int, so a chosen value has to be converted on its way
// there.
QVariantList rangeOptions()
{
    return {QVariantMap{{u"value"_s, u"1"_s}, {u"label"_s, u"Hari ini"_s}},
            QVariantMap{{u"value"_s, u"7"_s}, {u"label"_s, u"7 hari"_s}},
            QVariantMap{{u"value"_s, u"30"_s}, {u"label"_s, u"30 hari"_s}}};
}

// A null record or one without the key counts as no consent, so the absence of an answer is not
// taken for a yes.
bool consentGiven(const Json &consent)
{
    return trackerTrue(consent, "consented");
}

// Builds the four tiles whatever the overview holds, with missing numbers as 0, then one list for
// each breakdown in the order the rows come.
QVariantMap activityReport(const Json &overview)
{
    const QString top = trackerText(overview, "most_used_domain");
    const QVariantList tiles = {
        trackerTile(fmt::duration(trackerNum(overview, "total_active_seconds")), u"Waktu aktif"_s,
                    u"bolt"_s, u"ok"_s),
        trackerTile(fmt::duration(trackerNum(overview, "total_idle_seconds")), u"Idle"_s,
                    u"bedtime"_s, u"muted"_s),
        trackerTile(trackerPercent(trackerNum(overview, "productivity_score")),
                    u"Skor produktivitas"_s, u"trending_up"_s, u"info"_s),
        trackerTile(top.isEmpty() ? u"—"_s : top, u"Domain teratas"_s, u"public"_s,
                    u"accentCareers"_s)};
    QVariantList hourLabels;
    QVariantList hourValues;
    // Label and value are appended in the same pass, so equal positions in the two lists belong to
    // the same hour. Seconds become minutes here: 5400 is charted as 90.
    for (const Json &hour : CenterApi::rows(trackerMember(overview, "hourly_breakdown"))) {
        hourLabels.append(trackerText(hour, "hour"));
        hourValues.append(trackerNum(hour, "duration_seconds") / 60);
    }
    QVariantList categories;
    // The check mark is part of the label text, as a bar has no field of its own for being
    // productive.
    for (const Json &row : CenterApi::rows(trackerMember(overview, "category_breakdown")))
        categories.append(trackerBar(catLabel(trackerText(row, "category")) +
                                         (trackerTrue(row, "is_productive") ? u" ✓"_s : u""_s),
                                     trackerNum(row, "duration_seconds")));
    QVariantList domains;
    // The percentage is taken to be on a 0 to 100 scale already: 12.5 reads 13%, and 0.125 would
    // read 0%.
    for (const Json &row : CenterApi::rows(trackerMember(overview, "top_domains")))
        domains.append(QVariantMap{
            {u"domain"_s, trackerText(row, "domain")},
            {u"category"_s, catLabel(trackerText(row, "category"))},
            {u"productive"_s, trackerTrue(row, "is_productive")},
            {u"trailing"_s, fmt::duration(trackerNum(row, "duration_seconds")) + u" · "_s +
                                trackerPercent(trackerNum(row, "percentage"))}});
    return {{u"tiles"_s, tiles},
            {u"hours"_s, QVariantMap{{u"labels"_s, hourLabels}, {u"values"_s, hourValues}}},
            {u"categories"_s, categories},
            {u"domains"_s, domains}};
}

// Draws on two records: the first three tiles come from the team activity, the last from the daily
// summary. If one record is null, its numbers read as 0 and the other's tiles are unaffected.
QVariantList teamTiles(const Json &team, const Json &summary)
{
    const QString best = trackerText(team, "top_productive_member");
    return {trackerTile(fmt::numFmt(trackerNum(team, "members_tracked")), u"Anggota terlacak"_s,
                        u"group"_s, u"info"_s),
            trackerTile(fmt::duration(trackerNum(team, "avg_active_seconds")), u"Rata-rata aktif"_s,
                        u"bolt"_s, u"ok"_s),
            trackerTile(best.isEmpty() ? u"—"_s : best, u"Paling produktif"_s, u"emoji_events"_s,
                        u"kraftDark"_s),
            trackerTile(fmt::numFmt(trackerNum(summary, "total_users")), u"Aktif hari ini"_s,
                        u"calendar_today"_s, u"accentCareers"_s)};
}

QVariantList teamMembers(const Json &team)
{
    QVariantList out;
    for (const Json &user : CenterApi::rows(trackerMember(team, "users"))) {
        const QString name = trackerText(user, "user_name");
        const QString top = trackerText(user, "top_domain");
        // The line about the top domain is left empty as a whole when there is none, so its label
        // does not stand without a value.
        out.append(QVariantMap{
            {u"userId"_s, trackerText(user, "user_id")},
            {u"name"_s, name},
            {u"initials"_s, fmt::initialsOf(name)},
            {u"subtitle"_s, u"Aktif "_s + fmt::duration(trackerNum(user, "active_seconds")) +
                                u" · idle "_s + fmt::duration(trackerNum(user, "idle_seconds"))},
            {u"meta"_s, top.isEmpty() ? QString() : u"Domain teratas: "_s + top},
            {u"score"_s, trackerPercent(trackerNum(user, "productivity_score"))}});
    }
    return out;
}

// Takes the list itself, not the record around it, so the same code serves the productive and the
// unproductive domains.
QVariantList domainBars(const Json &list)
{
    QVariantList out;
    for (const Json &row : CenterApi::rows(list))
        out.append(trackerBar(trackerText(row, "domain"), trackerNum(row, "duration_seconds")));
    return out;
}

// The subtitle is settled in order of weight: a current consent wins over a revocation date, so a
// person who revoked and agreed again reads "Setuju". Without consent, a revocation date gives
// "Dicabut", and with neither the initial text stands.
QVariantList auditRows(const std::vector<Json> &entries)
{
    QVariantList out;
    for (const Json &entry : entries) {
        const bool consented = trackerTrue(entry, "consented");
        const QString revoked = trackerText(entry, "revoked_at");
        QString subtitle = u"Belum memberi persetujuan"_s;
        if (consented)
            subtitle = u"Setuju "_s + core::formatDate(trackerText(entry, "consented_at"), true);
        else if (!revoked.isEmpty())
            subtitle = u"Dicabut "_s + core::formatDate(revoked, true);
        // The parts are collected and joined at the end, so an absent one leaves no stray
        // separator: version 1.4 and zone Asia/Jakarta without a last activity give "Ekstensi v1.4
        // · Asia/Jakarta".
        QStringList meta;
        if (const QString version = trackerText(entry, "tracker_extension_version");
            !version.isEmpty())
            meta.append(u"Ekstensi v"_s + version);
        // Tests the worded time, not the raw value, so a time that relativeTime has no words for
        // is left out too.
        if (const QString last = core::relativeTime(trackerText(entry, "last_activity_at"));
            !last.isEmpty())
            meta.append(u"aktivitas "_s + last);
        if (const QString zone = trackerText(entry, "browser_timezone"); !zone.isEmpty())
            meta.append(zone);
        out.append(QVariantMap{{u"name"_s, trackerText(entry, "user_name")},
                               {u"consented"_s, consented},
                               {u"subtitle"_s, subtitle},
                               {u"meta"_s, meta.join(u" · "_s)}});
    }
    return out;
}

// The fallback source is tested first, so its text wins even if a pattern is present. Otherwise
// the pattern is named, as in "aturan *.google.com", and the source stands in when there is no
// pattern.
QString observedRuleText(const Json &observed)
{
    const QString source = trackerText(observed, "rule_source");
    if (source == u"fallback"_s)
        return u"belum ada aturan"_s;
    const QString pattern = trackerText(observed, "matched_pattern");
    return u"aturan "_s + (pattern.isEmpty() ? source : pattern);
}

QVariantList ruleRows(const std::vector<Json> &rules)
{
    QVariantList out;
    for (const Json &rule : rules)
        out.append(QVariantMap{{u"id"_s, trackerText(rule, "id")},
                               {u"title"_s, trackerText(rule, "domain_pattern")},
                               {u"subtitle"_s, catLabel(trackerText(rule, "category"))},
                               {u"productive"_s, trackerTrue(rule, "is_productive")}});
    return out;
}

QVariantList observedRows(const std::vector<Json> &observed)
{
    QVariantList out;
    for (const Json &row : observed)
        out.append(QVariantMap{
            {u"domain"_s, trackerText(row, "domain")},
            {u"subtitle"_s,
             catLabel(trackerText(row, "category")) + u" · "_s + observedRuleText(row)},
            {u"meta"_s, fmt::duration(trackerNum(row, "total_duration_seconds")) + u" · "_s +
                            fmt::numFmt(trackerNum(row, "entry_count")) + u" entri · "_s +
                            core::relativeTime(trackerText(row, "last_seen_at"))},
            {u"productive"_s, trackerTrue(row, "is_productive")}});
    return out;
}

Json bulkBody(const QStringList &domains, bool productive, const QString &category)
{
    // Made an array explicitly, so that no domains are sent as [] and not as null, which a default
    // Json would be.
    Json list = Json::array();
    for (const QString &domain : domains)
        list.push_back(domain.toStdString());
    // nlohmann builds an object from these braces because each inner list is a pair that starts
    // with a string. Both branches of the category are Json, so that null and text can share one
    // expression.
    return {{"domains", std::move(list)},
            {"is_productive", productive},
            {"category", category.isEmpty() ? Json() : Json(category.toStdString())}};
}

// The field names are the same keys that ruleRows reads from a rule, so a renamed key must change
// in both. The category options are pairs of key and label.
std::vector<FF> ruleFields()
{
    FF pattern = field(u"domain_pattern"_s, u"Pola domain"_s, FT::Text);
    pattern.required = true;
    pattern.hint = u"mis. *.google.com atau github.com"_s;
    FF category = field(u"category"_s, u"Kategori"_s, FT::Select);
    category.required = true;
    category.options = activityCategories();
    return {pattern, category, field(u"is_productive"_s, u"Dihitung produktif"_s, FT::Toggle)};
}

std::vector<FF> reminderFields()
{
    // Takes the field by value and returns the changed copy, so a field can be marked as required
    // inside the list below. The time zone is built apart because it also needs a hint.
    const auto required = [](FF f) {
        f.required = true;
        return f;
    };
    FF zone = required(field(u"timezone"_s, u"Zona waktu"_s, FT::Text));
    zone.hint = u"Asia/Jakarta"_s;
    return {field(u"enabled"_s, u"Aktifkan pengingat"_s, FT::Toggle),
            required(field(u"start_hour"_s, u"Jam mulai (0–23)"_s, FT::Integer)),
            required(field(u"end_hour"_s, u"Jam selesai (1–24)"_s, FT::Integer)),
            field(u"weekdays_only"_s, u"Hanya hari kerja"_s, FT::Toggle),
            zone,
            required(field(u"heartbeat_stale_minutes"_s, u"Batas tanpa aktivitas (menit)"_s,
                           FT::Integer)),
            field(u"notify_in_app"_s, u"Kirim notifikasi aplikasi"_s, FT::Toggle),
            field(u"notify_whatsapp"_s, u"Kirim WhatsApp"_s, FT::Toggle)};
}

// A missing limit is written as "-", which keeps the sentence whole.
QString reminderText(const Json &config)
{
    const QString minutes = trackerText(config, "heartbeat_stale_minutes");
    return u"Mengingatkan karyawan yang ekstensinya tidak mengirim aktivitas selama "_s +
           (minutes.isEmpty() ? u"-"_s : minutes) + u" menit pada jam kerja."_s;
}

// Start 9 and end 17 read "9.00 – 17.00", since the hours are joined as text without padding. With
// both channels on, the row reads "Notifikasi aplikasi + WhatsApp"; with neither it is empty.
QVariantList reminderRows(const Json &config)
{
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}};
    };
    QStringList channels;
    if (trackerTrue(config, "notify_in_app"))
        channels.append(u"Notifikasi aplikasi"_s);
    if (trackerTrue(config, "notify_whatsapp"))
        channels.append(u"WhatsApp"_s);
    // Checked before the unit is added, because " menit" alone would make the row look filled and
    // hide that the value is missing.
    const QString minutes = trackerText(config, "heartbeat_stale_minutes");
    return {
        row(u"Jam kerja"_s, trackerText(config, "start_hour") + u".00 – "_s +
                                trackerText(config, "end_hour") + u".00"_s),
        row(u"Hari"_s, trackerTrue(config, "weekdays_only") ? u"Senin–Jumat"_s : u"Setiap hari"_s),
        row(u"Zona waktu"_s, trackerText(config, "timezone")),
        row(u"Batas tanpa aktivitas"_s, minutes.isEmpty() ? QString() : minutes + u" menit"_s),
        row(u"Kanal"_s, channels.join(u" + "_s)),
        row(u"Pengingat berikut"_s, fmt::fmtDateTime(trackerText(config, "next_reminder_at")))};
}

// For WhatsApp, a delivery wins over any error text. If it was not delivered, the error itself is
// shown, and a plain "tidak" appears when there is none: an error "timeout" ends the toast with
// "WhatsApp: timeout".
QString reminderTestText(const Json &answer)
{
    const QString error = trackerText(answer, "whatsapp_error");
    const QString whatsapp = trackerTrue(answer, "delivered_whatsapp") ? u"ya"_s
                             : error.isEmpty()                         ? u"tidak"_s
                                                                       : error;
    return u"Uji terkirim · aplikasi: "_s +
           (trackerTrue(answer, "delivered_in_app") ? u"ya"_s : u"tidak"_s) + u" · WhatsApp: "_s +
           whatsapp;
}

} // namespace velto::center::operational
