/*
 * Turns the JSON templates a server offers into rows and forms for QML, and sends a filled form
 * back as a request for a document. The free functions shape one template, field or value at a
 * time, and the two state objects hold the data and call them. AiTemplatesState loads the list
 * when constructed and filters it on read; a card's index leads through templateAt to the whole
 * template, which setTemplateMap hands to AiTemplateFormState. There submit checks and packs the
 * inputs, and send awaits the reply and stores a file, a job id, a note or an error. Both objects
 * announce new state through a single changed signal.
 */
#include "features/ai/ai_templates_screen.h"

#include "core/api/vov_oda.h"
#include "core/json_variant.h"
#include "core/ui/external_links.h"
#include "core/ui/remote_file.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_cards.h"
#include "features/ai/ai_clients.h"
#include "features/ai/ai_jobs.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_message_model.h"
#include "features/ai/ai_models.h"

#include "core/format/friendly_error.h"

#include <QDate>
#include <QLocale>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {
namespace {

using core::Json;
using json::at;

QString tplText(const Json &value)
{
    return json::text(value).value_or(QString());
}

// Entries that yield no text are skipped, so the result can be shorter than the JSON array.
// Anything but an array gives an empty list.
QStringList tplFormats(const Json &tpl)
{
    QStringList out;
    const Json &formats = at(tpl, "formats");
    if (formats.is_array()) {
        for (const Json &f : formats) {
            if (auto text = json::text(f))
                out.append(*text);
        }
    }
    return out;
}

// A template without a usable name goes by its type, so a card still has something to show.
QString tplName(const Json &tpl)
{
    return json::str(at(tpl, "name")).value_or(tplText(at(tpl, "type")));
}

} // namespace

int templateColumns(double width)
{
    // The limit itself still gives two columns: 560 yields 2, 561 yields 3.
    return width > 560 ? 3 : 2;
}

bool templateMatches(const Json &tpl, const QString &query)
{
    if (query.isEmpty())
        return true;
    // Name and description are joined with a space and searched as one string, so a query may also
    // match across the seam between them.
    const QString haystack = tplText(at(tpl, "name")) + u' ' + tplText(at(tpl, "description"));
    return haystack.toLower().contains(query.toLower());
}

QVariantMap templateCard(const Json &tpl)
{
    const QStringList formats = tplFormats(tpl);
    // The first format decides the badge; a template without formats gets the docx look, although
    // its chips stay empty.
    const FileVisual visual = fileVisual(formats.value(0, u"docx"_s), QString());
    QStringList chips;
    for (const QString &f : formats)
        chips.append(f.toUpper());
    const QString name = tplName(tpl);
    return {{u"name"_s, name},
            {u"description"_s, tplText(at(tpl, "description"))},
            {u"formats"_s, chips},
            {u"badgeIcon"_s, visual.icon},
            {u"badgeTone"_s, visual.colour},
            {u"letter"_s, at(tpl, "letter").is_boolean() && at(tpl, "letter").get<bool>()},
            {u"accessibleLabel"_s, u"Templat "_s + name}};
}

QVariantMap templateField(const Json &field)
{
    const QString name = tplText(at(field, "name"));
    const QString kind = json::text(at(field, "type")).value_or(u"text"_s);
    const bool required = at(field, "required").is_boolean() && at(field, "required").get<bool>();
    // Lists and tables get 3 to 8 lines because each line is one entry; other kinds start at one
    // line and grow to two.
    const bool multi = kind == u"list"_s || kind == u"table"_s;
    QString hint = tplText(at(field, "hint"));
    if (hint.isEmpty() && kind == u"list"_s)
        hint = u"Satu butir per baris"_s;
    if (hint.isEmpty() && kind == u"table"_s)
        hint = u"Satu baris per entri, pisahkan kolom dengan |"_s;
    const QString label = json::str(at(field, "label")).value_or(name);
    // The star is added for display only: a required "Judul" is shown as "Judul *", while submit
    // reads the plain label from the JSON again for its error text.
    return {{u"name"_s, name},
            {u"kind"_s, kind},
            {u"label"_s, required ? label + u" *"_s : label},
            {u"hint"_s, hint},
            {u"minLines"_s, multi ? 3 : 1},
            {u"maxLines"_s, multi ? 8 : 2},
            {u"multiline"_s, multi},
            {u"readOnly"_s, kind == u"date"_s},
            {u"date"_s, kind == u"date"_s},
            {u"numeric"_s, kind == u"number"_s},
            {u"required"_s, required}};
}

