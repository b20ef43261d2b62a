/*
 * Holds the form being edited and runs each server call made on it as a coroutine started without
 * waiting. Edits mark the state dirty and restart a timer; when it fires, flush() sends title,
 * description and schema together. Publishing, duplicating and opening responses or settings go
 * through flush() first. Server replies are merged by applySettings(), which keeps the local text
 * and schema. The object may be destroyed while a coroutine is suspended, so each one holds a
 * QPointer to it and tests that before touching members again.
 */
#include "features/forms/form_builder_state.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "features/forms/forms_api.h"
#include "features/forms/forms_home_state.h"
#include "features/forms/forms_log.h"
#include "features/forms/forms_routes.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::forms {

namespace {

// Shown for exceptions that are not an ApiException; an ApiException brings its own message.
const QString kBuilderGeneric = u"Terjadi kesalahan. Coba lagi."_s;

} // namespace

FormBuilderState::FormBuilderState(QObject *parent) : QObject(parent)
{
    // Single shot, and start() on a running timer begins the wait again: edits at 0, 500 and 1000
    // ms give one save at 2200 ms.
    m_timer.setSingleShot(true);
    m_timer.setInterval(1200);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { core::detach(flush(), lcForms(), "autosave"); });
    // Before the screen's bindings read the new state, so the rows are current when they do.
    connect(this, &FormBuilderState::changed, this, &FormBuilderState::refreshRows);
}

FormBuilderState::~FormBuilderState()
{
    // Dirty also covers edits made while an earlier save was still under way, since touched()
    // moves the state from Saving back to Dirty.
    m_timer.stop();
    // Unsaved edits go once more, unattended; a failed or running save sends nothing here.
    if (m_form && m_save == Save::Dirty && !m_deleting) {
        // The coroutine outlives this object, so it captures nothing and takes the id and body by
        // value, which places both in its own frame.
        auto send = [](QString id, Json body) -> QCoro::Task<> {
            QCoro::Task<FormDoc> update =
                FormsApi::instance().update(std::move(id), std::move(body));
            co_await std::move(update);
        };
        core::detach(send(m_form->id, body()), lcForms(), "last save");
    }
}

void FormBuilderState::setFormId(const QString &id)
{
    // Setting the same id again does not reload; retry() is the way to repeat a failed load.
    if (id == m_formId)
        return;
    m_formId = id;
    Q_EMIT formIdChanged();
    core::detach(load(), lcForms(), "builder load");
}

void FormBuilderState::retry()
{
    // Cleared and announced before the request starts, so the old error is gone from the screen
    // while the new attempt runs.
    m_loadError.clear();
    Q_EMIT changed();
    core::detach(load(), lcForms(), "builder load");
}

QCoro::Task<> FormBuilderState::load()
{
    // Becomes null when the object is destroyed, so after each co_await it tells whether members
    // may still be used, in the catch blocks too.
    QPointer<FormBuilderState> self(this);
    try {
        FormDoc doc = co_await FormsApi::instance().get(m_formId);
        if (!self)
            co_return;
        m_form = std::move(doc);
        m_loadError.clear();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        m_loadError = e.message();
    } catch (...) {
        if (!self)
            co_return;
        m_loadError = kBuilderGeneric;
    }
    Q_EMIT changed();
}

QString FormBuilderState::saveState() const
{
    // Indexed by the enum's value, so the order must match Save: Saving is 2 and gives "saving". A
    // new enumerator needs its name at the same position.
    static const QStringList names{u"saved"_s, u"dirty"_s, u"saving"_s, u"failed"_s};
    return names[int(m_save)];
}

QString FormBuilderState::statusText() const
{
    switch (m_save) {
    case Save::Saved:
        return u"Semua perubahan tersimpan"_s;
    case Save::Dirty:
        return u"Perubahan belum disimpan"_s;
    case Save::Saving:
        return u"Menyimpan…"_s;
    case Save::Failed:
        return u"Gagal menyimpan — ketuk ⟳"_s;
    }
    return {};
}

