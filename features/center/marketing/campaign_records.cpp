/*
 * Converts campaign and board JSON into the maps the screens display, and form values back into
 * request bodies. Reading goes through the small text and amount helpers, so cards, rows and
 * totals treat missing fields alike. The two form builders return a spec whose submit handler
 * picks POST or PUT from the id captured when the spec was built, and matching functions supply
 * the initial values. Apart from those submit handlers, the functions keep no state between calls
 * beyond the constant colour list.
 */
#include "features/center/marketing/campaign_records.h"

#include "core/api_path.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/form/form_field.h"
#include "features/center/marketing/lead_records.h"
#include "features/center/search/search_picker_state.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

namespace velto::center::marketing {
namespace {

QString campaignText(const Json &row, const char *key)
{
    return fmt::s(core::memberOf(row, key));
}

// A value that cannot be read as a number counts as 0, which lets sums, sorting and counts go on
// without a separate check.
double campaignAmount(const Json &row, const char *key)
{
    return fmt::number(core::memberOf(row, key)).value_or(0);
}

// Returns JSON null when fmt::nn yields no text, so an optional field that was left out is sent as
// an explicit null rather than as an empty string.
Json trimmedOrNull(const Json &value)
{
    const std::optional<QString> trimmed = fmt::nn(value);
    return trimmed ? Json(core::utf8(*trimmed)) : Json();
}

// Upper-casing makes "usd" and "USD" one currency when budgets are added up. No code gives
// nullopt, which budgetTotals counts as rupiah.
std::optional<QString> currencyOf(const Json &campaign)
{
    const QString currency = campaignText(campaign, "budget_currency").toUpper();
    if (currency.isEmpty())
        return std::nullopt;
    return currency;
}

QString period(const Json &campaign)
{
    return fmt::fmtDay(campaignText(campaign, "start_date")) + u" – "_s +
           fmt::fmtDay(campaignText(campaign, "end_date"));
}

} // namespace

const Options &columnColorOptions()
{
    // Built once and returned by reference, so callers may hold on to it. The codes are upper-case
    // because colorCode produces upper-case text, and the current colour has to equal an option's
    // value to match it.
    static const Options options = {{u"#64748B"_s, u"Abu-abu"_s}, {u"#2456A5"_s, u"Biru"_s},
                                    {u"#0E7C86"_s, u"Teal"_s},    {u"#1F8A5B"_s, u"Hijau"_s},
                                    {u"#B7791F"_s, u"Kuning"_s},  {u"#EA4A1F"_s, u"Oranye"_s},
                                    {u"#C63D2A"_s, u"Merah"_s},   {u"#6B3FA0"_s, u"Ungu"_s}};
    return options;
}

QString colorCode(const QColor &color)
{
    // HexRgb leaves out the alpha channel, and QColor writes lower-case digits: the purple comes
    // out as "#6b3fa0" and becomes "#6B3FA0", the form used in the option list.
    return color.name(QColor::HexRgb).toUpper();
}

QColor columnColor(const QString &text)
{
    return fmt::hexColor(
        text, VeltoColors::pick(QColor::fromRgba(0xFFB2365F), QColor::fromRgba(0xFFEA82A3)));
}

QString budgetTotals(const std::vector<Json> &campaigns)
{
    double rupiah = 0;
    // A vector instead of a map keeps the other currencies in the order in which they first appear
    // among the campaigns.
    std::vector<std::pair<QString, double>> others;
    for (const Json &campaign : campaigns) {
        const double amount = campaignAmount(campaign, "budget_amount");
        const std::optional<QString> currency = currencyOf(campaign);
        if (!currency || *currency == u"IDR"_s) {
            rupiah += amount;
            continue;
        }
        // A linear search is enough for a handful of currencies. With budgets of 200 "usd", 50
        // "EUR" and 300 "USD", the list ends as USD 500, then EUR 50.
        const auto it = std::find_if(others.begin(), others.end(),
                                     [&currency](const auto &o) { return o.first == *currency; });
        if (it == others.end())
            others.emplace_back(*currency, amount);
        else
            it->second += amount;
    }
    QStringList parts;
    // A zero rupiah sum is left out when another currency has an entry, so a column holding just
    // USD 500 shows that alone. With no other currency the zero is shown, which also gives an
    // empty column a subtitle.
    if (rupiah != 0 || others.empty())
        parts.append(fmt::compactIdr(rupiah));
    for (const auto &[currency, amount] : others)
        parts.append(fmt::money(amount, currency));
    return parts.join(u" · "_s);
}

QVariantMap campaignCard(const Json &campaign)
{
    const QString channel = campaignText(campaign, "channel");
    // A missing count reads as 0, and the card then carries an empty text instead of "0 lampiran".
    const auto attachments = static_cast<qint64>(campaignAmount(campaign, "attachment_count"));
    const QString person = campaignText(campaign, "pic_employee_name");
    return {{u"id"_s, campaignText(campaign, "id")},
            {u"title"_s, campaignText(campaign, "name")},
            {u"subtitle"_s, period(campaign)},
            {u"channel"_s, labelFor(channelOptions(), channel)},
            {u"channelColor"_s, channelColor(channel)},
            {u"attachments"_s,
             attachments > 0 ? QString::number(attachments) + u" lampiran"_s : QString()},
            {u"person"_s, person},
            {u"initials"_s, person.isEmpty() ? QString() : fmt::initialsOf(person)},
            {u"accent"_s, channelColor(channel)}};
}

QVariantMap campaignRow(const Json &campaign)
{
    const QString channel = campaignText(campaign, "channel");
    const QString status = campaignText(campaign, "status");
    QString meta = period(campaign);
    // The separator is added together with the name, so a campaign without a PIC shows its period
    // with no trailing dot.
    if (const QString person = campaignText(campaign, "pic_employee_name"); !person.isEmpty())
        meta += u" · "_s + person;
    return {{u"id"_s, campaignText(campaign, "id")},
            {u"color"_s, channelColor(channel)},
            {u"title"_s, campaignText(campaign, "name")},
            {u"subtitle"_s,
             labelFor(channelOptions(), channel) + u" · "_s +
                 fmt::money(campaignAmount(campaign, "budget_amount"), currencyOf(campaign))},
            {u"meta"_s, meta},
            {u"status"_s, status},
            {u"statusLabel"_s, labelFor(campaignStatusOptions(), status)}};
}

QVariantList kanbanColumns(const std::vector<Json> &columns)
{
    // Sorting works on a copy because the caller's vector is const. The sort is stable, so columns
    // with equal positions keep the order of the answer: positions 2, missing, 1 come out as
    // missing (0), 1, 2.
    std::vector<Json> sorted = columns;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json &a, const Json &b) {
        return campaignAmount(a, "position") < campaignAmount(b, "position");
    });
    QVariantList out;
    for (const Json &column : sorted) {
        // The same campaigns feed both the cards and the subtitle, so the budget shown covers
        // exactly the cards in the column.
        const std::vector<Json> campaigns = CenterApi::rows(core::memberOf(column, "campaigns"));
        QVariantList cards;
        for (const Json &campaign : campaigns)
            cards.append(campaignCard(campaign));
        out.append(QVariantMap{{u"id"_s, campaignText(column, "id")},
                               {u"title"_s, campaignText(column, "name")},
                               {u"color"_s, columnColor(campaignText(column, "color"))},
                               {u"subtitle"_s, budgetTotals(campaigns)},
                               {u"cards"_s, cards}});
    }
    return out;
}

