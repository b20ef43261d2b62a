/*
 * Keeps the documents of one project and carries out what the user does with them. Setting the
 * project id or the search text starts load(), which replaces the rows in m_items; chips, groups,
 * counts and the empty text are worked out from those rows on each call, and the changed signal
 * tells the page to read them again. Actions find their document by id in the same rows. Adding
 * and editing build a form whose submit handler talks to the server, and a finished form or a
 * successful delete reloads the list.
 */
#include "features/center/operational/project_documents_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "core/ui/external_links.h"
#include "core/ui/remote_file.h"
#include "features/center/actions/center_actions.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/form/form_page_state.h"
#include "features/center/operational/project_documents.h"
#include "features/drive/drive_api.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QUrl>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace ops = velto::center::operational;

Q_DECLARE_LOGGING_CATEGORY(lcCenter)

namespace velto::center {
namespace {

QString docText(const Json &record, const char *key)
{
    // The key is tested before it is read, because operator[] on a const JSON object is undefined
    // for a missing key.
    return fmt::s(record.is_object() && record.contains(key) ? record[key] : Json());
}

QVariantMap docHeader(const QString &icon, const QString &tone, const QString &title,
                      const QString &subtitle, const QString &preview = {})
{
    return {{u"icon"_s, icon},
            {u"tone"_s, tone},
            {u"title"_s, title},
            {u"subtitle"_s, subtitle},
            {u"preview"_s, preview}};
}

Json docNullable(const Json &value)
{
    // When fmt::nn() gives nothing, the result is JSON null, so the request still carries the key
    // with an explicit null instead of leaving it out.
    const auto trimmed = fmt::nn(value);
    return trimmed ? Json(trimmed->toStdString()) : Json();
}

// The JSON body of a link or storage entry: title, type, the source's own keys, then notes.
Json docEntryBody(const Json &values, const char *source, Json extra)
{
    Json body = {{"title", values.value("title", Json())},
                 {"doc_type", values.value("doc_type", Json())},
                 {"source", source}};
    // The source's own keys are laid over the common ones, so a key of the same name in extra
    // would win. The notes are written after the loop and cannot be replaced that way.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        body[it.key()] = it.value();
    body["notes"] = docNullable(values.value("notes", Json()));
    return body;
}

} // namespace

ProjectDocumentsState::ProjectDocumentsState(QObject *parent)
    : ProjectDocumentsState(CenterApi::instance(), parent)
{}

ProjectDocumentsState::ProjectDocumentsState(CenterApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{
    // canCreate() and menu() ask the client for permissions, so a session change has to make the
    // page read them again although no row has changed.
    connect(&m_api, &CenterApi::sessionChanged, this, &ProjectDocumentsState::changed);
}

ProjectDocumentsState::~ProjectDocumentsState() = default;

void ProjectDocumentsState::setProjectId(const QString &id)
{
    // Setting the same id again must not start another request; reload() is there for that.
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT projectIdChanged();
    reload();
}

QString ProjectDocumentsState::base() const
{
    // The submit handlers and remove() build their target from this path before any waiting
    // starts, so a later change of project does not redirect a request already prepared.
    return u"/operational/projects/"_s + core::pathSegment(m_id) + u"/documents"_s;
}

QString ProjectDocumentsState::placeholder() const
{
    // Loaded rows win over a failure: once a list is there, a failed reload leaves it on screen
    // and the message comes from reloadError() instead. Without rows the page shows the skeleton,
    // also before the first load, or the error.
    if (m_items)
        return {};
    return m_failure.isEmpty() ? u"skeleton"_s : u"error"_s;
}

QString ProjectDocumentsState::reloadError() const
{
    return m_items && !m_failure.isEmpty() ? m_failure.value(u"message"_s).toString() : QString();
}

bool ProjectDocumentsState::canCreate() const
{
    return m_api.can(u"operational:project_document:create"_s);
}

QCoro::Task<> ProjectDocumentsState::load()
{
    // Each load takes a new number, which lets an answer find out after the wait whether a newer
    // load has started.
    const quint64 sequence = ++m_sequence;
    // Clearing the old failure before the signal turns an error page back into the skeleton while
    // a retry runs.
    m_failure.clear();
    Q_EMIT changed();
    QPointer<ProjectDocumentsState> self(this);
    CenterQuery query{{u"search"_s, Json(m_search.toStdString())}};
    std::exception_ptr failure;
    std::vector<Json> rows;
    try {
        rows = co_await m_api.list(base(), std::move(query));
    } catch (...) {
        // The exception is kept instead of handled here, so a failed answer passes the same
        // staleness check as a good one.
        failure = std::current_exception();
    }
    // self is tested first, because reading m_sequence needs a living object; until here only
    // locals are touched after the wait. If load 4 for "ra" answers after load 5 for "rab" has
    // started, 4 no longer equals 5 and its rows or failure are dropped.
    if (!self || sequence != m_sequence)
        co_return;
    // A failure leaves m_items as it was, so the rows from the last good load remain.
    if (failure)
        m_failure = failureMap(failure);
    else
        m_items = std::make_unique<std::vector<Json>>(std::move(rows));
    Q_EMIT changed();
}

void ProjectDocumentsState::reload()
{
    // Without a project id there is no path to ask.
    if (m_id.isEmpty())
        return;
    core::detach(load(), lcCenter(), "project documents load");
}

void ProjectDocumentsState::setSearch(const QString &text)
{
    // The search is sent with the request, so each call loads again, while setFilter() only
    // narrows the rows already here.
    m_search = text.trimmed();
    reload();
}

void ProjectDocumentsState::setFilter(const QString &key)
{
    m_filter = key;
    Q_EMIT changed();
}

QVariantList ProjectDocumentsState::chips() const
{
    QVariantList out;
    if (!m_items || m_items->empty())
        return out;
    for (const auto &[key, label] : ops::documentTypes()) {
        const auto count = std::count_if(m_items->begin(), m_items->end(),
                                         [&](const Json &d) { return ops::docTypeKey(d) == key; });
        // The chosen chip stays even at zero, for instance after a search that removed its last
        // document, so the filter in force remains visible. The count compares the plain type key,
        // as the filter in groups() does, so the number on a chip equals the rows shown when it is
        // chosen.
        if (count > 0 || key == m_filter)
            out.append(QVariantMap{{u"value"_s, key},
                                   {u"label"_s, label + u" · "_s + QString::number(count)}});
    }
    return out;
}

QString ProjectDocumentsState::allLabel() const
{
    // This counts all loaded rows whatever the filter, including types that have no chip of their
    // own.
    return u"Semua · "_s + QString::number(m_items ? m_items->size() : 0);
}

QVariantList ProjectDocumentsState::groups() const
{
    QVariantList out;
    if (!m_items)
        return out;
    for (const auto &[key, label] : ops::documentTypes()) {
        QVariantList rows;
        for (const Json &d : *m_items) {
            const QString type = ops::docTypeKey(d);
            // The filter looks at the document's own type, the grouping at its folded one. With no
            // filter, a document of type "memo" therefore lands under "lainnya", and each document
            // appears in exactly one group.
            if ((m_filter.isEmpty() || type == m_filter) && ops::docGroupKey(type) == key)
                rows.append(ops::documentRow(d));
        }
        if (rows.isEmpty())
            continue;
        out.append(
            QVariantMap{{u"key"_s, key},
                        {u"header"_s, label.toUpper() + u" · "_s + QString::number(rows.size())},
                        {u"icon"_s, ops::docTypeIcon(key)},
                        {u"rows"_s, rows}});
    }
    return out;
}

int ProjectDocumentsState::shownCount() const
{
    int count = 0;
    for (const QVariant &g : groups())
        count += static_cast<int>(g.toMap().value(u"rows"_s).toList().size());
    return count;
}

QVariantMap ProjectDocumentsState::empty() const
{
    // Before the first load placeholder() covers the page, so an empty map is returned then as
    // well as when rows are shown.
    if (!m_items || shownCount() > 0)
        return {};
    // An active search is checked first: finding nothing suggests other words and offers no
    // action, whatever the user may create.
    if (!m_search.isEmpty())
        return {{u"title"_s, u"Tidak ada dokumen yang cocok"_s},
                {u"message"_s, u"Coba kata kunci lain."_s},
                {u"action"_s, false}};
    return {
        {u"title"_s, u"Belum ada dokumen"_s},
        {u"message"_s, u"Simpan kontrak, SPK, RAB, foto lapangan, hingga BAST di satu tempat."_s},
        {u"action"_s, canCreate()}};
}

// The pointer leads into m_items and dies when load() replaces the rows, so use it at once and
// never keep it across a wait. An id that is no longer loaded gives nullptr, which the callers
// treat as nothing to do.
const Json *ProjectDocumentsState::doc(const QString &id) const
{
    if (!m_items)
        return nullptr;
    for (const Json &d : *m_items)
        if (docText(d, "id") == id)
            return &d;
    return nullptr;
}

QString ProjectDocumentsState::titleOf(const QString &id) const
{
    const Json *d = doc(id);
    return d ? docText(*d, "title") : QString();
}

QVariantList ProjectDocumentsState::menu(const QString &id) const
{
    const Json *d = doc(id);
    if (!d)
        return {};
    const QString source = docText(*d, "source");
    const auto row = [](const QString &key, const QString &label, const QString &icon,
                        bool danger = false) {
        return QVariantMap{
            {u"id"_s, key}, {u"label"_s, label}, {u"icon"_s, icon}, {u"danger"_s, danger}};
    };
    // Opening is offered for every source; the other entries depend on source or permission. An
    // upload with both rights gives open, download, edit, delete, while a link without them gives
    // open and copy.
    QVariantList out{
        row(u"open"_s, source == u"link"_s ? u"Buka tautan"_s : u"Buka"_s, u"open_in_new"_s)};
    if (source == u"upload"_s)
        out.append(row(u"download"_s, u"Unduh / bagikan"_s, u"share"_s));
    if (source == u"link"_s)
        out.append(row(u"copy"_s, u"Salin tautan"_s, u"content_copy"_s));
    if (m_api.can(u"operational:project_document:edit"_s))
        out.append(row(u"edit"_s, u"Ubah judul, jenis & catatan"_s, u"edit"_s));
    if (m_api.can(u"operational:project_document:delete"_s))
        out.append(row(u"delete"_s, u"Hapus dokumen"_s, u"delete"_s, true));
    return out;
}

void ProjectDocumentsState::open(const QString &id)
{
    const Json *d = doc(id);
    if (!d)
        return;
    const QString source = docText(*d, "source");
    if (source == u"link"_s) {
        const QString url = docText(*d, "url");
        if (url.isEmpty()) {
            Q_EMIT toast(u"Tautan kosong."_s, true);
            return;
        }
        // A saved link is outside content: only a web address is handed to the browser.
        const QUrl parsed(url);
        const QString scheme = parsed.scheme().toLower();
        if (!parsed.isValid() || (scheme != u"http"_s && scheme != u"https"_s)) {
            Q_EMIT toast(
                u"Tautan ini tidak dapat dibuka. Hanya tautan http atau https yang didukung."_s,
                true);
            return;
        }
        (void)core::openExternal(url);
        return;
    }
    if (source == u"veldrive"_s) {
        const QString fileId = docText(*d, "veldrive_file_id");
        if (fileId.isEmpty()) {
            Q_EMIT toast(u"File VelDrive tidak ditemukan."_s, true);
            return;
        }
        drive::DriveApi &drive = drive::DriveApi::instance();
        // The name is taken from the document now, because the row may be gone by the time the
        // file arrives.
        fetchRemote(drive.downloadUrl(fileId), ops::documentFileName(*d));
        return;
    }
    // Any source other than "link" and "veldrive" is handled as a stored file.
    const QString stored = docText(*d, "download_url");
    if (stored.isEmpty()) {
        Q_EMIT toast(u"Berkas tidak tersedia."_s, true);
        return;
    }
    // Pictures are handed to the page for display with their stored path; other files go through
    // download().
    if (docText(*d, "mime_type").startsWith(u"image/"_s)) {
        Q_EMIT imageRequested(
            {{u"id"_s, id}, {u"title"_s, docText(*d, "title")}, {u"path"_s, stored}});
        return;
    }
    download(id);
}

void ProjectDocumentsState::download(const QString &id)
{
    const Json *d = doc(id);
    if (!d)
        return;
    const QString stored = docText(*d, "download_url");
    if (stored.trimmed().startsWith(u"http"_s)) {
        // A full address may name another host: it is fetched as it stands, and the sign-in
        // headers go only to the program's own host.
        fetchRemote(stored.trimmed(), ops::documentFileName(*d));
        return;
    }
    // A stored path without an http address is turned into a request path by the client and left
    // to whoever handles the signal.
    Q_EMIT downloadRequested({{u"path"_s, CenterApi::filePath(stored)},
                              {u"fileName"_s, ops::documentFileName(*d)},
                              {u"mime"_s, docText(*d, "mime_type")},
                              {u"query"_s, QVariantMap()}});
}

// The strings come by value so that they can be moved into the detached task, which may outlive
// this call and the row they were read from.
void ProjectDocumentsState::fetchRemote(QString address, QString name)
{
    QPointer<ProjectDocumentsState> self(this);
    core::detach(core::openRemoteFile(
                     m_api.oda(), std::move(address), std::move(name), false,
                     [self](const QString &message) {
                         // The fetch can end after this object is destroyed, so each callback
                         // checks it before emitting. The flag marks the first callback's messages
                         // as bad and the second's as good.
                         if (self)
                             Q_EMIT self->toast(message, true);
                     },
                     [self](const QString &message) {
                         if (self)
                             Q_EMIT self->toast(message, false);
                     }),
                 lcCenter(), "project document open");
}

void ProjectDocumentsState::copyLink(const QString &id)
{
    const Json *d = doc(id);
    if (!d)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(docText(*d, "url"));
    Q_EMIT toast(u"Tautan disalin"_s, false);
}

void ProjectDocumentsState::openForm(FormPageState *form, const QVariantMap &head,
                                     const QString &success)
{
    // One form at a time: the one left open before goes with its page.
    delete m_form;
    m_form = form;
    QPointer<ProjectDocumentsState> self(this);
    // Connected before the form is announced, so its finish cannot be missed. The success text is
    // captured by value because the reference parameter ends with this call.
    connect(form, &FormPageState::finished, this, [self, success] {
        if (!self)
            return;
        Q_EMIT self->toast(success, false);
        self->reload();
    });
    Q_EMIT formRequested(form, head);
}

void ProjectDocumentsState::edit(const QString &id)
{
    const Json *d = doc(id);
    if (!d)
        return;
    FormPageState::Spec spec;
    spec.title = u"Ubah dokumen"_s;
    spec.fields = ops::documentEditFields();
    QPointer<CenterApi> api(&m_api);
    const QString target = base() + u'/' + core::pathSegment(id);
    // A coroutine lambda reads its captures from the lambda object, not from its own frame, so the
    // stored handler must stay alive until the submit has ended.
    spec.onSubmit = [api, target](Json values) -> QCoro::Task<Json> {
        // If the client has been destroyed since the form was opened, the pointer is null and the
        // shared instance takes the request.
        CenterApi &client = api ? *api : CenterApi::instance();
        // Only these three keys are sent; the source and its file or address are not changed by an
        // edit.
        Json body = {{"title", values.value("title", Json())},
                     {"doc_type", values.value("doc_type", Json())},
                     {"notes", docNullable(values.value("notes", Json()))}};
        co_await client.put(target, std::move(body));
        co_return true;
    };
    // The document serves as the initial values, since its keys are the field keys.
    openForm(new FormPageState(std::move(spec), *d, this), {}, u"Dokumen diperbarui"_s);
}

QString ProjectDocumentsState::deleteMessage(const QString &id) const
{
    const Json *d = doc(id);
    return d ? ops::deleteDocumentMessage(*d) : QString();
}

void ProjectDocumentsState::remove(const QString &id)
{
    QPointer<ProjectDocumentsState> self(this);
    QPointer<CenterApi> api(&m_api);
    const QString target = base() + u'/' + core::pathSegment(id);
    // This lambda captures nothing and takes what it needs as parameters, which are copied into
    // the coroutine's frame. The lambda object itself is gone once remove() returns, so captures
    // would dangle while the request is still running.
    auto run = [](QPointer<ProjectDocumentsState> self, QPointer<CenterApi> api,
                  QString target) -> QCoro::Task<> {
        Toast toast = [self](const QString &message, bool bad) {
            if (self)
                Q_EMIT self->toast(message, bad);
        };
        // A named action: the temporaries of an awaited call are destroyed twice by this
        // compiler's coroutines.
        std::function<QCoro::Task<>()> action = [api, target]() -> QCoro::Task<> {
            CenterApi &client = api ? *api : CenterApi::instance();
            co_await client.del(target);
        };
        QPointer<QObject> screen(self.data());
        std::optional<QString> success = u"Dokumen dihapus"_s;
        const bool ok = co_await runAction(screen, std::move(action), std::move(success), toast);
        // The list is loaded again only after a successful delete; on failure the rows stay as
        // they are.
        if (ok && self)
            self->reload();
    };
    core::detach(run(self, api, target), lcCenter(), "project document delete");
}

// The ids are the values addFrom() takes, except "veldrive": the entry for such a file is built by
// driveFileChosen() from the chosen item.
QVariantList ProjectDocumentsState::addSources()
{
    const auto row = [](const QString &id, const QString &label, const QString &subtitle,
                        const QString &icon, const QString &tone) {
        return QVariantMap{{u"id"_s, id},
                           {u"label"_s, label},
                           {u"subtitle"_s, subtitle},
                           {u"icon"_s, icon},
                           {u"tone"_s, tone}};
    };
    return {row(u"camera"_s, u"Ambil foto"_s, u"Foto progres, berita acara, atau dokumen fisik"_s,
                u"photo_camera"_s, u"accent"_s),
            row(u"gallery"_s, u"Pilih dari galeri"_s, {}, u"photo_library"_s, u"accentCenter"_s),
            row(u"file"_s, u"Unggah file"_s, u"PDF, Office, gambar, dll. maks 50 MB"_s,
                u"upload_file"_s, u"info"_s),
            row(u"veldrive"_s, u"Dari VelDrive"_s, u"Tautkan file yang sudah ada di VelDrive"_s,
                u"cloud"_s, u"kraftDark"_s),
            row(u"link"_s, u"Tautan"_s, u"Google Drive, SharePoint, situs, dll."_s, u"link"_s,
                u"ok"_s)};
}

void ProjectDocumentsState::addFrom(const QString &source)
{
    if (source == u"link"_s) {
        const QClipboard *clipboard = QGuiApplication::clipboard();
        // A missing clipboard counts as empty text, and the form then opens with a blank address.
        linkForm(clipboard ? clipboard->text() : QString());
        return;
    }
    // pick() opens the file picker for any id other than "camera" and "gallery", so "veldrive"
    // should not be passed this way.
    core::detach(pick(source), lcCenter(), "project document pick");
}

// The source is taken by value because the coroutine still reads it when the caller's string may
// be gone.
QCoro::Task<> ProjectDocumentsState::pick(QString source)
{
    QPointer<ProjectDocumentsState> self(this);
    const bool image = source == u"camera"_s || source == u"gallery"_s;
    QString path;
    try {
        if (image) {
            core::ImagePickRequest request;
            request.source =
                source == u"camera"_s ? core::ImageSource::Camera : core::ImageSource::Gallery;
            // The same width and quality settings apply to camera and gallery; files from the file
            // picker are not given any.
            request.maxWidth = 2400;
            request.quality = 88;
            const auto picked = co_await core::FilePicker::instance().pickImage(request);
            path = picked.value_or(QString());
        } else {
            const QStringList picked = co_await core::FilePicker::instance().pickFiles({});
            // Only the first picked file is used, and an empty list gives an empty path.
            path = picked.value(0);
        }
    } catch (const core::PickerUnavailableError &error) {
        // An unavailable picker brings its own message, while other failures get a general one.
        // The object may have been destroyed while the picker was open, so it is checked first.
        if (self)
            Q_EMIT self->toast(error.message(), true);
        co_return;
    } catch (const std::exception &) {
        if (self)
            Q_EMIT self->toast(u"Berkas tidak dapat dibaca."_s, true);
        co_return;
    }
    // An empty path means nothing was picked, which ends quietly without a message.
    if (!self || path.isEmpty())
        co_return;
    const QFileInfo info(path);
    uploadForm(path, info.fileName(), info.size(), image, source == u"camera"_s);
}

void ProjectDocumentsState::uploadForm(const QString &path, const QString &name, qint64 size,
                                       bool image, bool fromCamera)
{
    // The limit is checked on the local file, before the form opens and anything is sent.
    if (size > ops::kMaxDocumentBytes) {
        Q_EMIT toast(u"Ukuran file "_s + core::formatBytes(static_cast<double>(size)) +
                         u" melebihi batas 50 MB."_s,
                     true);
        return;
    }
    // A camera picture is titled with the current local time instead of its file name; other files
    // get a title derived from their name.
    const QString title =
        fromCamera
            ? u"Foto "_s + fmt::fmtDateTime(
                               core::Clock::instance().now().toLocalTime().toString(Qt::ISODate))
            : ops::titleFromName(name);
    FormPageState::Spec spec;
    spec.title = u"Unggah dokumen"_s;
    spec.submitLabel = u"Unggah"_s;
    spec.fields = ops::documentFields(false);
    QPointer<CenterApi> api(&m_api);
    const QString target = base();
    // Only the path is held while the form is open, so the file must still exist when the user
    // submits.
    spec.onSubmit = [api, target, path](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        std::vector<std::pair<QString, QString>> fields;
        fields.emplace_back(u"title"_s, fmt::s(values.value("title", Json())));
        fields.emplace_back(u"doc_type"_s, fmt::s(values.value("doc_type", Json())));
        // Here blank notes are left out of the fields, whereas the JSON requests send them as
        // null.
        if (const auto notes = fmt::nn(values.value("notes", Json())))
            fields.emplace_back(u"notes"_s, *notes);
        std::vector<std::pair<QString, QString>> files;
        files.emplace_back(u"file"_s, path);
        co_await client.upload(target, std::move(files), std::move(fields));
        co_return true;
    };
    // Both values are proposals the user can change. A picture called "IMG_2031.jpg" contains none
    // of the type words and is proposed as "foto".
    const Json initial = {{"title", title.toStdString()},
                          {"doc_type", ops::guessDocType(name, image).toStdString()}};
    openForm(new FormPageState(std::move(spec), initial, this),
             docHeader(image ? u"image"_s : u"insert_drive_file"_s, u"info"_s, name,
                       u"Unggah · "_s + core::formatBytes(static_cast<double>(size)),
                       image ? QUrl::fromLocalFile(path).toString() : QString()),
             u"Dokumen diunggah"_s);
}

void ProjectDocumentsState::linkForm(const QString &clipboard)
{
    // Clipboard text that is not a single web address becomes an empty string, which leaves the
    // address blank and selects the other header text below.
    const QString taken = ops::clipboardLink(clipboard);
    FormPageState::Spec spec;
    spec.title = u"Simpan tautan"_s;
    spec.fields = ops::documentFields(true);
    QPointer<CenterApi> api(&m_api);
    const QString target = base();
    spec.onSubmit = [api, target](Json values) -> QCoro::Task<Json> {
        const auto address = ops::normaliseLink(fmt::s(values.value("url", Json())));
        if (!address)
            throw std::runtime_error(
                "Alamat tautan tidak valid. Contoh: https://drive.google.com/file/d/…");
        CenterApi &client = api ? *api : CenterApi::instance();
        Json extra = Json::object();
        extra["url"] = address->toStdString();
        Json body = docEntryBody(values, "link", std::move(extra));
        co_await client.post(target, std::move(body));
        co_return true;
    };
    // No title is proposed, and as that field is required the user has to enter one.
    const Json initial = {{"doc_type", "lainnya"}, {"url", taken.toStdString()}};
    openForm(new FormPageState(std::move(spec), initial, this),
             docHeader(u"link"_s, u"ok"_s, u"Tautan eksternal"_s,
                       taken.isEmpty() ? u"Google Drive, SharePoint, situs instansi, dll."_s
                                       : u"Tautan dari papan klip sudah diisi"_s),
             u"Tautan disimpan"_s);
}

void ProjectDocumentsState::driveFileChosen(const QVariantMap &item)
{
    const Json file = core::fromVariant(item);
    // The check also protects the later value() call, which throws on JSON that is not an object.
    if (!file.is_object())
        return;
    QString name = docText(file, "name");
    // The fallback is set before the name is used, so the title, the header and the saved
    // file_name agree.
    if (name.isEmpty())
        name = u"file"_s;
    const QString fileId = docText(file, "id");
    const double size = fmt::number(file.value("size", Json())).value_or(0);
    FormPageState::Spec spec;
    spec.title = u"Dokumen dari VelDrive"_s;
    spec.submitLabel = u"Tautkan"_s;
    spec.fields = ops::documentFields(false);
    QPointer<CenterApi> api(&m_api);
    const QString target = base();
    spec.onSubmit = [api, target, fileId, name](Json values) -> QCoro::Task<Json> {
        CenterApi &client = api ? *api : CenterApi::instance();
        // The entry refers to the file by id and name; its contents are not uploaded again. The
        // size read above is used for the header only.
        Json extra = Json::object();
        extra["veldrive_file_id"] = fileId.toStdString();
        extra["file_name"] = name.toStdString();
        Json body = docEntryBody(values, "veldrive", std::move(extra));
        co_await client.post(target, std::move(body));
        co_return true;
    };
    // "RAB_gedung.xlsx" is proposed with the title "RAB gedung" and the type "rab"; the MIME type
    // matters only when no word or drawing extension decides first.
    const Json initial = {
        {"title", ops::titleFromName(name).toStdString()},
        {"doc_type",
         ops::guessDocType(name, docText(file, "mime").startsWith(u"image/"_s)).toStdString()}};
    openForm(new FormPageState(std::move(spec), initial, this),
             docHeader(u"cloud"_s, u"kraftDark"_s, name,
                       size > 0 ? u"VelDrive · "_s + core::formatBytes(size) : u"VelDrive"_s),
             u"Dokumen VelDrive ditautkan"_s);
}

} // namespace velto::center

#include "moc_project_documents_state.cpp"
