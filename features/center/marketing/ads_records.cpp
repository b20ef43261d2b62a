/*
 * Turns ads metric entries from JSON into what the screens show, and form values back into the
 * JSON that is saved. Numbers are read as optionals, so a missing ratio can appear as a dash while
 * a real zero stays a zero; sums and saved bodies use 0 instead. An entry starts from adsInitial
 * or an existing row, is edited through adsFields and leaves through adsBody. The row, sheet and
 * summary builders keep no state and work only from the JSON passed in.
 */
#include "features/center/marketing/ads_records.h"

#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/marketing/lead_records.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

namespace velto::center::marketing {
namespace {

QString adsText(const Json &row, const char *key)
{
    return fmt::s(core::memberOf(row, key));
}

// Empty when there is no usable number, which lets callers choose between a dash and 0.
std::optional<double> adsNumber(const Json &row, const char *key)
{
    return fmt::number(core::memberOf(row, key));
}

// Items without the number add 0, so one incomplete group does not spoil the total, and an empty
// list sums to 0.
double adsSum(const std::vector<Json> &items, const char *key)
{
    double sum = 0;
    for (const Json &item : items)
        sum += adsNumber(item, key).value_or(0);
    return sum;
}

// A platform key is shown by its label, so "google_ads" starts the text with "Google Ads",
// followed by the first and last day of the period.
QString adsPeriod(const Json &entry)
{
    return labelFor(adsPlatformOptions(), adsText(entry, "platform")) + u" · "_s +
           fmt::fmtDay(adsText(entry, "period_start")) + u" – "_s +
           fmt::fmtDay(adsText(entry, "period_end"));
}

QVariantMap adsInfo(const QString &label, const QString &value)
{
    return {{u"label"_s, label}, {u"value"_s, value}};
}

// Tells a cost that is not known from one that is 0, which still gets printed as an amount.
QString idrOrDash(const std::optional<double> &value)
{
    return value ? fmt::idr(value) : u"—"_s;
}

QString compactOrDash(const std::optional<double> &value)
{
    return value ? fmt::compactIdr(value) : u"—"_s;
}

} // namespace

// Built once on first use, so the returned reference stays valid for later calls. The keys are the
// values stored in entries; the labels are for display, so a label can change without touching
// saved data but a key cannot.
const Options &adsPlatformOptions()
{
    static const Options options = {
        {u"instagram"_s, u"Instagram"_s},   {u"facebook"_s, u"Facebook"_s},
        {u"google_ads"_s, u"Google Ads"_s}, {u"tiktok"_s, u"TikTok"_s},
        {u"youtube"_s, u"YouTube"_s},       {u"other"_s, u"Lainnya"_s}};
    return options;
}

// Always two decimals: 2.5 with "x" gives "2.50x", and 0 gives "0.00x" rather than the dash. The
// value is not scaled, so a percentage must arrive as 1.5 to read "1.50%".
QString ratio(std::optional<double> value, const QString &suffix)
{
    return value ? QString::number(*value, 'f', 2) + suffix : u"—"_s;
}

std::vector<FF> adsFields(CenterApi &api)
{
    // Held by shared pointer, so copies of the campaign field, such as the one made for the
    // returned list, share one picker.
    auto picker = std::make_shared<PickerSpec>();
    picker->title = u"Kampanye"_s;
    QPointer<CenterApi> client(&api);
    // The search runs while the form is open, after this function has returned, so it keeps a
    // guarded client pointer and falls back to the shared instance. Only the first 30 matches are
    // fetched; a campaign beyond them is reached by typing a narrower search.
    picker->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &center = client ? *client : CenterApi::instance();
        CenterQuery search;
        search.emplace_back(u"search"_s, Json(core::utf8(query)));
        search.emplace_back(u"page"_s, Json(1));
        search.emplace_back(u"per_page"_s, Json(30));
        const CenterPage page = co_await center.page(u"/marketing/campaigns"_s, std::move(search));
        std::vector<PickItem> out;
        for (const Json &row : page.rows) {
            PickItem item;
            item.id = adsText(row, "id");
            item.name = adsText(row, "name");
            out.push_back(std::move(item));
        }
        co_return out;
    };
    // Marks a field as mandatory. Notes are the one field built without it.
    const auto required = [](QString key, QString label, FT type) {
        FF f = field(std::move(key), std::move(label), type);
        f.required = true;
        return f;
    };
    FF campaign = required(u"campaign_id"_s, u"Kampanye"_s, FT::Pick);
    campaign.onPick = picker;
    campaign.labelKey = u"campaign_name"_s;
    FF platform = required(u"platform"_s, u"Platform"_s, FT::Select);
    platform.options = adsPlatformOptions();
    return {campaign,
            platform,
            required(u"period_start"_s, u"Periode mulai"_s, FT::Date),
            required(u"period_end"_s, u"Periode selesai"_s, FT::Date),
            required(u"amount_spent"_s, u"Biaya iklan"_s, FT::Money),
            required(u"impressions"_s, u"Impressions"_s, FT::Integer),
            required(u"clicks"_s, u"Klik"_s, FT::Integer),
            required(u"conversions"_s, u"Konversi"_s, FT::Integer),
            required(u"revenue"_s, u"Revenue"_s, FT::Money),
            field(u"notes"_s, u"Catatan"_s, FT::Multiline)};
}