QVariantList columnMenu(int index, int count)
{
    QVariantList rows{
        QVariantMap{{u"id"_s, u"edit"_s}, {u"label"_s, u"Ubah"_s}, {u"icon"_s, u"edit"_s}}};
    // The moves are offered only where a neighbour exists. Of three columns, the first gets edit,
    // right and delete, the middle one all four entries, and the last edit, left and delete; a
    // single column gets just edit and delete.
    if (index > 0)
        rows.append(QVariantMap{
            {u"id"_s, u"left"_s}, {u"label"_s, u"Geser ke kiri"_s}, {u"icon"_s, u"arrow_back"_s}});
    if (index < count - 1)
        rows.append(QVariantMap{{u"id"_s, u"right"_s},
                                {u"label"_s, u"Geser ke kanan"_s},
                                {u"icon"_s, u"arrow_forward"_s}});
    rows.append(QVariantMap{{u"id"_s, u"delete"_s},
                            {u"label"_s, u"Hapus kolom"_s},
                            {u"icon"_s, u"delete"_s},
                            {u"danger"_s, true}});
    return rows;
}

QStringList reordered(QStringList ids, int index, int step)
{
    // Both positions must lie inside the list, otherwise it comes back unchanged. For a, b, c,
    // index 1 with step 1 gives a, c, b, while index 0 with step -1 points at -1 and changes
    // nothing.
    const int other = index + step;
    if (index >= 0 && index < ids.size() && other >= 0 && other < ids.size())
        ids.swapItemsAt(index, other);
    return ids;
}

