/*
 * Translates between the server's JSON and what the marketing views need: option tables, colours,
 * cards, rows and figures one way, and the request body of the lead form the other way. The option
 * tables are the common source for labels, chips and the form's choices, so a code added there
 * reaches all of them. Single cards and whole boards go through the same card builder, which
 * differs just in how long its cache lives. The lead form is a spec whose submit step passes the
 * values through leadBody before posting or putting them.
 */
#include "features/center/marketing/lead_records.h"

#include "core/api_path.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/form/form_field.h"
#include "features/center/marketing/record_readers.h"
#include "features/center/search/search_picker_state.h"

#include <QHash>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

namespace velto::center::marketing {
namespace {

QString text(const Json &row, const char *key)
{
    return recordText(row, key);
}

Json nnJson(const Json &value)
{
    return textOrNull(value);
}

QString joined(const QStringList &parts)
{
    return joinedParts(parts);
}

double amount(const Json &row, const char *key)
{
    return recordAmount(row, key);
}

} // namespace

const Options &leadStatusOptions()
{
    // Built on the first call and kept for the rest of the program, so callers may hold the
    // reference. The order here is the order in which optionRows lists the stages. A new stage
    // also needs a branch in leadStatusColor, or it gets the neutral colour.
    static const Options options = {{u"new"_s, u"Baru"_s},
                                    {u"contacted"_s, u"Dihubungi"_s},
                                    {u"qualified"_s, u"Qualified"_s},
                                    {u"proposal"_s, u"Proposal"_s},
                                    {u"negotiation"_s, u"Negosiasi"_s},
                                    {u"won"_s, u"Won"_s},
                                    {u"lost"_s, u"Lost"_s}};
    return options;
}

const Options &leadSourceOptions()
{
    static const Options options = {
        {u"whatsapp"_s, u"WhatsApp"_s},   {u"email"_s, u"Email"_s},
        {u"instagram"_s, u"Instagram"_s}, {u"facebook"_s, u"Facebook"_s},
        {u"website"_s, u"Website"_s},     {u"referral"_s, u"Referral"_s},
        {u"other"_s, u"Lainnya"_s}};
    return options;
}

const Options &channelOptions()
{
    static const Options options = {
        {u"instagram"_s, u"Instagram"_s},   {u"facebook"_s, u"Facebook"_s},
        {u"google_ads"_s, u"Google Ads"_s}, {u"tiktok"_s, u"TikTok"_s},
        {u"youtube"_s, u"YouTube"_s},       {u"email"_s, u"Email"_s},
        {u"other"_s, u"Lainnya"_s}};
    return options;
}

const Options &campaignStatusOptions()
{
    static const Options options = {
        {u"ideation"_s, u"Ideasi"_s},        {u"planning"_s, u"Perencanaan"_s},
        {u"in_production"_s, u"Produksi"_s}, {u"live"_s, u"Tayang"_s},
        {u"completed"_s, u"Selesai"_s},      {u"archived"_s, u"Diarsipkan"_s}};
    return options;
}

// Keeps the table's order, and puts the code under "value" and the text for the user under
// "label".
QVariantList optionRows(const Options &options)
{
    QVariantList out;
    for (const auto &[value, label] : options)
        out.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}});
    return out;
}

QColor leadStatusColor(const QString &status)
{
    if (status == u"new"_s)
        return twoTone(0xFF2F5A9E, 0xFF7FA6E6);
    if (status == u"contacted"_s)
        return twoTone(0xFF0F7480, 0xFF4DB8C2);
    if (status == u"qualified"_s)
        return twoTone(0xFF6A4A9A, 0xFFB094DD);
    if (status == u"proposal"_s)
        return twoTone(0xFF8F5C0E, 0xFFE2A746);
    // This stage has one fixed colour, where the other stages have a pair to choose from.
    if (status == u"negotiation"_s)
        return QColor::fromRgba(0xFFFF451A);
    if (status == u"won"_s)
        return twoTone(0xFF1B744C, 0xFF4CB884);
    if (status == u"lost"_s)
        return twoTone(0xFFC0341F, 0xFFF5826F);
    // A status outside the known seven, an empty one included, gets a neutral grey.
    return twoTone(0xFF5C5852, 0xFFB4AEA6);
}