std::optional<Json> templateFieldValue(const QString &kind, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only "list" becomes an array. A table stays one string with its line breaks and |
    // separators, and numbers and dates are sent as text too.
    if (kind != u"list"_s)
        return Json(trimmed.toStdString());
    Json lines = Json::array();
    // Blank lines are dropped: "a\n\n b " is sent as ["a", "b"]. The array has at least one item,
    // since text made only of white space has returned above.
    for (const QString &line : trimmed.split(u'\n')) {
        const QString item = line.trimmed();
        if (!item.isEmpty())
            lines.push_back(item.toStdString());
    }
    return lines;
}

QString templateDateText(int year, int month, int day)
{
    // The locale is fixed, so day and month names are Indonesian whatever the device is set to.
    return QLocale(u"id_ID"_s).toString(QDate(year, month, day), u"dddd, d MMMM yyyy"_s);
}

AiTemplatesState::AiTemplatesState(QObject *parent) : AiTemplatesState(screenApi(), parent) {}

AiTemplatesState::AiTemplatesState(AiApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    load();
}

AiTemplatesState::~AiTemplatesState() = default;

QVariantList AiTemplatesState::cards() const
{
    // Before the first answer there is no list at all, which isLoaded tells apart from a list that
    // is loaded but empty.
    QVariantList out;
    if (!m_templates)
        return out;
    for (size_t i = 0; i < m_templates->size(); ++i) {
        if (!templateMatches((*m_templates)[i], m_query))
            continue;
        QVariantMap card = templateCard((*m_templates)[i]);
        // The index counts in the unfiltered list, as templateAt expects. If only the third of
        // three templates matches, its card carries 2, not 0.
        card[u"index"_s] = static_cast<int>(i);
        out.append(card);
    }
    return out;
}

void AiTemplatesState::setQuery(const QString &text)
{
    // Trimming comes before the comparison, so typing a trailing space neither changes the filter
    // nor signals the views.
    const QString trimmed = text.trimmed();
    if (trimmed == m_query)
        return;
    m_query = trimmed;
    Q_EMIT changed();
}

QString AiTemplatesState::notFoundText() const
{
    return u"Tidak ada templat yang cocok dengan \""_s + m_query +
           u"\". Coba kata lain, atau tulis permintaan langsung di Velto AI."_s;
}

void AiTemplatesState::reload()
{
    load();
}

QVariantMap AiTemplatesState::templateAt(int index) const
{
    // The bounds are checked here because the index comes from QML and the list may have been
    // replaced by a reload since the card was built.
    if (!m_templates || index < 0 || index >= static_cast<int>(m_templates->size()))
        return {};
    return core::toVariant((*m_templates)[static_cast<size_t>(index)]).toMap();
}

QCoro::Task<> AiTemplatesState::load()
{
    // The object can be destroyed while the request is pending. After the await, self must be
    // tested before any member is touched, on the success path and in the handler alike.
    QPointer<AiTemplatesState> self(this);
    try {
        const auto reply = co_await m_api.templates();
        if (!self)
            co_return;
        // An empty reply means the server lacks this feature. The list is then set to empty rather
        // than left unset, so the state counts as loaded and notSupported explains why nothing is
        // there.
        m_notSupported = !reply;
        m_templates = reply ? json::listOf(*reply, "templates") : std::vector<Json>();
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Only the error changes on failure: a list from an earlier load stays visible, and a
        // first load that fails leaves isLoaded false.
        m_error = core::friendlyError(e);
    }
    Q_EMIT changed();
}