void FormBuilderState::setSave(Save save)
{
    // Repeated edits call this with Dirty each time; only the first one raises saveChanged.
    if (save == m_save)
        return;
    m_save = save;
    Q_EMIT saveChanged();
}

void FormBuilderState::redraw()
{
    // The canvas is redrawn after the control that reported the edit has finished: redrawing
    // replaces that control, and replacing it inside its own signal ends the program.
    if (m_redrawPending)
        return;
    // Several edits within one event share a single queued redraw. The queued call has this object
    // as its context, so Qt drops it if the object is destroyed first.
    m_redrawPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before the signal, so an edit made by a slot of changed() can queue a redraw
            // of its own.
            m_redrawPending = false;
            Q_EMIT changed();
        },
        Qt::QueuedConnection);
}

void FormBuilderState::touched(bool rebuild)
{
    setSave(Save::Dirty);
    if (rebuild)
        redraw();
    // During a deletion the edit is only marked Dirty; if the deletion fails, runDelete() sees
    // that state and starts the timer.
    if (!m_deleting)
        m_timer.start();
}

// Gives an empty object when no form is loaded, so callers that send it check m_form first.
Json FormBuilderState::body() const
{
    Json out = Json::object();
    if (!m_form)
        return out;
    out["title"] = core::utf8(m_form->title);
    out["description"] = core::utf8(m_form->description);
    out["schema"] = m_form->schema.toJson();
    return out;
}

// Returns false without a form or after a failed save, and true at once when nothing is unsaved. A
// Failed state is not skipped, so calling this again is how a save is retried.
QCoro::Task<bool> FormBuilderState::flush()
{
    QPointer<FormBuilderState> self(this);
    m_timer.stop();
    // One save at a time: a later one waits for the one on its way, then sends what stands.
    while (m_inFlight) {
        co_await qCoro(this, &FormBuilderState::saveSettled);
        if (!self)
            co_return false;
    }
    if (!m_form)
        co_return false;
    if (m_save == Save::Saved)
        co_return true;
    // Set before setSave(), whose signal could lead a slot back into flush(); that call then waits
    // instead of sending a second request.
    m_inFlight = true;
    setSave(Save::Saving);
    bool ok = false;
    try {
        // The body is built here, before the coroutine suspends, so edits made while the request
        // runs are not part of it.
        QCoro::Task<FormDoc> update = FormsApi::instance().update(m_form->id, body());
        co_await std::move(update);
        if (!self)
            co_return true;
        // An edit during the request has set Dirty, and that must stand: marking it Saved would
        // make the next flush() skip the newer text.
        if (m_save == Save::Saving)
            setSave(Save::Saved);
        ok = true;
    } catch (const core::ApiException &e) {
        if (!self)
            co_return false;
        // No retry is scheduled here. The next edit restarts the timer, or saveNow() tries again.
        setSave(Save::Failed);
        Q_EMIT toast(e.message(), true);
    } catch (...) {
        if (!self)
            co_return false;
        setSave(Save::Failed);
        Q_EMIT toast(kBuilderGeneric, true);
    }
    // Cleared before the signal, otherwise the waiters it wakes would still see a save in flight
    // and wait for another one.
    m_inFlight = false;
    Q_EMIT saveSettled();
    co_return ok;
}

void FormBuilderState::saveNow()
{
    core::detach(flush(), lcForms(), "save");
}

QVariantMap FormBuilderState::header() const
{
    if (!m_form)
        return {};
    return {{u"title"_s, m_form->title},
            {u"description"_s, m_form->description},
            {u"accent"_s, formThemeColor(m_form->settings.theme)},
            {u"pdp"_s, !m_form->settings.pdpNotice.isEmpty()}};
}

