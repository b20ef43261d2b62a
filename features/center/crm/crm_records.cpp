/*
 * Turns CRM rows into the maps that cards and tiles show and form values into request bodies, and
 * builds the form and picker specs that send those requests. A row goes one way through
 * clientFormInitial into a form, and the edited values come back through clientBody or
 * contactFormBody. The specs' callbacks outlive the call that builds them, so they hold the ids by
 * value and the api by QPointer, and they await their requests through guard or guardPage. A
 * refusal recognised there sets a flag in HubRegistry, which blocked() reads back; the label and
 * icon tables are constant.
 */
#include "features/center/crm/crm_records.h"

#include "core/api_path.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_session.h"
#include "features/center/hub/hub_registry.h"
#include "features/center/marketing/record_readers.h"
#include "features/center/search/search_picker_state.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSet>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::core::VeltoColors;

namespace velto::center::crm {
namespace {

// The request bodies pass their optional members through here, while required ones such as name
// bypass it.
Json nnJson(const Json &value)
{
    return marketing::textOrNull(value);
}

using marketing::twoTone;

// The palette's secondary text and kraft ink, as the CRM draws "other" and e-mail.
QColor secondaryInk()
{
    return twoTone(0xFF5C5852, 0xFFB4AEA6);
}

QColor kraftInk()
{
    return twoTone(0xFF85602F, 0xFFE6C597);
}

// Lets a caller choose its own fallback before asking labelFor. The keys compare exactly, so case
// matters.
bool known(const Options &options, const QString &value)
{
    for (const auto &[key, label] : options)
        if (key == value)
            return true;
    return false;
}

} // namespace

QString str(const Json &row, const char *key)
{
    return marketing::recordText(row, key);
}

QString joined(const QStringList &parts)
{
    return marketing::joinedParts(parts);
}

const Options &clientTypes()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The keys are the client_type values sent to the server; only the labels are for
    // display.
    static const Options table = {
        {u"swasta"_s, u"Swasta"_s},   {u"kementerian"_s, u"Kementerian"_s},
        {u"lembaga"_s, u"Lembaga"_s}, {u"pemda"_s, u"Pemda"_s},
        {u"bumn"_s, u"BUMN"_s},       {u"lainnya"_s, u"Lainnya"_s}};
    return table;
}

const Options &activityKinds()
{
    // A kind added here also needs a row in activityChips and a case in activityIcon and
    // activityColor, or it is drawn as a note.
    static const Options table = {{u"call"_s, u"Telepon"_s},    {u"meeting"_s, u"Rapat"_s},
                                  {u"visit"_s, u"Kunjungan"_s}, {u"whatsapp"_s, u"WhatsApp"_s},
                                  {u"email"_s, u"Email"_s},     {u"note"_s, u"Catatan"_s}};
    return table;
}

const Options &activityChips()
{
    static const Options table = {{u"call"_s, u"Telepon"_s},    {u"meeting"_s, u"Rapat"_s},
                                  {u"visit"_s, u"Kunjungan"_s}, {u"whatsapp"_s, u"WA"_s},
                                  {u"email"_s, u"Email"_s},     {u"note"_s, u"Catatan"_s}};
    return table;
}

QString clientTypeLabel(const QString &type)
{
    return labelFor(clientTypes(), type);
}

QString clientTypeIcon(const QString &type)
{
    // "lainnya" has no row on purpose of the fallback: it gets "category", the same icon as a type
    // the table does not know.
    static const Options icons = {{u"swasta"_s, u"business"_s},
                                  {u"kementerian"_s, u"account_balance"_s},
                                  {u"lembaga"_s, u"apartment"_s},
                                  {u"pemda"_s, u"location_city"_s},
                                  {u"bumn"_s, u"factory"_s}};
    return known(icons, type) ? labelFor(icons, type) : u"category"_s;
}

QColor clientTypeColor(const QString &type)
{
    if (type == u"swasta"_s)
        return twoTone(0xFF2F5A9E, 0xFF7FA6E6);
    if (type == u"kementerian"_s)
        return twoTone(0xFF6A4A9A, 0xFFB094DD);
    if (type == u"lembaga"_s)
        return twoTone(0xFF0F7480, 0xFF4DB8C2);
    if (type == u"pemda"_s)
        return kraftInk();
    if (type == u"bumn"_s)
        return QColor::fromRgba(0xFFFF451A);
    return secondaryInk();
}