// Serves campaign channels and lead sources alike, which is why it knows "whatsapp" although
// channelOptions does not list it. Sources without a branch, such as "website", "referral" and
// "other", end in the neutral grey at the bottom.
QColor channelColor(const QString &channel)
{
    if (channel == u"instagram"_s)
        return QColor::fromRgba(0xFFC13584);
    if (channel == u"facebook"_s)
        return QColor::fromRgba(0xFF1877F2);
    if (channel == u"google_ads"_s)
        return QColor::fromRgba(0xFF34A853);
    if (channel == u"tiktok"_s)
        return twoTone(0xFF242424, 0xFFF2F0EC);
    if (channel == u"youtube"_s)
        return QColor::fromRgba(0xFFFF0000);
    if (channel == u"email"_s)
        return twoTone(0xFF85602F, 0xFFE6C597);
    if (channel == u"whatsapp"_s)
        return QColor::fromRgba(0xFF25D366);
    return twoTone(0xFF5C5852, 0xFFB4AEA6);
}

// Keeps ASCII digits and plus signs and drops the rest: "(0812) 345-678" becomes "0812345678". The
// range test leaves out digits of other scripts, which QChar::isDigit would let through. A text
// with nothing to keep gives an empty string, which callers use as "no number".
QString dialNumber(const QString &phone)
{
    QString out;
    for (const QChar c : phone)
        if ((c >= u'0' && c <= u'9') || c == u'+')
            out.append(c);
    return out;
}

// Gives the international form without a plus. "0812 345" is cut to "0812345" and becomes
// "62812345"; "+62 812 345" ends as the same "62812345". Just one leading zero is replaced, and a
// number starting with another digit passes with no country code added. Filtering again makes it
// fit for raw phone texts as well as for dialNumber's result.
QString leadWaNumber(const QString &phone)
{
    QString number = dialNumber(phone).remove(u'+');
    if (number.startsWith(u'0'))
        number = u"62"_s + number.mid(1);
    return number;
}

QString leadActivityLabel(const QString &kind)
{
    static const Options labels = {
        {u"follow_up"_s, u"Follow up"_s}, {u"status_change"_s, u"Perubahan tahap"_s},
        {u"created"_s, u"Dibuat"_s},      {u"note"_s, u"Catatan"_s},
        {u"call"_s, u"Telepon"_s},        {u"meeting"_s, u"Meeting"_s}};
    for (const auto &[key, label] : labels)
        if (key == kind)
            return label;
    // An unlisted kind still reads as words: "site_visit" becomes "site visit". The copy is needed
    // because replace() changes the string in place.
    return QString(kind).replace(u'_', u' ');
}

namespace {

// What the cards of one board share: a board repeats the same few names, sources and round
// amounts on many cards, so each is worked out once.
struct LeadCardCache
{
    struct Source
    {
        QString label;
        // As "#AARRGGBB": a text reaches the view far cheaper than a colour value, and a colour
        // property takes it as it stands.
        QString color;
    };
    QHash<QString, QString> initials;
    QHash<QString, Source> sources;
    // Keyed by the exact amount, so two amounts that shorten to the same text still take an entry
    // each. Just amounts above zero are entered.
    QHash<double, QString> values;
};

QVariantMap cardOf(const Json &lead, LeadCardCache &cache)
{
    const QString source = text(lead, "source_channel");
    const double value = amount(lead, "estimated_value");
    const QString assignee = text(lead, "assigned_to_name");
    // The iterators stay usable down to the return because each belongs to a different hash. An
    // insert can invalidate iterators of its own hash, so a second insert into the same one must
    // not come between finding and reading.
    auto known = cache.initials.constFind(assignee);
    // Leads without an assignee share one entry under the empty name, with empty initials.
    if (known == cache.initials.constEnd())
        known = cache.initials.insert(assignee,
                                      assignee.isEmpty() ? QString() : fmt::initialsOf(assignee));
    auto channel = cache.sources.constFind(source);
    if (channel == cache.sources.constEnd())
        channel = cache.sources.insert(source, {labelFor(leadSourceOptions(), source),
                                                channelColor(source).name(QColor::HexArgb)});
    QString shownValue;
    // An amount of zero or less leaves the text empty, so the card shows no figure instead of a
    // zero.
    if (value > 0) {
        auto figure = cache.values.constFind(value);
        if (figure == cache.values.constEnd())
            figure = cache.values.insert(value, fmt::compactIdr(value));
        shownValue = *figure;
    }
    return {{u"id"_s, text(lead, "id")},
            {u"status"_s, text(lead, "pipeline_status")},
            {u"title"_s, text(lead, "name")},
            {u"subtitle"_s, joined({text(lead, "company_name"), text(lead, "campaign_name")})},
            {u"source"_s, channel->label},
            {u"sourceColor"_s, channel->color},
            {u"value"_s, shownValue},
            {u"assignee"_s, assignee},
            {u"initials"_s, *known}};
}

} // namespace

QVariantMap leadCard(const Json &lead)
{
    LeadCardCache cache;
    return cardOf(lead, cache);
}

