/*
 * Backs two screens, one for letter templates and one for the PDF identity and logos of
 * letterheads. Each state loads its rows through CenterApi, keeps them as JSON and projects them
 * into variant maps for QML. Editing builds a FormPageState whose submit handler writes to the
 * server, and its finished signal loads the rows again. Deleting a template and uploading a logo
 * also end in a load, so the cached rows are replaced only by server answers and never patched
 * locally. Pointers into those rows hold only until the next load replaces them.
 */
#include "features/center/letters/letter_templates_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <array>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::center::letters {

namespace {

// The templates, letter types and letterheads at once; the load holds only when all three
// answer.
QCoro::Task<std::array<std::vector<Json>, 3>> templatesLoadLists(CenterApi *api)
{
    // All three requests are created before the first await, so they run side by side; awaiting
    // each where it is created would put them in sequence.
    auto templatesTask = api->list(u"/letters/templates"_s);
    auto typesTask = api->list(u"/letters/types"_s);
    auto letterheadsTask = api->list(u"/letters/letterheads"_s);
    std::array<std::vector<Json>, 3> lists;
    lists[0] = co_await std::move(templatesTask);
    lists[1] = co_await std::move(typesTask);
    lists[2] = co_await std::move(letterheadsTask);
    co_return lists;
}

// Turns a blank form value into JSON null and trims the rest: "  " gives null, " 12 " gives "12".
// The result is therefore a string or null, whatever type the form held.
Json templatesNn(const Json &values, const char *key)
{
    const QString text = fmt::s(core::memberOf(values, key)).trimmed();
    return text.isEmpty() ? Json() : Json(text.toStdString());
}

// Linear search in which the first match wins. The result points into rows, so the vector must
// outlive it and stay unchanged while it is used.
const Json *templatesFind(const std::vector<Json> &rows, const QString &id)
{
    for (const Json &row : rows)
        if (textOf(row, "id") == id)
            return &row;
    return nullptr;
}

// The loaded rows (none before the first load), kept where the pointers found in them stay valid.
const std::vector<Json> &templatesRows(const std::optional<std::vector<Json>> &rows)
{
    static const std::vector<Json> none;
    return rows ? *rows : none;
}

} // namespace

LetterTemplatesState::LetterTemplatesState(QObject *parent)
    : LetterTemplatesState(CenterApi::instance(), parent)
{}

LetterTemplatesState::LetterTemplatesState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

QVariantList LetterTemplatesState::rows() const
{
    QVariantList out;
    for (const Json &row : m_templates.value_or(std::vector<Json>())) {
        const QString typeId = textOf(row, "letter_type_id");
        // A template without a type and one whose type is not among the loaded types both show
        // "Semua jenis".
        const Json *type = typeId.isEmpty() ? nullptr : templatesFind(m_types, typeId);
        // Only an explicit false marks a template inactive; a missing or null is_active counts as
        // active.
        out << QVariantMap{{u"id"_s, textOf(row, "id")},
                           {u"title"_s, textOf(row, "name")},
                           {u"subject"_s, textOf(row, "subject_template", u"Tanpa perihal"_s)},
                           {u"type"_s, type ? textOf(*type, "name") : u"Semua jenis"_s},
                           {u"inactive"_s, row.value("is_active", Json()) == Json(false)}};
    }
    return out;
}

QString LetterTemplatesState::nameOf(const QString &id) const
{
    const Json *row = templatesFind(templatesRows(m_templates), id);
    return row ? textOf(*row, "name") : QString();
}

void LetterTemplatesState::reload()
{
    core::detach(load(), lcLetters(), "letter templates");
}