// The line for a published form joins count and audience: 12 responses with public access give "12
// respons · Publik".
QVariantMap FormBuilderState::bottom() const
{
    if (!m_form)
        return {};
    QString line;
    if (m_form->isDraft()) {
        line = u"Belum menerima jawaban"_s;
    } else {
        QString audience;
        // Public access wins over any audience label; without public access, a missing or empty
        // label falls back to the general text.
        if (m_form->settings.access == u"public")
            audience = u"Publik"_s;
        else if (m_form->settings.audience && !m_form->settings.audience->label.isEmpty())
            audience = m_form->settings.audience->label;
        else
            audience = u"Semua VELTO ID"_s;
        line = QString::number(m_form->responseCount) + u" respons · "_s + audience;
    }
    return {{u"pill"_s, pillView(formStatusPill(m_form->status, m_form->availability))},
            {u"line"_s, line},
            {u"draft"_s, m_form->isDraft()}};
}

QVariantList FormBuilderState::menuEntries() const
{
    if (!m_form)
        return {};
    QVariantList out;
    out.append(
        QVariantMap{{u"glyph"_s, u"bar_chart"_s},
                    {u"label"_s, u"Respons ("_s + QString::number(m_form->responseCount) + u")"_s},
                    {u"action"_s, u"responses"_s}});
    out.append(QVariantMap{{u"glyph"_s, u"content_copy"_s},
                           {u"label"_s, u"Duplikat"_s},
                           {u"action"_s, u"duplicate"_s}});
    // The two status checks exclude each other, so at most one of close and reopen is listed, and
    // neither for any other status.
    if (m_form->status == u"open")
        out.append(QVariantMap{
            {u"glyph"_s, u"lock"_s}, {u"label"_s, u"Tutup formulir"_s}, {u"action"_s, u"close"_s}});
    if (m_form->status == u"closed")
        out.append(QVariantMap{{u"glyph"_s, u"lock_open"_s},
                               {u"label"_s, u"Buka kembali"_s},
                               {u"action"_s, u"reopen"_s}});
    if (m_form->isOwner())
        out.append(QVariantMap{{u"glyph"_s, u"delete"_s},
                               {u"label"_s, u"Hapus"_s},
                               {u"danger"_s, true},
                               {u"action"_s, u"delete"_s},
                               {u"message"_s, u"Formulir \""_s + m_form->title + u"\" dan "_s +
                                                  QString::number(m_form->responseCount) +
                                                  u" respons tidak bisa diakses lagi."_s}});
    return out;
}

// Lets a catch (...) block hand over std::current_exception() and have the type sorted out here.
// The pointer must hold an exception, since rethrowing a null one is undefined.
void FormBuilderState::failure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const core::ApiException &e) {
        Q_EMIT toast(e.message(), true);
    } catch (...) {
        Q_EMIT toast(kBuilderGeneric, true);
    }
}

void FormBuilderState::publish()
{
    if (m_publishing || !m_form)
        return;
    core::detach(runPublish(), lcForms(), "publish");
}

QCoro::Task<> FormBuilderState::runPublish()
{
    QPointer<FormBuilderState> self(this);
    // The server publishes the form it holds, so the edits must arrive first. After a failed save
    // this stops quietly, because flush() has already shown the toast.
    const bool saved = co_await flush();
    if (!self || !saved)
        co_return;
    m_publishing = true;
    Q_EMIT changed();
    // Filled only when the refusal's body has a "field"; it is used further down, once
    // m_publishing is cleared.
    std::optional<QString> refused;
    try {
        FormDoc doc = co_await FormsApi::instance().publish(m_form->id);
        if (!self)
            co_return;
        applySettings(doc);
        m_form->status = doc.status;
        Q_EMIT toast(u"Formulir diterbitkan"_s, false);
        // Comes after applySettings(), so access and link are taken from the server's reply.
        share();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        if (e.body() && e.body()->is_object() && e.body()->contains("field"))
            refused = core::textOf((*e.body())["field"]);
        Q_EMIT toast(e.message(), true);
    } catch (...) {
        if (!self)
            co_return;
        Q_EMIT toast(kBuilderGeneric, true);
    }
    m_publishing = false;
    // The field counts as a question only if some section holds it; otherwise the current
    // selection stays.
    if (refused && sectionOf(*refused) >= 0)
        m_selected = *refused;
    // Sent before focusQuestion, so the canvas has the new selection when it is asked to scroll.
    Q_EMIT changed();
    // The refused question may lie far from where the canvas stands.
    if (refused && m_selected == *refused)
        Q_EMIT focusQuestion(*refused);
}