// The list's counterpart of a card: the stage moves into a badge with its own colour, since a row
// has no column to show it. The initials are those of the lead, whereas a card carries those of
// the assignee.
QVariantMap leadRow(const Json &lead)
{
    const QString status = text(lead, "pipeline_status");
    const double value = amount(lead, "estimated_value");
    const QString name = text(lead, "name");
    return {{u"id"_s, text(lead, "id")},
            {u"initials"_s, fmt::initialsOf(name)},
            {u"title"_s, name},
            {u"subtitle"_s, joined({text(lead, "company_name"),
                                    labelFor(leadSourceOptions(), text(lead, "source_channel"))})},
            {u"meta"_s, joined({text(lead, "assigned_to_name"),
                                core::relativeTime(text(lead, "updated_at"))})},
            {u"trailing"_s, value > 0 ? fmt::compactIdr(value) : QString()},
            {u"badge"_s, labelFor(leadStatusOptions(), status)},
            {u"badgeColor"_s, leadStatusColor(status)}};
}

// Columns come out in the order the server sent them, and a stage without leads still gets its
// column, with no cards and a total of 0. The column id is the stage code, the same kind of value
// each card carries under "status".
QVariantList pipelineColumns(const std::vector<Json> &pipeline)
{
    QVariantList out;
    LeadCardCache cache;
    for (const Json &element : pipeline) {
        const QString status = text(element, "status");
        // The server's own label wins; the built-in stage name steps in when that label is empty.
        QString title = text(element, "label");
        if (title.isEmpty())
            title = labelFor(leadStatusOptions(), status);
        QVariantList cards;
        double total = 0;
        // Read in place: a big board is not copied lead by lead first.
        const Json &leads = core::memberOf(element, "leads");
        if (leads.is_array()) {
            // An upper bound, as entries that are not objects are skipped below and add neither a
            // card nor an amount.
            cards.reserve(static_cast<qsizetype>(leads.size()));
            for (const Json &lead : leads) {
                if (!lead.is_object())
                    continue;
                cards.append(cardOf(lead, cache));
                // Sums the raw amounts and shortens the result once, so rounding on the cards does
                // not add up. Leads of 1500000, 0 and 2500000 total 4000000, though the middle
                // card shows no value.
                total += amount(lead, "estimated_value");
            }
        }
        out.append(QVariantMap{{u"id"_s, status},
                               {u"title"_s, title},
                               {u"color"_s, leadStatusColor(status)},
                               {u"subtitle"_s, fmt::compactIdr(total)},
                               {u"cards"_s, cards}});
    }
    return out;
}

QVariantList summaryFigures(const Json &summary)
{
    // Without a summary object there are no figures at all, rather than three zeros.
    if (!summary.is_object())
        return {};
    const auto count = [&summary](const char *key) {
        // The cast drops any fraction, so a count is written as a whole number.
        return QString::number(static_cast<qint64>(amount(summary, key)));
    };
    return {QVariantMap{{u"label"_s, u"Total leads"_s}, {u"value"_s, count("total_leads")}},
            QVariantMap{{u"label"_s, u"Won"_s}, {u"value"_s, count("won_leads")}},
            QVariantMap{{u"label"_s, u"Konversi"_s},
                        {u"value"_s, fmt::fixed(amount(summary, "conversion_rate"), 1) + u"%"_s}}};
}

// The headline uses the counts in the answer and not the length of the error list. With 45 failed
// rows and 45 errors it still says 45, while the list below stops at 30.
QVariantMap importResult(const Json &answer)
{
    const auto count = [&answer](const char *key) {
        return QString::number(static_cast<qint64>(amount(answer, key)));
    };
    QStringList errors;
    for (const Json &error : CenterApi::rows(core::memberOf(answer, "errors"))) {
        if (errors.size() == 30)
            break;
        errors.append(u"Baris "_s + text(error, "row") + u": "_s + text(error, "message"));
    }
    return {{u"headline"_s,
             count("success_count") + u" berhasil, "_s + count("failed_count") + u" gagal."_s},
            {u"errors"_s, errors}};
}

// The spec can outlive the client passed in, so the search holds a guarded pointer and picks the
// client anew at each call.
std::shared_ptr<const PickerSpec> campaignPicker(CenterApi &api)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Kampanye"_s;
    spec->allowClear = true;
    QPointer<CenterApi> client(&api);
    // The query is taken by value so that it lives in the coroutine's own frame. Captures live in
    // the lambda object instead; this one is read before the co_await, and code after the await
    // should not count on it.
    spec->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        CenterApi &center = client ? *client : CenterApi::instance();
        // Filled one by one: GCC 12 cannot build a braced list inside a coroutine.
        CenterQuery search;
        search.emplace_back(u"search"_s, Json(core::utf8(query)));
        // Just the first page of 30 is asked for, so a campaign beyond it is reached by typing a
        // narrower search.
        search.emplace_back(u"page"_s, Json(1));
        search.emplace_back(u"per_page"_s, Json(30));
        const CenterPage page = co_await center.page(u"/marketing/campaigns"_s, std::move(search));
        std::vector<PickItem> out;
        for (const Json &row : page.rows) {
            PickItem item;
            item.id = text(row, "id");
            item.name = text(row, "name");
            item.subtitle = labelFor(leadSourceOptions(), text(row, "channel"));
            out.push_back(std::move(item));
        }
        co_return out;
    };
    return spec;
}