QCoro::Task<> LetterTemplatesState::load()
{
    const int generation = m_load.begin();
    // Emitted before the request starts, so that bindings read the load slot again as soon as
    // begin() has touched it.
    Q_EMIT changed();
    auto request = templatesLoadLists(&m_api);
    // The three lists are replaced together, so rows() does not match templates from one load
    // against types from another.
    const auto apply = [this](std::array<std::vector<Json>, 3> lists) {
        m_templates = std::move(lists[0]);
        m_types = std::move(lists[1]);
        m_letterheads = std::move(lists[2]);
    };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

void LetterTemplatesState::edit(const QString &id)
{
    // A null row means a new template throughout this method: it decides the title, the initial
    // values and, through templateId, the request. An id that is not among the loaded rows also
    // gives null.
    const Json *row = id.isEmpty() ? nullptr : templatesFind(templatesRows(m_templates), id);
    std::vector<std::pair<QString, QString>> types;
    // The code tells types of similar name apart: name "Surat Tugas" with code "ST" gives the
    // option "Surat Tugas (ST)".
    for (const Json &type : m_types)
        types.emplace_back(textOf(type, "id"),
                           textOf(type, "name") + u" ("_s + textOf(type, "code") + u")"_s);
    std::vector<std::pair<QString, QString>> letterheads;
    for (const Json &head : m_letterheads)
        letterheads.emplace_back(textOf(head, "id"), textOf(head, "name"));
    FF name = field(u"name"_s, u"Nama template"_s, FT::Text);
    name.required = true;
    name.maxLength = 160;
    FF type = field(u"letter_type_id"_s, u"Jenis surat"_s, FT::Select);
    type.options = types;
    FF letterhead = field(u"letterhead_template_id"_s, u"Kop surat"_s, FT::Select);
    letterhead.options = letterheads;
    FF subject = field(u"subject_template"_s, u"Perihal"_s, FT::Text);
    subject.helper = u"Boleh memakai {{nama_field}}"_s;
    subject.section = u"Isi"_s;
    FormPageState::Spec spec;
    spec.title = row ? u"Ubah template"_s : u"Template baru"_s;
    spec.fields = {name,
                   type,
                   letterhead,
                   subject,
                   field(u"body_template"_s, u"Isi surat"_s, FT::Multiline),
                   field(u"closing_text"_s, u"Penutup"_s, FT::Multiline),
                   field(u"is_active"_s, u"Aktif"_s, FT::Toggle)};
    // The handler runs later, when a reload may have replaced the rows, so it captures the id as
    // text and not the row pointer. The QPointer turns null if the API object is gone by then.
    QPointer<CenterApi> api(&m_api);
    const QString templateId = row ? textOf(*row, "id") : QString();
    spec.onSubmit = [api, templateId](Json values) -> QCoro::Task<Json> {
        // A select left blank goes out as null and not as an empty id; the other fields are sent
        // as the form returns them.
        values["letter_type_id"] = templatesNn(values, "letter_type_id");
        values["letterhead_template_id"] = templatesNn(values, "letterhead_template_id");
        CenterApi &center = api ? *api : CenterApi::instance();
        // The id captured when the form was opened decides between creating with POST and
        // replacing with PUT.
        if (templateId.isEmpty())
            (void)co_await center.post(u"/letters/templates"_s, std::move(values));
        else
            (void)co_await center.put(u"/letters/templates/"_s + core::pathSegment(templateId),
                                      std::move(values));
        co_return true;
    };
    // A new template starts switched on, while an existing one hands its whole row to the form.
    const Json initial = row ? *row : Json{{"is_active", true}};
    // At most one form exists per state. m_form is a QPointer, so it is null if the form was
    // already destroyed elsewhere, and deleting null does nothing.
    delete m_form;
    auto *form = new FormPageState(std::move(spec), initial, this);
    m_form = form;
    connect(form, &FormPageState::finished, this, &LetterTemplatesState::reload);
    Q_EMIT formRequested(form);
}

void LetterTemplatesState::remove(const QString &id)
{
    core::detach(runRemove(id), lcLetters(), "delete letter template");
}

QCoro::Task<> LetterTemplatesState::runRemove(QString id)
{
    // The page may close while the request is in flight. After each wait self is checked before a
    // signal or a member is touched; the deletion itself is not undone.
    QPointer<LetterTemplatesState> self(this);
    try {
        (void)co_await m_api.del(u"/letters/templates/"_s + core::pathSegment(id));
    } catch (...) {
        if (self)
            Q_EMIT toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT toast(u"Template dihapus"_s, false);
    co_await load();
}

LetterheadsPdfState::LetterheadsPdfState(QObject *parent)
    : LetterheadsPdfState(CenterApi::instance(), parent)
{}

// The stamp starts at the current time, so a state made later normally asks for logos under a
// different address than an earlier one did.
LetterheadsPdfState::LetterheadsPdfState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_stamp(core::Clock::instance().now().toMSecsSinceEpoch())
{}

QVariantList LetterheadsPdfState::cards() const
{
    QVariantList out;
    for (const Json &row : m_rows.value_or(std::vector<Json>())) {
        const QString id = textOf(row, "id");
        const bool isDefault = row.value("is_default", Json()) == Json(true);
        // "name" stays plain while "title" carries the mark: a default letterhead "Pusat" has the
        // title "Pusat · default". The logo address is empty unless has_logo is exactly true, so
        // the page can test it before requesting an image.
        out << QVariantMap{
            {u"id"_s, id},
            {u"name"_s, textOf(row, "name")},
            {u"title"_s, textOf(row, "name") + (isDefault ? u" · default"_s : QString())},
            {u"logo"_s, row.value("has_logo", Json()) == Json(true)
                            ? u"/api/v1/letters/letterheads/"_s + core::pathSegment(id) +
                                  u"/logo?t="_s + QString::number(m_stamp)
                            : QString()},
            {u"company"_s, textOf(row, "pdf_company_name", u"Nama perusahaan belum diisi"_s)},
            {u"address"_s, textOf(row, "pdf_address")},
            {u"contact"_s, textOf(row, "pdf_contact")}};
    }
    return out;
}

void LetterheadsPdfState::reload()
{
    core::detach(load(), lcLetters(), "letterheads");
}

QCoro::Task<> LetterheadsPdfState::load()
{
    const int generation = m_load.begin();
    Q_EMIT changed();
    auto request = m_api.list(u"/letters/letterheads"_s);
    const auto apply = [this](std::vector<Json> rows) { m_rows = std::move(rows); };
    co_await core::settleLoad(this, m_load, generation, std::move(request), apply, failureMap);
}

void LetterheadsPdfState::edit(const QString &id)
{
    // Letterheads are only edited here, never created, so an unknown id or a call before the first
    // load opens nothing.
    const Json *row = templatesFind(templatesRows(m_rows), id);
    if (!row)
        return;
    FF contact = field(u"pdf_contact"_s, u"Kontak"_s, FT::Text);
    contact.hint = u"Telepon · email · situs"_s;
    FormPageState::Spec spec;
    spec.title = u"Kop PDF · "_s + textOf(*row, "name");
    spec.fields = {field(u"pdf_company_name"_s, u"Nama perusahaan"_s, FT::Text),
                   field(u"pdf_address"_s, u"Alamat"_s, FT::Multiline), contact};
    QPointer<CenterApi> api(&m_api);
    spec.onSubmit = [api, id](Json values) -> QCoro::Task<Json> {
        // The body is built anew from these three keys, so nothing else the form returns reaches
        // the server. A cleared field becomes null.
        Json body = {{"pdf_company_name", templatesNn(values, "pdf_company_name")},
                     {"pdf_address", templatesNn(values, "pdf_address")},
                     {"pdf_contact", templatesNn(values, "pdf_contact")}};
        CenterApi &center = api ? *api : CenterApi::instance();
        (void)co_await center.put(u"/letters/letterheads/"_s + core::pathSegment(id) + u"/pdf"_s,
                                  std::move(body));
        co_return true;
    };
    delete m_form;
    auto *form = new FormPageState(std::move(spec), *row, this);
    m_form = form;
    connect(form, &FormPageState::finished, this, &LetterheadsPdfState::reload);
    Q_EMIT formRequested(form);
}

void LetterheadsPdfState::uploadLogo(const QString &id)
{
    core::detach(pickLogo(id), lcLetters(), "letterhead logo");
}

QCoro::Task<> LetterheadsPdfState::pickLogo(QString id)
{
    QPointer<LetterheadsPdfState> self(this);
    core::ImagePickRequest request;
    request.maxWidth = 1200;
    request.quality = 95;
    std::optional<QString> path;
    // Only an unavailable picker is reported as a toast here; any other exception leaves the
    // coroutine for the detach in uploadLogo.
    try {
        path = co_await core::FilePicker::instance().pickImage(request);
    } catch (const core::PickerUnavailableError &error) {
        if (self)
            Q_EMIT toast(error.message(), true);
        co_return;
    }
    // No path means no image was picked, which ends quietly. The check of self must come before
    // sendLogo, a member call on an object that may have been destroyed while the picker was open.
    if (!self || !path)
        co_return;
    co_await sendLogo(id, *path);
}

QCoro::Task<> LetterheadsPdfState::sendLogo(QString id, QString path)
{
    QPointer<LetterheadsPdfState> self(this);
    std::vector<std::pair<QString, QString>> files{{u"logo"_s, path}};
    try {
        (void)co_await m_api.upload(u"/letters/letterheads/"_s + core::pathSegment(id) + u"/logo"_s,
                                    files);
    } catch (...) {
        if (self)
            Q_EMIT toast(errorText(std::current_exception()), true);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT toast(u"Logo diperbarui"_s, false);
    // Adding one keeps the stamp growing even if the clock stands still or is set back: from 5000,
    // a clock at 4000 gives 5001 and one at 9000 gives 9000. This must precede load(), whose
    // change signal makes the page rebuild the logo addresses from it.
    m_stamp = std::max(m_stamp + 1, core::Clock::instance().now().toMSecsSinceEpoch());
    co_await load();
}

} // namespace velto::center::letters

#include "moc_letter_templates_state.cpp"