void FormBuilderState::share()
{
    if (!m_form)
        return;
    Q_EMIT shareRequested(m_form->settings.access == u"public", m_form->title, m_form->shareLink());
}

void FormBuilderState::menu(const QString &value)
{
    if (!m_form)
        return;
    // Reopening takes the whole publish path: it saves first, shows the same toast and asks for
    // the share view.
    if (value == u"reopen") {
        publish();
        return;
    }
    if (value == u"delete")
        return; // the view asks first, then deleteConfirmed()
    core::detach(runMenu(value), lcForms(), "builder menu");
}

// The value is taken by copy because the caller's string may be gone once the coroutine has
// suspended. A value matching no branch does nothing.
QCoro::Task<> FormBuilderState::runMenu(QString value)
{
    QPointer<FormBuilderState> self(this);
    try {
        if (value == u"responses") {
            // The result is ignored, so the responses open even if the save failed.
            co_await flush();
            if (self)
                Q_EMIT openRequested(FormsRoutes::responsesLocation(m_form->id));
        } else if (value == u"close") {
            // Closing does not save first. Unsaved edits survive the reply, since applySettings()
            // keeps the local text and leaves the save state and timer alone.
            FormDoc doc = co_await FormsApi::instance().close(m_form->id);
            if (!self)
                co_return;
            applySettings(doc);
            m_form->status = doc.status;
            Q_EMIT changed();
        } else if (value == u"duplicate") {
            co_await flush();
            if (!self)
                co_return;
            const FormDoc copy = co_await FormsApi::instance().duplicate(m_form->id);
            if (self)
                Q_EMIT replaceRequested(FormsRoutes::editLocation(copy.id));
        }
    } catch (...) {
        if (self)
            self->failure(std::current_exception());
    }
}

void FormBuilderState::deleteConfirmed()
{
    if (!m_form || m_deleting)
        return;
    core::detach(runDelete(), lcForms(), "delete form");
}

QCoro::Task<> FormBuilderState::runDelete()
{
    QPointer<FormBuilderState> self(this);
    // Nothing is saved while the deletion runs; the edits stay pending until the server agreed.
    m_deleting = true;
    // Remembered because stopping the timer would otherwise lose the fact that a save was due.
    const bool wasPending = m_timer.isActive();
    m_timer.stop();
    try {
        co_await FormsApi::instance().remove(m_form->id);
        if (!self)
            co_return;
        // Marked Saved so that the destructor sends no last update for a form that no longer
        // exists. m_deleting stays true, which also turns away a second deletion.
        setSave(Save::Saved);
        Q_EMIT closeRequested();
        co_return;
    } catch (...) {
        if (self)
            self->failure(std::current_exception());
    }
    if (!self)
        co_return;
    // Reached only when the deletion failed. Dirty catches edits typed meanwhile, for which
    // touched() started no timer.
    m_deleting = false;
    if (wasPending || m_save == Save::Dirty)
        m_timer.start();
}

void FormBuilderState::openSettings()
{
    core::detach(runSettings(), lcForms(), "settings");
}

QCoro::Task<> FormBuilderState::runSettings()
{
    QPointer<FormBuilderState> self(this);
    // The page is requested even when the save failed; local edits are not lost to it, because
    // applySettings() keeps them.
    co_await flush();
    if (self)
        Q_EMIT settingsRequested();
}