// Copies named keys only, so a form started from a full row does not send back display values such
// as campaign_name or roas.
Json adsBody(const Json &values)
{
    Json body = Json::object();
    // These four are passed on as they are, without a check; the form marks them as required.
    for (const char *key : {"campaign_id", "platform", "period_start", "period_end"})
        body[key] = core::memberOf(values, key);
    for (const char *key : {"amount_spent", "impressions", "clicks", "conversions", "revenue"}) {
        const Json &value = core::memberOf(values, key);
        // Anything that is not a JSON number, including digits held as text, is sent as 0.
        body[key] = value.is_number() ? value : Json(0);
    }
    const std::optional<QString> notes = fmt::nn(core::memberOf(values, "notes"));
    // The key is present even without notes, as null, so the body states outright that there are
    // none.
    body["notes"] = notes ? Json(core::utf8(*notes)) : Json();
    return body;
}

// If today is the 15th, the period runs from the 8th to the 15th. The nested braces become a JSON
// object because each inner pair starts with a string.
Json adsInitial(const QDate &today)
{
    return {{"platform", "instagram"},
            {"period_start", core::utf8(today.addDays(-7).toString(Qt::ISODate))},
            {"period_end", core::utf8(today.toString(Qt::ISODate))}};
}

// CTR and ROAS are shown as the entry gives them, not worked out from spend, clicks and revenue
// here.
QVariantMap adsRow(const Json &entry)
{
    return {{u"id"_s, adsText(entry, "id")},
            {u"color"_s, channelColor(adsText(entry, "platform"))},
            {u"title"_s, adsText(entry, "campaign_name")},
            {u"subtitle"_s, adsPeriod(entry)},
            {u"meta"_s, u"Spend "_s + fmt::compactIdr(adsNumber(entry, "amount_spent")) + u" · "_s +
                            fmt::numFmt(adsNumber(entry, "clicks")) + u" klik · CTR "_s +
                            ratio(adsNumber(entry, "ctr"), u"%"_s)},
            {u"roas"_s, ratio(adsNumber(entry, "roas"), u"x"_s)}};
}