// An id in the lead decides between the two uses: it sets the title here and the request in
// onSubmit. A null or empty lead gives the form for a new one.
FormPageState::Spec leadFormSpec(CenterApi &api, const Json &lead)
{
    const QString id = text(lead, "id");
    FormPageState::Spec spec;
    spec.title = id.isEmpty() ? u"Lead baru"_s : u"Ubah lead"_s;
    FF name = field(u"name"_s, u"Nama"_s, FT::Text);
    name.required = true;
    FF source = field(u"source_channel"_s, u"Sumber"_s, FT::Select);
    source.required = true;
    source.options = leadSourceOptions();
    FF stage = field(u"pipeline_status"_s, u"Tahap"_s, FT::Select);
    stage.required = true;
    stage.options = leadStatusOptions();
    FF campaign = field(u"campaign_id"_s, u"Kampanye"_s, FT::Pick);
    campaign.onPick = campaignPicker(api);
    // The lead's JSON holds the id and the name of the campaign side by side; this names the
    // second. The owner field below does the same, and leadBody later sends the ids without the
    // names.
    campaign.labelKey = u"campaign_name"_s;
    FF owner = field(u"assigned_to"_s, u"Ditangani oleh"_s, FT::Pick);
    owner.onPick = pickers::user(api, u"Penanggung jawab"_s, true);
    owner.labelKey = u"assigned_to_name"_s;
    spec.fields = {name,
                   field(u"company_name"_s, u"Perusahaan"_s, FT::Text),
                   field(u"phone"_s, u"Telepon / WhatsApp"_s, FT::Phone),
                   field(u"email"_s, u"Email"_s, FT::Email),
                   source,
                   stage,
                   field(u"estimated_value"_s, u"Estimasi nilai"_s, FT::Money),
                   campaign,
                   owner,
                   field(u"notes"_s, u"Catatan"_s, FT::Multiline)};
    QPointer<CenterApi> center(&api);
    // The id is captured as a copy, because the lead is a reference that may be gone by the time
    // the form is submitted. Both requests discard the server's answer, so the form gets a plain
    // true. A failure that the client throws passes through to the form.
    spec.onSubmit = [center, id](Json values) -> QCoro::Task<Json> {
        CenterApi &client = center ? *center : CenterApi::instance();
        Json body = leadBody(values);
        if (id.isEmpty())
            co_await client.post(u"/marketing/leads"_s, std::move(body));
        else
            co_await client.put(u"/marketing/leads/"_s + core::pathSegment(id), std::move(body));
        co_return Json(true);
    };
    return spec;
}

// An existing lead is handed over whole, with keys the form does not show. A new one starts with a
// source and a stage, so both required selects are already filled. The nested braces become a JSON
// object because each inner pair starts with a string.
Json leadFormInitial(const Json &lead)
{
    if (lead.is_object() && !lead.empty())
        return lead;
    return {{"source_channel", "whatsapp"}, {"pipeline_status", "new"}};
}

// Picks the keys one by one instead of forwarding the values, which for an edited lead also hold
// things like its id and display names. Each key is present on every call, so a field the user
// emptied is sent too and not left out. The three required fields go as they are; the optional
// texts and ids pass through textOrNull.
Json leadBody(const Json &values)
{
    Json body = Json::object();
    body["name"] = core::memberOf(values, "name");
    body["phone"] = nnJson(core::memberOf(values, "phone"));
    body["email"] = nnJson(core::memberOf(values, "email"));
    body["source_channel"] = core::memberOf(values, "source_channel");
    body["pipeline_status"] = core::memberOf(values, "pipeline_status");
    body["campaign_id"] = nnJson(core::memberOf(values, "campaign_id"));
    body["assigned_to"] = nnJson(core::memberOf(values, "assigned_to"));
    body["notes"] = nnJson(core::memberOf(values, "notes"));
    body["company_name"] = nnJson(core::memberOf(values, "company_name"));
    const Json &value = core::memberOf(values, "estimated_value");
    // An estimate that is not a JSON number, such as null or a text, is sent as 0.
    body["estimated_value"] = value.is_number() ? value : Json(0);
    return body;
}

} // namespace velto::center::marketing