void FormBuilderState::applySettings(const FormDoc &saved)
{
    if (!m_form)
        return;
    // Everything but three fields comes from the reply: with a local title "B" and a saved title
    // "A", the result has the new settings and still "B". The save state is untouched, so a
    // pending save still goes out.
    FormDoc next = saved;
    next.title = m_form->title;
    next.description = m_form->description;
    next.schema = m_form->schema;
    m_form = std::move(next);
    Q_EMIT changed();
}

QString FormBuilderState::previewJson() const
{
    if (!m_form)
        return {};
    // Built from the local form, so edits not yet saved appear in the preview.
    Json form = Json::object();
    form["slug"] = core::utf8(m_form->slug);
    form["title"] = core::utf8(m_form->title);
    form["description"] = core::utf8(m_form->description);
    form["owner"] = Json{{"name", core::utf8(m_form->owner.name)}};
    form["schema"] = m_form->schema.toJson();
    // Fixed as open, whatever the real status, so a draft or closed form can be previewed as well.
    form["availability"] = Json{{"open", true}, {"reason", ""}, {"message", ""}};
    Json settings = m_form->settings.toJson();
    form["settings"] = std::move(settings);
    Json reply = Json::object();
    reply["form"] = std::move(form);
    reply["canSubmit"] = true;
    return QString::fromStdString(reply.dump());
}

// Gives the uploaded asset's id, or nullopt when nothing was picked, the file was too large or the
// upload failed. Only an empty pick ends without a toast while the form is open.
QCoro::Task<std::optional<QString>> FormBuilderState::pickImage()
{
    QPointer<FormBuilderState> self(this);
    core::FilePickRequest request;
    request.filters = {{u"Gambar"_s, core::FilePicker::imageExtensions()}};
    QCoro::Task<QStringList> picking = core::FilePicker::instance().pickFiles(std::move(request));
    const QStringList paths = co_await std::move(picking);
    if (!self || paths.isEmpty() || !m_form)
        co_return std::nullopt;
    const QFileInfo info(paths.first());
    // 5 × 1024 × 1024 bytes: a file of exactly 5242880 passes, one byte more is refused before any
    // upload.
    if (info.size() > 5242880) {
        Q_EMIT toast(u"Gambar maksimal 5 MB"_s, true);
        co_return std::nullopt;
    }
    try {
        QCoro::Task<QString> upload =
            FormsApi::instance().uploadAsset(m_form->id, info.absoluteFilePath(), info.fileName());
        QString assetId = co_await std::move(upload);
        if (!self)
            co_return std::nullopt;
        // Without an id the question would point at nothing; the person is told to try again.
        if (assetId.isEmpty()) {
            Q_EMIT toast(FormsApi::noAssetText(), true);
            co_return std::nullopt;
        }
        co_return assetId;
    } catch (...) {
        if (self)
            self->failure(std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<> FormBuilderState::imageFor(QString questionId, int section)
{
    QPointer<FormBuilderState> self(this);
    const std::optional<QString> asset = co_await pickImage();
    if (!self || !asset || !m_form)
        co_return;
    // An empty question id means the image belongs to the section. The target is looked up only
    // now, after the wait, because sections and questions may have changed while the picker was
    // open; a pointer taken earlier could dangle.
    if (questionId.isEmpty()) {
        if (section >= 0 && section < m_form->schema.sections.size())
            m_form->schema.sections[section].image = asset;
    } else if (FQuestion *q = question(questionId)) {
        q->image = asset;
    }
    touched();
}

void FormBuilderState::sectionImage(int section)
{
    if (!m_form || section < 0 || section >= m_form->schema.sections.size())
        return;
    FSection &s = m_form->schema.sections[section];
    // Works as a toggle: an existing image is removed at once, and only a section without one
    // opens the picker.
    if (s.image) {
        s.image.reset();
        touched();
        return;
    }
    core::detach(imageFor({}, section), lcForms(), "section image");
}

void FormBuilderState::questionImage(const QString &id)
{
    // The -1 is never a valid section, so only the question id can select a target.
    core::detach(imageFor(id, -1), lcForms(), "question image");
}

} // namespace velto::forms

#include "moc_form_builder_state.cpp"