// Ten fixed rows in display order; a missing ratio or unit cost keeps its row and shows a dash.
QVariantMap adsSheet(const Json &entry)
{
    QVariantList rows{adsInfo(u"Biaya"_s, fmt::idr(adsNumber(entry, "amount_spent"))),
                      adsInfo(u"Revenue"_s, fmt::idr(adsNumber(entry, "revenue"))),
                      adsInfo(u"Impressions"_s, fmt::numFmt(adsNumber(entry, "impressions"))),
                      adsInfo(u"Klik"_s, fmt::numFmt(adsNumber(entry, "clicks"))),
                      adsInfo(u"Konversi"_s, fmt::numFmt(adsNumber(entry, "conversions"))),
                      adsInfo(u"ROAS"_s, ratio(adsNumber(entry, "roas"), u"x"_s)),
                      adsInfo(u"CTR"_s, ratio(adsNumber(entry, "ctr"), u"%"_s)),
                      adsInfo(u"CPC"_s, idrOrDash(adsNumber(entry, "cpc"))),
                      adsInfo(u"CPM"_s, idrOrDash(adsNumber(entry, "cpm"))),
                      adsInfo(u"CPR"_s, idrOrDash(adsNumber(entry, "cpr")))};
    // Notes are the exception: without text the row is left out, so the sheet has ten or eleven
    // rows.
    if (const QString notes = adsText(entry, "notes"); !notes.isEmpty())
        rows.append(adsInfo(u"Catatan"_s, notes));
    return {{u"title"_s, adsText(entry, "campaign_name")},
            {u"subtitle"_s, adsPeriod(entry)},
            {u"rows"_s, rows}};
}

// The title is the platform and period, not the campaign name that adsRow uses.
QVariantMap batchRow(const Json &entry)
{
    return {{u"color"_s, channelColor(adsText(entry, "platform"))},
            {u"title"_s, adsPeriod(entry)},
            {u"subtitle"_s, u"Spend "_s + fmt::idr(adsNumber(entry, "amount_spent")) +
                                u" · revenue "_s + fmt::idr(adsNumber(entry, "revenue"))}};
}

// ROAS is total revenue over total spend, not the mean of the groups' own ratios. Spends of 100
// and 300 with revenues of 400 and 300 give 700 / 400, shown as "1.75x", while averaging 4.00 and
// 1.00 would give 2.50.
QVariantList summaryTiles(const std::vector<Json> &items)
{
    const double spent = adsSum(items, "total_spent");
    const double revenue = adsSum(items, "total_revenue");
    const auto tile = [](const QString &label, const QString &value, const QString &icon,
                         const QColor &color) {
        return QVariantMap{
            {u"label"_s, label}, {u"value"_s, value}, {u"icon"_s, icon}, {u"color"_s, color}};
    };
    return {tile(u"Total spend"_s, fmt::compactIdr(spent), u"payments"_s, VeltoColors::warn()),
            tile(u"Revenue"_s, fmt::compactIdr(revenue), u"trending_up"_s, VeltoColors::ok()),
            tile(u"ROAS"_s, spent > 0 ? QString::number(revenue / spent, 'f', 2) + u"x"_s : u"—"_s,
                 u"query_stats"_s, VeltoColors::info()),
            tile(u"Klik · konversi"_s,
                 fmt::numFmt(adsSum(items, "total_clicks")) + u" · "_s +
                     fmt::numFmt(adsSum(items, "total_conversions")),
                 u"ads_click"_s, VeltoColors::text())};
}

QVariantList summaryLines(const std::vector<Json> &items, const QString &groupBy)
{
    QVariantList out;
    for (const Json &item : items) {
        // Platform groups are named from their key through the option list, so they match the
        // names used in the form and rows. Other groupings use the label that comes with the item.
        const QString name = groupBy == u"platform"_s
                                 ? labelFor(adsPlatformOptions(), adsText(item, "group_key"))
                                 : adsText(item, "group_label");
        out.append(QVariantMap{
            {u"name"_s, name},
            {u"line"_s, u"Spend "_s + fmt::compactIdr(adsNumber(item, "total_spent")) +
                            u" · rev "_s + fmt::compactIdr(adsNumber(item, "total_revenue")) +
                            u" · CTR "_s + ratio(adsNumber(item, "ctr"), u"%"_s) + u" · CPC "_s +
                            compactOrDash(adsNumber(item, "cpc"))},
            {u"roas"_s, ratio(adsNumber(item, "roas"), u"x"_s)}});
    }
    return out;
}

} // namespace velto::center::marketing