FormPageState::Spec columnFormSpec(CenterApi &api, const QString &id)
{
    FormPageState::Spec spec;
    spec.title = id.isEmpty() ? u"Kolom baru"_s : u"Ubah kolom"_s;
    FF name = field(u"name"_s, u"Nama kolom"_s, FT::Text);
    name.required = true;
    name.minLength = 2;
    FF color = field(u"color"_s, u"Warna"_s, FT::Select);
    color.options = columnColorOptions();
    spec.fields = {name, color};
    // The form can be submitted long after this function has returned, so the handler holds a
    // guarded pointer instead of the reference and falls back to the shared client if this one is
    // gone.
    QPointer<CenterApi> center(&api);
    spec.onSubmit = [center, id](Json values) -> QCoro::Task<Json> {
        CenterApi &client = center ? *center : CenterApi::instance();
        // Only the name and the colour are copied over, so nothing else among the form's values
        // reaches the request.
        Json body = Json::object();
        body["name"] = core::memberOf(values, "name");
        body["color"] = core::memberOf(values, "color");
        if (id.isEmpty())
            co_await client.post(u"/marketing/columns"_s, std::move(body));
        else
            co_await client.put(u"/marketing/columns/"_s + core::pathSegment(id), std::move(body));
        co_return Json(true);
    };
    return spec;
}

Json columnFormInitial(const QString &title, const QColor &color, bool isNew)
{
    // A new column ignores title and color and starts with purple, which must stay one of the
    // codes in columnColorOptions for the select to show it.
    if (isNew)
        return {{"color", "#6B3FA0"}};
    return {{"name", core::utf8(title)}, {"color", core::utf8(colorCode(color))}};
}

FormPageState::Spec campaignFormSpec(CenterApi &api, const Json &campaign,
                                     std::function<void(QString)> toast)
{
    // An empty id, as read from an empty object, means a new campaign. It sets the title here and
    // later makes the submit handler POST; any other id leads to a PUT on that campaign.
    const QString id = campaignText(campaign, "id");
    FormPageState::Spec spec;
    spec.title = id.isEmpty() ? u"Kampanye baru"_s : u"Ubah kampanye"_s;
    FF name = field(u"name"_s, u"Nama kampanye"_s, FT::Text);
    name.required = true;
    FF channel = field(u"channel"_s, u"Kanal"_s, FT::Select);
    channel.required = true;
    channel.options = channelOptions();
    FF status = field(u"status"_s, u"Status"_s, FT::Select);
    status.required = true;
    status.options = campaignStatusOptions();
    FF budget = field(u"budget_amount"_s, u"Anggaran"_s, FT::Money);
    budget.required = true;
    FF currency = field(u"budget_currency"_s, u"Mata uang"_s, FT::Text);
    currency.hint = u"IDR"_s;
    currency.maxLength = 3;
    FF person = field(u"pic_employee_id"_s, u"PIC"_s, FT::Pick);
    person.onPick =
        pickers::employee(api, u"PIC kampanye"_s, true, true, u"active"_s, std::move(toast));
    // The picked employee is stored by id, while the name shown beside it is read from this key.
    // campaignBody sends the id and leaves the name out.
    person.labelKey = u"pic_employee_name"_s;
    FF start = field(u"start_date"_s, u"Mulai"_s, FT::Date);
    start.required = true;
    FF end = field(u"end_date"_s, u"Selesai"_s, FT::Date);
    end.required = true;
    spec.fields = {name,
                   channel,
                   status,
                   budget,
                   currency,
                   person,
                   start,
                   end,
                   field(u"description"_s, u"Deskripsi"_s, FT::Multiline),
                   field(u"brief_text"_s, u"Brief"_s, FT::Multiline)};
    QPointer<CenterApi> center(&api);
    spec.onSubmit = [center, id](Json values) -> QCoro::Task<Json> {
        CenterApi &client = center ? *center : CenterApi::instance();
        // The body is built from the submitted values alone; the campaign the form was opened with
        // is not merged in.
        Json body = campaignBody(values);
        if (id.isEmpty())
            co_await client.post(u"/marketing/campaigns"_s, std::move(body));
        else
            co_await client.put(u"/marketing/campaigns/"_s + core::pathSegment(id),
                                std::move(body));
        co_return Json(true);
    };
    return spec;
}