QString activityLabel(const QString &kind)
{
    // An unlisted "site_survey" reads "site survey". The copy is needed because replace edits the
    // string in place and kind is const.
    return known(activityKinds(), kind) ? labelFor(activityKinds(), kind)
                                        : QString(kind).replace(u'_', u' ');
}

QString activityIcon(const QString &kind)
{
    // "note" is left to the fallback below, which unknown kinds share.
    static const Options icons = {{u"call"_s, u"call"_s},
                                  {u"meeting"_s, u"groups"_s},
                                  {u"visit"_s, u"place"_s},
                                  {u"whatsapp"_s, u"chat"_s},
                                  {u"email"_s, u"mail"_s}};
    return known(icons, kind) ? labelFor(icons, kind) : u"sticky_note_2"_s;
}

QColor activityColor(const QString &kind)
{
    if (kind == u"call"_s)
        return twoTone(0xFF2F5A9E, 0xFF7FA6E6);
    if (kind == u"meeting"_s)
        return twoTone(0xFF6A4A9A, 0xFFB094DD);
    if (kind == u"visit"_s)
        return QColor::fromRgba(0xFFFF451A);
    if (kind == u"whatsapp"_s)
        return QColor::fromRgba(0xFF1FA855);
    if (kind == u"email"_s)
        return kraftInk();
    return secondaryInk();
}

QString ago(const QString &time)
{
    const QString r = core::relativeTime(time);
    // The test is on the words relativeTime ends with, so changing its unit words would silently
    // drop "lalu" here.
    if (r.endsWith(u"mnt"_s) || r.endsWith(u"jam"_s) || r.endsWith(u"hari"_s))
        return r + u" lalu"_s;
    return r;
}

QStringList tagsOf(const Json &value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    for (const Json &element : value) {
        const QString text = core::textOf(element);
        // Trimming only decides whether an element counts; the text is kept as it came. [" vip ",
        // "", null] gives [" vip "].
        if (!element.is_null() && !text.trimmed().isEmpty())
            out.append(text);
    }
    return out;
}

QString waNumber(const QString &raw)
{
    QString digits;
    // Compares with the ASCII digits only, so "+", blanks, dashes and digits of other scripts are
    // all dropped.
    for (const QChar c : raw)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    // "0812-3456" becomes "08123456" and then "628123456". A number already written "+62 812..."
    // starts with "6" by now and passes both tests unchanged.
    if (digits.startsWith(u'0'))
        return u"62"_s + digits.mid(1);
    if (digits.startsWith(u'8'))
        return u"62"_s + digits;
    return digits;
}

QString waLink(const QString &number)
{
    return u"https://wa.me/"_s + number;
}

QString webUrl(const QString &address)
{
    if (address.startsWith(u"http://"_s) || address.startsWith(u"https://"_s))
        return address;
    return u"https://"_s + address;
}

bool isInternalOnly(const std::exception_ptr &error)
{
    try {
        // Rethrowing is the way to learn what an exception_ptr holds. A null pointer throws
        // nothing and, like any failure other than a CenterError, ends in false.
        if (error)
            std::rethrow_exception(error);
    } catch (const CenterError &e) {
        // The marker may arrive as the error code or inside the message. In the message it counts
        // only with status 403, so another failure that happens to mention it does not close the
        // CRM, and neither does a plain 403.
        return e.code() == u"INTERNAL_ONLY"_s ||
               (e.status() == 403 && e.message().contains(u"INTERNAL_ONLY"_s));
    } catch (...) {
    }
    return false;
}

namespace {

void noteRefusal(const std::exception_ptr &error, const std::function<void()> &onBlocked)
{
    if (!isInternalOnly(error))
        return;
    // Set before the callback runs, so onBlocked already finds the CRM marked as closed.
    HubRegistry::setCrmInternalOnly(true);
    // The callback is optional. Calling an empty std::function would throw bad_function_call and
    // hide the request's own failure from the caller.
    if (onBlocked)
        onBlocked();
}

} // namespace