AiTemplateFormState::AiTemplateFormState(QObject *parent) : AiTemplateFormState(screenApi(), parent)
{}

AiTemplateFormState::AiTemplateFormState(AiApi &api, QObject *parent) : QObject(parent), m_api(api)
{}

AiTemplateFormState::~AiTemplateFormState() = default;

QVariantMap AiTemplateFormState::templateMap() const
{
    return core::toVariant(m_template).toMap();
}

void AiTemplateFormState::setTemplateMap(const QVariantMap &map)
{
    setTemplate(core::fromVariant(map));
}

void AiTemplateFormState::setTemplate(Json tpl)
{
    m_template = json::map(tpl);
    // Fields and formats are unpacked once here, and submit and fields() work from these copies,
    // so m_template must not be replaced without redoing them.
    m_fields = json::maps(at(m_template, "fields"));
    m_formats = tplFormats(m_template);
    // A missing or malformed "formats" offers docx as the single choice. An empty array keeps the
    // choice list empty, yet the format below still becomes docx, so a request has a format either
    // way.
    if (!at(m_template, "formats").is_array())
        m_formats = {u"docx"_s};
    m_format = m_formats.value(0, u"docx"_s);
    Q_EMIT changed();
}

QString AiTemplateFormState::title() const
{
    return json::str(at(m_template, "name")).value_or(u"Templat"_s);
}

QString AiTemplateFormState::description() const
{
    return tplText(at(m_template, "description"));
}

QStringList AiTemplateFormState::sections() const
{
    // The sections are wrapped under the key "formats" so that tplFormats can read them with the
    // same skipping of entries without text.
    return tplFormats(Json{{"formats", at(m_template, "sections")}});
}

QVariantList AiTemplateFormState::fields() const
{
    QVariantList out;
    for (const Json &f : m_fields)
        out.append(templateField(f));
    return out;
}

void AiTemplateFormState::setFormat(const QString &format)
{
    // A format the template does not offer is ignored, which keeps m_format to the offered ones or
    // the default.
    if (format == m_format || !m_formats.contains(format))
        return;
    m_format = format;
    Q_EMIT changed();
}

QString AiTemplateFormState::instructionLabel() const
{
    // Without fields the instruction is the whole request, hence the star; with fields it is an
    // extra.
    return m_fields.empty() ? u"Apa yang perlu ditulis? *"_s : u"Instruksi tambahan"_s;
}

void AiTemplateFormState::submit(const QVariantMap &values, const QString &instruction)
{
    // One request at a time: send raises m_busy before its first await, so a second tap during the
    // request ends here.
    if (m_busy)
        return;
    QStringList missing;
    Json fields = Json::object();
    for (const Json &f : m_fields) {
        const QString name = tplText(at(f, "name"));
        const QString kind = json::text(at(f, "type")).value_or(u"text"_s);
        const QString text = values.value(name).toString();
        const bool required = at(f, "required").is_boolean() && at(f, "required").get<bool>();
        // Missing labels are collected over the whole loop so that one message names them all,
        // such as "Lengkapi: Judul, Tanggal".
        if (required && text.trimmed().isEmpty())
            missing.append(json::str(at(f, "label")).value_or(name));
        if (auto value = templateFieldValue(kind, text))
            fields[name.toStdString()] = std::move(*value);
    }
    const QString trimmed = instruction.trimmed();
    // A written instruction makes up for missing required fields: the form is refused only when
    // both are lacking. Fields left empty are then simply absent from the body.
    if (!missing.isEmpty() && trimmed.isEmpty()) {
        m_error = u"Lengkapi: "_s + missing.join(u", "_s);
        Q_EMIT changed();
        return;
    }
    Json body = Json::object();
    body["type"] = at(m_template, "type");
    body["fields"] = std::move(fields);
    body["instruction"] = trimmed.toStdString();
    body["format"] = m_format.toStdString();
    send(std::move(body));
}