Json campaignFormInitial(const Json &campaign, const QDate &today)
{
    // An existing campaign is returned whole, including members that no field edits. They do no
    // harm on saving because campaignBody picks its members by name.
    if (campaign.is_object() && !campaign.empty())
        return campaign;
    // The defaults fill required fields of a new campaign but leave name and budget to the user.
    // The end date is 30 days after the start: opened on 1 March, the form proposes 31 March.
    return {{"channel", "instagram"},
            {"status", "ideation"},
            {"budget_currency", "IDR"},
            {"start_date", core::utf8(today.toString(Qt::ISODate))},
            {"end_date", core::utf8(today.addDays(30).toString(Qt::ISODate))}};
}

Json campaignBody(const Json &values)
{
    Json body = Json::object();
    body["name"] = core::memberOf(values, "name");
    body["description"] = trimmedOrNull(core::memberOf(values, "description"));
    body["channel"] = core::memberOf(values, "channel");
    const Json &amount = core::memberOf(values, "budget_amount");
    // Anything but a JSON number, an absent amount included, is sent as 0, so the member is always
    // numeric.
    body["budget_amount"] = amount.is_number() ? amount : Json(0);
    const Json currency = trimmedOrNull(core::memberOf(values, "budget_currency"));
    // A blank currency becomes "IDR", in line with the field's hint and with budgetTotals, which
    // counts a campaign without a currency as rupiah.
    body["budget_currency"] = currency.is_null() ? Json("IDR") : currency;
    body["pic_employee_id"] = trimmedOrNull(core::memberOf(values, "pic_employee_id"));
    body["start_date"] = core::memberOf(values, "start_date");
    body["end_date"] = core::memberOf(values, "end_date");
    body["brief_text"] = trimmedOrNull(core::memberOf(values, "brief_text"));
    body["status"] = core::memberOf(values, "status");
    return body;
}

QVariantMap attachmentRow(const Json &attachment, const QString &campaignId)
{
    const QString type = campaignText(attachment, "file_type");
    QString stored = campaignText(attachment, "file_path");
    // The stored path may use either kind of slash. After the replacement one split is enough:
    // "a\b\plan.pdf" becomes "a/b/plan.pdf", and its last section is "plan.pdf". A path without
    // any slash is used whole.
    stored.replace(u'\\', u'/');
    // Only this last part goes into the download path, below the campaign's own folder. The title
    // and fileName come from "file_name" instead, so the name shown can differ from the stored
    // one.
    const QString last = stored.section(u'/', -1);
    return {{u"id"_s, campaignText(attachment, "id")},
            {u"glyph"_s, type.startsWith(u"image"_s) ? u"image"_s : u"description"_s},
            {u"title"_s, campaignText(attachment, "file_name")},
            {u"subtitle"_s, core::formatBytes(campaignAmount(attachment, "file_size")) + u" · "_s +
                                core::relativeTime(campaignText(attachment, "created_at"))},
            {u"path"_s, u"/files/campaigns/"_s + core::pathSegment(campaignId) + u"/"_s +
                            core::pathSegment(last)},
            {u"fileName"_s, campaignText(attachment, "file_name")},
            {u"mime"_s, type}};
}

} // namespace velto::center::marketing
