/*
 * Turns the server's keys for kinds, categories, statuses, roles and events into Indonesian
 * labels, icon names and tone names, and converts reminder days between text and numbers. The
 * option tables are ordered lists that can be offered as choices, and the label functions search
 * the same tables, so a choice and its label cannot drift apart. Unknown keys never fail: each
 * function has its own fallback, such as the raw key, a dash or a neutral tone. The tone names are
 * resolved to colours by paletteColor, which passes on the names it does not handle itself.
 */
#include "features/insights/compliance_vocab.h"

#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_format.h"

#include <QHash>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::insights {

namespace {

// Holds the same keys as complianceKinds. A kind added there but not here still works, but shows
// the event_note icon.
const QHash<QString, QString> &kindIcons()
{
    static const QHash<QString, QString> icons = {
        {u"contract_end"_s, u"handshake"_s},
        {u"payment_due"_s, u"payments"_s},
        {u"retention_release"_s, u"savings"_s},
        {u"warranty_end"_s, u"build_circle"_s},
        {u"bast_deadline"_s, u"assignment_turned_in"_s},
        {u"addendum"_s, u"post_add"_s},
        {u"guarantee"_s, u"account_balance"_s},
        {u"certificate"_s, u"workspace_premium"_s},
        {u"license"_s, u"verified"_s},
        {u"tax"_s, u"receipt_long"_s},
        {u"insurance"_s, u"health_and_safety"_s},
        {u"expert_certificate"_s, u"badge"_s},
        {u"legal"_s, u"gavel"_s},
        {u"other"_s, u"event_note"_s},
    };
    return icons;
}

// Searches in order and returns the first match. The tables are short, so a linear search does,
// and it lets them keep their display order, which a hash would lose.
QString lookup(const Options &options, const QString &key, const QString &fallback)
{
    for (const auto &[k, label] : options)
        if (k == key)
            return label;
    return fallback;
}

} // namespace

const Options &complianceKinds()
{
    static const Options kinds = {
        {u"contract_end"_s, u"Kontrak berakhir"_s},
        {u"payment_due"_s, u"Jatuh tempo termin/pembayaran"_s},
        {u"retention_release"_s, u"Pencairan retensi"_s},
        {u"warranty_end"_s, u"Masa pemeliharaan/garansi berakhir"_s},
        {u"bast_deadline"_s, u"Batas BAST/serah terima"_s},
        {u"addendum"_s, u"Addendum/perpanjangan"_s},
        {u"guarantee"_s, u"Garansi/jaminan bank berakhir"_s},
        {u"certificate"_s, u"Sertifikat perusahaan (SBU/ISO/…)"_s},
        {u"license"_s, u"Izin usaha (NIB/SIUJK/…)"_s},
        {u"tax"_s, u"Perpajakan (NPWP/PKP)"_s},
        {u"insurance"_s, u"BPJS/asuransi"_s},
        {u"expert_certificate"_s, u"Sertifikat tenaga ahli (SKA/SKK)"_s},
        {u"legal"_s, u"Akta/domisili"_s},
        {u"other"_s, u"Lainnya"_s},
    };
    return kinds;
}

const Options &complianceCategories()
{
    static const Options categories = {{u"contract"_s, u"Kontrak"_s},
                                       {u"finance"_s, u"Keuangan"_s},
                                       {u"certificate"_s, u"Sertifikat & izin"_s}};
    return categories;
}

const Options &ownerRoles()
{
    static const Options roles = {{u"admin"_s, u"Admin"_s},
                                  {u"finance"_s, u"Keuangan"_s},
                                  {u"project_lead"_s, u"Ketua projek"_s},
                                  {u"marketing"_s, u"Marketing"_s},
                                  {u"hr"_s, u"HR"_s}};
    return roles;
}

// No kind at all reads as "Lainnya", while an unknown kind shows its raw key, so a new server
// value stays visible.
QString complianceKindLabel(const std::optional<QString> &kind)
{
    if (!kind)
        return u"Lainnya"_s;
    return lookup(complianceKinds(), *kind, *kind);
}

QString complianceKindIcon(const std::optional<QString> &kind)
{
    return kind ? kindIcons().value(*kind, u"event_note"_s) : u"event_note"_s;
}

// Unlike kinds and roles, an unknown category shows a dash and not its key.
QString complianceCategoryLabel(const QString &category)
{
    return lookup(complianceCategories(), category, u"—"_s);
}

QString complianceCategoryTone(const QString &category)
{
    if (category == u"contract"_s)
        return u"info"_s;
    if (category == u"finance"_s)
        return u"ok"_s;
    if (category == u"certificate"_s)
        return u"brown"_s;
    return u"ink3"_s;
}

// The labels here take precedence over the shared ones of center::fmt, which serve only the
// statuses missing from this table.
QString complianceStatusLabel(const QString &status)
{
    static const Options labels = {{u"review"_s, u"Perlu ditinjau"_s},
                                   {u"active"_s, u"Aktif"_s},
                                   {u"done"_s, u"Selesai"_s},
                                   {u"renewed"_s, u"Diperpanjang"_s},
                                   {u"dismissed"_s, u"Diabaikan"_s}};
    return lookup(labels, status, center::fmt::statusLabel(status));
}

// Dismissed has no case of its own and shares the muted tone with unknown statuses.
QString complianceStatusTone(const QString &status)
{
    if (status == u"review"_s)
        return u"warn"_s;
    if (status == u"active"_s)
        return u"info"_s;
    if (status == u"done"_s || status == u"renewed"_s)
        return u"ok"_s;
    return u"muted"_s;
}