QCoro::Task<> AiTemplateFormState::send(Json body)
{
    QPointer<AiTemplateFormState> self(this);
    m_busy = true;
    // The former outcome is cleared before the request, so an old file or job is not shown beside
    // the new attempt.
    m_error.clear();
    m_resultFile.clear();
    m_resultJobId.clear();
    m_resultNote.clear();
    Q_EMIT changed();
    try {
        const auto reply = co_await m_api.createDocument(std::move(body));
        if (!self)
            co_return;
        if (!reply) {
            m_error = u"Pembuatan dokumen dari templat belum tersedia di server Velto Duz."_s;
        } else {
            // The file stays null unless the reply holds a "file" object or is itself a file, told
            // by "fileId" or "id". A reply with just a "jobId" therefore gives a job and no file,
            // and one with both gives both.
            Json file;
            if (at(*reply, "file").is_object())
                file = at(*reply, "file");
            else if (!at(*reply, "fileId").is_null() || !at(*reply, "id").is_null())
                file = *reply;
            if (auto job = json::text(at(*reply, "jobId")))
                m_resultJobId = *job;
            if (file.is_object()) {
                // Name and format are defaults, such as "Surat.docx" for a template called
                // "Surat". The server's keys are copied over them afterwards, so the order of
                // these steps decides who wins.
                Json map = {{"name", (json::str(at(m_template, "name")).value_or(u"Dokumen"_s) +
                                      u'.' + m_format)
                                         .toStdString()},
                            {"format", m_format.toStdString()}};
                for (const auto &[key, value] : file.items())
                    map[key] = value;
                m_resultFile = fileRows({AiFile::fromJson(map, m_api.client())}).value(0).toMap();
            }
            if (auto note = json::firstStr(*reply, {"note", "message"}))
                m_resultNote = *note;
        }
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = core::friendlyError(e);
    }
    // Reply, missing support and failure all arrive here; without this reset submit would refuse
    // every later attempt.
    m_busy = false;
    Q_EMIT changed();
}

void AiTemplateFormState::openFile(const QVariantMap &file)
{
    const QString driveId = core::variantText(file.value(u"driveFileId"_s));
    // A file without a drive id is opened by its address instead; one with an id is handed to the
    // view by signal.
    if (driveId.isEmpty()) {
        openRemote(file, false);
        return;
    }
    AiSource source;
    source.kind = u"drive"_s;
    source.name = file.value(u"name"_s).toString();
    source.driveFileId = driveId;
    Q_EMIT driveFileRequested({{u"id"_s, driveId},
                               {u"name"_s, source.name},
                               {u"mime"_s, file.value(u"mime"_s).toString()},
                               {u"office"_s, sourceRoute(source) == SourceRoute::OfficeViewer}});
}

void AiTemplateFormState::openRemote(const QVariantMap &file, bool share)
{
    // The callback holds a guarded pointer rather than this, so a message that arrives after the
    // form is gone is dropped.
    QPointer<AiTemplateFormState> self(this);
    core::openRemoteFile(m_api.client(), file.value(u"url"_s).toString(),
                         file.value(u"name"_s).toString(), share, [self](const QString &text) {
                             if (self)
                                 Q_EMIT self->toast(text, true);
                         });
}

void AiTemplateFormState::editFile(const QVariantMap &file)
{
    const QString address = file.value(u"officeOpenUrl"_s).toString();
    if (!isOpenableLink(address, true)) {
        Q_EMIT toast(u"Tautan ini tidak dapat dibuka."_s, true);
        return;
    }
    (void)core::openExternal(address);
}

void AiTemplateFormState::openJob(const QString &jobId) const
{
    openJobPage(jobId);
}

} // namespace velto::ai

#include "moc_ai_templates_screen.cpp"