// Both parameters are taken by value so that they live in the coroutine frame: onBlocked is needed
// only after the request has suspended and failed, when the caller's copy may be gone.
QCoro::Task<Json> guard(QCoro::Task<Json> request, std::function<void()> onBlocked)
{
    std::exception_ptr failure;
    try {
        co_return co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached only after a failure, since success leaves through co_return above. That keeps
    // failure non-null, which rethrow_exception requires.
    noteRefusal(failure, onBlocked);
    std::rethrow_exception(failure);
}

// The same steps as guard with a page as the result; a change to one belongs in all three.
QCoro::Task<CenterPage> guardPage(QCoro::Task<CenterPage> request, std::function<void()> onBlocked)
{
    std::exception_ptr failure;
    try {
        co_return co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    noteRefusal(failure, onBlocked);
    std::rethrow_exception(failure);
}

// The same steps as guard for a list of rows.
QCoro::Task<std::vector<Json>> guardList(QCoro::Task<std::vector<Json>> request,
                                         std::function<void()> onBlocked)
{
    std::exception_ptr failure;
    try {
        co_return co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    noteRefusal(failure, onBlocked);
    std::rethrow_exception(failure);
}

bool blocked()
{
    return HubRegistry::crmInternalOnly();
}

PickItem clientItem(const Json &row)
{
    PickItem item;
    item.id = str(row, "id");
    item.name = str(row, "name");
    const QString type = str(row, "client_type");
    // An empty type is passed on as an empty part, so joined drops it instead of showing a blank
    // label. "swasta" in Bandung gives "Swasta · Bandung"; a row with only a city gives just the
    // city.
    item.subtitle = joined({type.isEmpty() ? QString() : clientTypeLabel(type), str(row, "city")});
    QVariantMap raw;
    // Iterator keys exist only for objects, and nlohmann throws when asked for one on another
    // type. Such a row leaves raw empty.
    if (row.is_object())
        for (auto it = row.begin(); it != row.end(); ++it)
            raw.insert(QString::fromStdString(it.key()), fmt::s(*it));
    item.raw = raw;
    return item;
}

std::shared_ptr<const PickerSpec> clientPicker(CenterApi &api, bool allowClear)
{
    auto spec = std::make_shared<PickerSpec>();
    spec->title = u"Pilih klien"_s;
    spec->allowClear = allowClear;
    QPointer<CenterApi> client(&api);
    // The capture lives in the closure stored in the spec, not in the coroutine frame, so it is
    // read only before the co_await. The query is a by-value parameter and does live in the frame.
    spec->search = [client](QString query) -> QCoro::Task<std::vector<PickItem>> {
        // The pointer turns null when the api object is destroyed; the search then goes through
        // the shared instance instead of a dangling reference.
        CenterApi &center = client ? *client : CenterApi::instance();
        // Filled one by one: GCC 12 cannot build a braced list inside a coroutine.
        CenterQuery search;
        search.emplace_back(u"search"_s, Json(core::utf8(query)));
        search.emplace_back(u"page"_s, Json(1));
        search.emplace_back(u"per_page"_s, Json(30));
        auto request = center.page(u"/crm/clients"_s, std::move(search));
        auto guarded = guardPage(std::move(request));
        const CenterPage page = co_await std::move(guarded);
        std::vector<PickItem> out;
        // Caps the list again in case the answer holds more rows than per_page asked for: 45 rows
        // still give 30 items.
        for (std::size_t i = 0; i < page.rows.size() && i < 30; ++i)
            out.push_back(clientItem(page.rows[i]));
        co_return out;
    };
    return spec;
}

QStringList splitTags(const QString &text)
{
    QStringList out;
    // "vip, tender 2026,, vip" gives ["vip", "tender 2026"]: the first occurrence keeps its place.
    // The comparison respects case, so "VIP" and "vip" both stay.
    for (const QString &piece : text.split(u','))
        if (const QString tag = piece.trimmed(); !tag.isEmpty() && !out.contains(tag))
            out.append(tag);
    return out;
}

FormPageState::Spec clientFormSpec(CenterApi &api, const Json &client)
{
    // An empty id means a new client. This one value decides the title, the button and, at submit,
    // between POST and PUT.
    const QString id = str(client, "id");
    FormPageState::Spec spec;
    spec.title = id.isEmpty() ? u"Klien baru"_s : u"Ubah klien"_s;
    spec.submitLabel = id.isEmpty() ? u"Simpan klien"_s : u"Simpan perubahan"_s;
    FF type = field(u"client_type"_s, u"Jenis instansi"_s, FT::Select);
    type.required = true;
    type.options = clientTypes();
    FF name = field(u"name"_s, u"Nama klien / instansi"_s, FT::Text);
    name.required = true;
    name.hint = u"mis. Kementerian PUPR"_s;
    name.minLength = 2;
    FF sector = field(u"sector"_s, u"Sektor"_s, FT::Text);
    sector.hint = u"mis. Infrastruktur, Kesehatan"_s;
    FF website = field(u"website"_s, u"Situs web"_s, FT::Text);
    website.hint = u"contoh.co.id"_s;
    FF owner = field(u"owner_user_id"_s, u"Penanggung jawab"_s, FT::Pick);
    // Only owner_user_id is sent; clientBody leaves owner_name out.
    owner.labelKey = u"owner_name"_s;
    owner.onPick = pickers::user(api, u"Penanggung jawab klien"_s, true);
    // The form edits tags as one line of text: clientFormInitial joins the list and clientBody
    // splits it again, so the two must agree on the comma.
    FF tags = field(u"tags"_s, u"Tag"_s, FT::Text);
    tags.hint = u"pisahkan dengan koma"_s;
    tags.helper = u"mis. prioritas, tender 2026"_s;
    spec.fields = {type,
                   name,
                   sector,
                   field(u"city"_s, u"Kota"_s, FT::Text),
                   field(u"address"_s, u"Alamat"_s, FT::Multiline),
                   website,
                   owner,
                   tags,
                   field(u"notes"_s, u"Catatan"_s, FT::Multiline)};
    QPointer<CenterApi> center(&api);
    // The id is fixed when the spec is built, so a reload of the client while the form is open
    // cannot redirect the save. As in clientPicker, the captures are not read after the co_await.
    spec.onSubmit = [center, id](Json values) -> QCoro::Task<Json> {
        CenterApi &crm = center ? *center : CenterApi::instance();
        Json body = clientBody(values);
        // Only the chosen branch is evaluated, so one request is created and body is moved once.
        // pathSegment prepares the id for use as a single part of the path.
        QCoro::Task<Json> request =
            id.isEmpty() ? crm.post(u"/crm/clients"_s, std::move(body))
                         : crm.put(u"/crm/clients/"_s + core::pathSegment(id), std::move(body));
        auto guarded = guard(std::move(request));
        const Json answer = co_await std::move(guarded);
        co_return CenterApi::map(answer);
    };
    return spec;
}

Json clientFormInitial(const Json &client)
{
    // A new client starts as {"client_type": "swasta"}, so the required type is already filled in.
    if (!client.is_object() || str(client, "id").isEmpty())
        return {{"client_type", "swasta"}};
    Json initial = client;
    // Replaces the array in the copy with text such as "prioritas, tender 2026". The other members
    // stay, and the form finds its fields among them by key.
    initial["tags"] = core::utf8(tagsOf(core::memberOf(client, "tags")).join(u", "_s));
    return initial;
}

// Picks members by name, so whatever else the initial row carried, such as the id or owner_name,
// never reaches the request.
Json clientBody(const Json &values)
{
    Json body = Json::object();
    body["client_type"] = core::memberOf(values, "client_type");
    body["name"] = core::memberOf(values, "name");
    // Each of these keys is written on every save, so a field the user has cleared is still
    // mentioned to the server.
    for (const char *key : {"sector", "address", "city", "website", "notes", "owner_user_id"})
        body[key] = nnJson(core::memberOf(values, key));
    // Starts as an array because a default Json is null; without tags the body then holds []
    // rather than null.
    Json tags = Json::array();
    for (const QString &tag : splitTags(str(values, "tags")))
        tags.push_back(core::utf8(tag));
    body["tags"] = std::move(tags);
    return body;
}

FormPageState::Spec contactFormSpec(CenterApi &api, const QString &clientId, const Json &contact)
{
    // As with clients, an empty id means a new contact and decides between POST and PUT below.
    const QString contactId = str(contact, "id");
    FormPageState::Spec spec;
    spec.title = contactId.isEmpty() ? u"Kontak baru"_s : u"Ubah kontak"_s;
    FF name = field(u"name"_s, u"Nama"_s, FT::Text);
    name.required = true;
    name.minLength = 2;
    FF title = field(u"title"_s, u"Jabatan"_s, FT::Text);
    title.hint = u"mis. Kepala Bagian Umum"_s;
    FF whatsapp = field(u"whatsapp"_s, u"WhatsApp"_s, FT::Phone);
    whatsapp.helper = u"Kosongkan bila sama dengan telepon"_s;
    FF primary = field(u"is_primary"_s, u"Kontak utama"_s, FT::Toggle);
    primary.helper = u"Ditampilkan di daftar klien"_s;
    spec.fields = {name,
                   title,
                   field(u"phone"_s, u"Telepon"_s, FT::Phone),
                   whatsapp,
                   field(u"email"_s, u"Email"_s, FT::Email),
                   field(u"notes"_s, u"Catatan"_s, FT::Multiline),
                   primary};
    QPointer<CenterApi> center(&api);
    spec.onSubmit = [center, clientId, contactId](Json values) -> QCoro::Task<Json> {
        CenterApi &crm = center ? *center : CenterApi::instance();
        // A contact lives under its client: POST goes to /crm/clients/7/contacts, PUT to
        // /crm/clients/7/contacts/3.
        const QString base = u"/crm/clients/"_s + core::pathSegment(clientId) + u"/contacts"_s;
        Json body = contactFormBody(values);
        QCoro::Task<Json> request =
            contactId.isEmpty()
                ? crm.post(base, std::move(body))
                : crm.put(base + u'/' + core::pathSegment(contactId), std::move(body));
        auto guarded = guard(std::move(request));
        co_await std::move(guarded);
        // The server's answer is dropped, so whoever opened the form learns only that the save
        // succeeded and must reload to see the contact.
        co_return Json(true);
    };
    return spec;
}

Json contactFormBody(const Json &values)
{
    Json body = Json::object();
    body["name"] = core::memberOf(values, "name");
    for (const char *key : {"title", "phone", "whatsapp", "email", "notes"})
        body[key] = nnJson(core::memberOf(values, key));
    const Json &primary = core::memberOf(values, "is_primary");
    // The type is checked first because get<bool> throws on a missing or non-boolean value; both
    // count as not primary.
    body["is_primary"] = primary.is_boolean() && primary.get<bool>();
    return body;
}

// Carries the same keys as contactFormBody, filled from the stored contact, so making it primary
// sends its present details along with the flag. A field added to one body belongs in the other.
Json contactBody(const Json &contact)
{
    Json body = Json::object();
    body["name"] = core::utf8(str(contact, "name"));
    for (const char *key : {"title", "phone", "whatsapp", "email", "notes"})
        body[key] = nnJson(core::memberOf(contact, key));
    body["is_primary"] = true;
    return body;
}

QVariantMap clientCard(const Json &client)
{
    const QString type = str(client, "client_type");
    const QStringList tags = tagsOf(core::memberOf(client, "tags"));
    QStringList shown;
    // Six tags show the first four and "+2"; with four or fewer, more is 0 and both of its texts
    // stay empty.
    for (int i = 0; i < tags.size() && i < 4; ++i)
        shown.append(u"#"_s + tags[i]);
    const qsizetype more = tags.size() > 4 ? tags.size() - 4 : 0;
    const QString owner = str(client, "owner_name");
    const QString last = str(client, "last_activity_at");
    // A missing or unreadable count reads as 0. The cast to an integer keeps decimals out of texts
    // such as "3 kontak".
    const auto count = [&client](const char *key) {
        return QString::number(
            static_cast<qint64>(fmt::number(core::memberOf(client, key)).value_or(0)));
    };
    // The primary line depends on the contact's name: a phone without a name shows nothing, a name
    // without a phone shows alone.
    return {{u"id"_s, str(client, "id")},
            {u"name"_s, str(client, "name")},
            {u"icon"_s, clientTypeIcon(type)},
            {u"color"_s, clientTypeColor(type)},
            {u"typeLabel"_s, clientTypeLabel(type)},
            {u"place"_s,
             [&] {
                 // The dash appears only when sector and city are both empty.
                 const QString place = joined({str(client, "sector"), str(client, "city")});
                 return place.isEmpty() ? u"—"_s : place;
             }()},
            {u"primary"_s, str(client, "primary_contact_name").isEmpty()
                               ? QString()
                               : joined({str(client, "primary_contact_name"),
                                         str(client, "primary_contact_phone")})},
            {u"contacts"_s, count("contact_count") + u" kontak"_s},
            {u"leads"_s, count("lead_count") + u" lead"_s},
            {u"last"_s, last.isEmpty() ? u"Belum ada aktivitas"_s : ago(last)},
            {u"tags"_s, shown},
            {u"moreTags"_s, more > 0 ? u"+"_s + QString::number(more) : QString()},
            {u"moreTagsName"_s, more > 0 ? QString::number(more) + u" tag lagi"_s : QString()},
            {u"owner"_s, owner},
            {u"ownerInitials"_s, fmt::initialsOf(owner)}};
}

QVariantMap contactCard(const Json &contact, bool showClient)
{
    QString telDigits;
    // Keeps "+" for the tel link, unlike waNumber: "+62 21-555" gives "+6221555".
    for (const QChar c : str(contact, "phone"))
        if ((c >= u'0' && c <= u'9') || c == u'+')
            telDigits.append(c);
    const QString whatsapp = str(contact, "whatsapp");
    // An empty WhatsApp field means the same number as the phone, as the contact form's helper
    // text says.
    const QString wa = waNumber(whatsapp.isEmpty() ? str(contact, "phone") : whatsapp);
    const QString email = str(contact, "email");
    const Json &primary = core::memberOf(contact, "is_primary");
    // The WhatsApp link needs at least 8 digits after normalising: "0812345" becomes "62812345"
    // and gets one, "0812" becomes "62812" and does not. A phone without digits, such as "-",
    // gives no tel link and, without an e-mail, no contact line either.
    return {{u"id"_s, str(contact, "id")},
            {u"clientId"_s, str(contact, "client_id")},
            {u"name"_s, str(contact, "name")},
            {u"initials"_s, fmt::initialsOf(str(contact, "name"))},
            {u"primary"_s, primary.is_boolean() && primary.get<bool>()},
            {u"sub"_s,
             joined({str(contact, "title"), showClient ? str(contact, "client_name") : QString()})},
            {u"line"_s, telDigits.isEmpty() && email.isEmpty()
                            ? QString()
                            : joined({str(contact, "phone"), email})},
            {u"tel"_s, telDigits.isEmpty() ? QString() : u"tel:"_s + telDigits},
            {u"wa"_s, wa.size() >= 8 ? waLink(wa) : QString()},
            {u"mail"_s, email.isEmpty() ? QString() : u"mailto:"_s + email}};
}

QVariantMap activityTile(const Json &activity, bool showClient)
{
    const QString kind = str(activity, "activity_type");
    const QString when = str(activity, "occurred_at");
    const QString by = str(activity, "created_by_name");
    const QString with = str(activity, "contact_name");
    QStringList footer;
    // Either part may be missing: with both the footer reads "A dengan B", with only a contact
    // "dengan B", with neither it is empty.
    if (!by.isEmpty())
        footer.append(by);
    if (!with.isEmpty())
        footer.append(u"dengan "_s + with);
    // client stays empty unless showClient is set, but clientId is filled either way.
    return {{u"id"_s, str(activity, "id")},
            {u"kind"_s, activityLabel(kind)},
            {u"icon"_s, activityIcon(kind)},
            {u"color"_s, activityColor(kind)},
            {u"client"_s, showClient ? str(activity, "client_name") : QString()},
            {u"clientId"_s, str(activity, "client_id")},
            {u"ago"_s, ago(when)},
            {u"full"_s, fmt::fmtDateTime(when)},
            {u"note"_s, str(activity, "note")},
            {u"footer"_s, footer.join(u' ')}};
}

Json activityBody(const QString &kind, const QString &note, const std::optional<QDateTime> &when,
                  const QString &contactId)
{
    Json body = Json::object();
    body["activity_type"] = core::utf8(kind);
    body["note"] = core::utf8(note.trimmed());
    // Left out rather than sent as null when no time was chosen, unlike the optional members of
    // clientBody; the contact below follows the same rule.
    if (when)
        body["occurred_at"] = core::utf8(form::utcIso(*when));
    if (!contactId.isEmpty())
        body["contact_id"] = core::utf8(contactId);
    return body;
}

} // namespace velto::center::crm