QString ownerRoleLabel(const QString &role)
{
    return lookup(ownerRoles(), role, role);
}

// Several spellings of one event, such as create and created, map to the same label, so a new
// event may need more than one entry.
QString eventLabel(const QString &action)
{
    static const QHash<QString, QString> labels = {
        {u"created"_s, u"Dibuat"_s},
        {u"create"_s, u"Dibuat"_s},
        {u"updated"_s, u"Diperbarui"_s},
        {u"update"_s, u"Diperbarui"_s},
        {u"confirmed"_s, u"Dikonfirmasi"_s},
        {u"confirm"_s, u"Dikonfirmasi"_s},
        {u"dismissed"_s, u"Diabaikan"_s},
        {u"dismiss"_s, u"Diabaikan"_s},
        {u"done"_s, u"Ditandai selesai"_s},
        {u"renewed"_s, u"Diperpanjang"_s},
        {u"renew"_s, u"Diperpanjang"_s},
        {u"reminded"_s, u"Pengingat dikirim"_s},
        {u"remind"_s, u"Pengingat dikirim"_s},
        {u"detected"_s, u"Terdeteksi dari pustaka"_s},
        {u"scan"_s, u"Terdeteksi dari pustaka"_s},
        {u"scanned"_s, u"Terdeteksi dari pustaka"_s},
        {u"status"_s, u"Status diubah"_s},
        {u"status_changed"_s, u"Status diubah"_s},
        {u"assigned"_s, u"Ditugaskan"_s},
        {u"assign"_s, u"Ditugaskan"_s},
        {u"summary"_s, u"Analisis AI dibuat"_s},
        {u"ai_summary"_s, u"Analisis AI dibuat"_s},
        {u"seen"_s, u"Ditemukan radar"_s},
        {u"imported"_s, u"Ditemukan radar"_s},
        {u"linked"_s, u"Sumber ditautkan"_s},
        {u"unlinked"_s, u"Tautan dilepas"_s},
        {u"merged"_s, u"Digabung"_s},
        {u"phase"_s, u"Tahap berubah"_s},
    };
    if (action.isEmpty())
        return u"Aktivitas"_s;
    const auto it = labels.constFind(action);
    if (it != labels.constEnd())
        return *it;
    // An unknown action is shown with spaces for underscores, so file_added becomes "file added".
    // The copy is needed because replace changes the string in place.
    return QString(action).replace(u'_', u' ');
}

QString daysLeftLabel(std::optional<qint64> days)
{
    if (!days)
        return u"—"_s;
    // The sign is dropped because the wording already says the date has passed: -3 gives "Lewat 3
    // hari".
    if (*days < 0)
        return u"Lewat %1 hari"_s.arg(-*days);
    if (*days == 0)
        return u"Hari ini"_s;
    if (*days == 1)
        return u"Besok"_s;
    return u"%1 hari lagi"_s.arg(*days);
}

// Overdue dates have no separate case. Both -3 and 7 give bad, 8 to 30 give warn, and 31 or more
// gives ok.
QString daysLeftTone(std::optional<qint64> days)
{
    if (!days)
        return u"muted"_s;
    if (*days <= 7)
        return u"bad"_s;
    if (*days <= 30)
        return u"warn"_s;
    return u"ok"_s;
}

// Takes each run of digits as a number and treats everything else as a separator, so "30, 90 hari,
// 7, 30" gives 90, 30, 7. A minus sign or a decimal point separates too: "-5" gives 5, and "1.5"
// gives 5 and 1. Blank text and text without a usable number both return nullopt, so a returned
// list is never empty.
std::optional<QList<int>> parseRemindDays(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    QList<int> out;
    qsizetype i = 0;
    while (i < text.size()) {
        // Compares with 0 to 9 directly because QChar::isDigit would also accept the digits of
        // other scripts.
        if (!(text[i] >= u'0' && text[i] <= u'9')) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        bool ok = false;
        const qint64 value = text.mid(i, end - i).toLongLong(&ok);
        // A run too long for 64 bits clears ok and is skipped like 0 or 4000, without rejecting
        // the rest. The range is tested before the casts, so the value fits an int.
        if (ok && value >= 1 && value <= 3650 && !out.contains(static_cast<int>(value)))
            out.append(static_cast<int>(value));
        // At least one digit was consumed, so the index moves forward and the loop ends.
        i = end;
    }
    if (out.isEmpty())
        return std::nullopt;
    // Largest first, so the earliest reminder before the date leads the list.
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

// Keeps the order of the array and gives an empty string for anything that is not an array. The
// separator is one that parseRemindDays can split again.
QString remindDaysText(const core::Json &value)
{
    if (!value.is_array())
        return {};
    QStringList parts;
    for (const core::Json &element : value)
        parts.append(core::textOf(element));
    return parts.join(u", "_s);
}

// The theme is read at each call, so a colour kept by the caller does not follow a later switch
// between light and dark. The literals are in Qt's AARRGGBB order, with FF in front for full
// opacity.
QColor paletteColor(const QString &name)
{
    if (name == u"brown"_s)
        return QColor::fromRgba(core::VeltoColors::isDark() ? 0xFFD6AE7B : 0xFF85602F);
    if (name == u"teal"_s)
        return QColor::fromRgba(core::VeltoColors::isDark() ? 0xFF6CC5CF : 0xFF0F7480);
    if (name == u"critical"_s)
        return QColor::fromRgba(core::VeltoColors::isDark() ? 0xFFFF8A7A : 0xFF8E1F12);
    return center::fmt::tone(name);
}

} // namespace velto::insights
