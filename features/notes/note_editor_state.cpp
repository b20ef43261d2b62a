/*
 * Keeps one note open for editing: m_title and m_body hold the words as typed, m_note the rest and
 * the texts as last merged. Typing starts m_saveTimer, which runs flush(); that merges the words
 * into m_note and hands it to store(), where a refused save sets m_unsaved and starts the timer
 * again. Pin, colour, label and archive changes go through update() without that delay. Image
 * requests are coroutines that put the server's answer into NotesStore before adopt() shows it,
 * keeping the typed words. open() or openNew() comes first, as flush() ignores a note without an
 * id.
 */
#include "features/notes/note_editor_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/auth/me.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_text.h"
#include "core/offline_collection.h"
#include "core/platform/file_picker.h"
#include "core/prefs.h"
#include "features/notes/markdown_lite_editor.h"
#include "features/notes/notes_cards.h"
#include "features/notes/notes_store.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcNotes, "velto.notes")

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {
namespace {

constexpr int kImageMaxWidth = 2000;
constexpr int kImageQuality = 82;

// Not owned: a client set here must outlive the requests made through it. Null means the process
// client.
core::VovOda *g_client = nullptr;

core::VovOda &client()
{
    return g_client ? *g_client : core::VovOda::instance();
}

QString imagesPath(const QString &noteId)
{
    return core::apiPath({u"notes"_s, noteId, u"images"_s});
}

// The note of an image answer; an answer without the note it was about cannot be taken over.
Note answeredNote(const core::Json &answer, const QString &id)
{
    const core::Json &note = core::memberOf(answer, "note");
    if (note.is_object()) {
        // The id must match as well, or another note's content would be shown and stored under the
        // open one.
        Note server = Note::fromJson(note);
        if (server.id == id)
            return server;
    }
    throw core::ApiException(0, QString::fromUtf16(core::ApiText::kInvalidResponse));
}

// Stores the server's copy after an image was added or removed. Changes saved locally while the
// request ran (typing in the editor, the editor's closing save) are not in that copy: they are
// put again on top of it, with its images, so that they are sent instead of overwritten.
Note takeServerCopy(const Note &server)
{
    auto &store = NotesStore::instance();
    // Both are read before acceptServer(), which brings in the server's version and would leave no
    // local edit to compare or put back.
    const auto local = NotesStore::note(server.id);
    const bool edited = local && store.isPending(server.id);
    store.acceptServer(server.toJson());
    if (!edited)
        return server;
    // The images are left out of the kept fields on purpose, so copyWith() takes the server's
    // list, which has just changed. touch stays true, so the merged note is stamped as a new
    // change.
    NoteChanges keep;
    keep.title = local->title;
    keep.body = local->body;
    keep.color = local->color;
    keep.pinned = local->pinned;
    keep.archived = local->archived;
    keep.labels = local->labels;
    const Note merged = server.copyWith(keep);
    store.put(merged.toJson());
    return merged;
}

} // namespace

void NoteEditorState::setClient(core::VovOda *client)
{
    g_client = client;
}

NoteEditorState::NoteEditorState(QObject *parent)
    : QObject(parent), m_saveTimer(core::Clock::instance().createTimer())
{
    connect(m_saveTimer.get(), &core::ClockTimer::timeout, this, &NoteEditorState::flush);
    // The footer has a signal of its own, because it also changes with the store and with a save,
    // when no other property does. Chaining it here spares the other methods a second emit.
    connect(this, &NoteEditorState::changed, this, &NoteEditorState::footerChanged);
    // The store's sync takes the change away from "menunggu sinkron" while the editor is open.
    connect(&NotesStore::instance(), &core::OfflineCollection::changed, this,
            &NoteEditorState::footerChanged);
}

NoteEditorState::~NoteEditorState()
{
    // Leaving the editor keeps what was typed: words the device still refuses are put again
    // after the editor has gone.
    try {
        flush();
    } catch (const std::exception &e) {
        qCWarning(lcNotes) << "note not saved on close:" << e.what();
    }
    if (m_unsaved && !m_deleted && !m_waitingForLoad)
        NotesStore::keepUnsaved(m_note);
}

void NoteEditorState::setTitle(const QString &title)
{
    // An unchanged text returns before the timer and the signal, so a text field writing back the
    // value it was just given neither schedules a save nor starts a signal loop.
    if (title == m_title)
        return;
    m_title = title;
    m_saveTimer->start(kSaveDelay);
    Q_EMIT changed();
}

void NoteEditorState::setBody(const QString &body)
{
    if (body == m_body)
        return;
    m_body = body;
    m_saveTimer->start(kSaveDelay);
    Q_EMIT changed();
}

void NoteEditorState::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    Q_EMIT changed();
}

// Looks in three places in turn: words left by a closed editor, the store, and finally the store
// once it has loaded. The kept words come first because they are newer than the stored copy, which
// refused them.
void NoteEditorState::open(const QString &id)
{
    auto &store = NotesStore::instance();
    // Words a closed editor could not store go on here, saved like any refused save.
    if (const auto kept = NotesStore::takeUnsaved(id)) {
        m_note = *kept;
        m_title = kept->title;
        m_body = kept->body;
        m_editing = false;
        // Makes flush() store these words even when nothing more is typed.
        m_unsaved = true;
        Q_EMIT changed();
        m_saveTimer->start(kRetryDelay);
        return;
    }
    if (const auto stored = NotesStore::note(id)) {
        m_note = *stored;
        m_title = stored->title;
        m_body = stored->body;
        m_editing = false;
        Q_EMIT changed();
        return;
    }
    // An empty stand-in until the store has the note; it is never saved over the real one.
    m_note = Note();
    m_note.id = id;
    m_title.clear();
    m_body.clear();
    m_waitingForLoad = true;
    m_editing = false;
    Q_EMIT changed();
    // Connected before the load starts, so that a change signalled while loading is not missed.
    connect(&store, &core::OfflineCollection::changed, this, &NoteEditorState::fillFromStore);
    core::detach(store.ensureLoaded(), lcNotes(), "notes load");
}

void NoteEditorState::fillFromStore()
{
    // The store may signal changes before its load is complete; those are passed over and the
    // connection stays until one arrives with the store loaded.
    if (!m_waitingForLoad || !NotesStore::instance().isLoaded())
        return;
    disconnect(&NotesStore::instance(), &core::OfflineCollection::changed, this,
               &NoteEditorState::fillFromStore);
    m_waitingForLoad = false;
    if (const auto stored = NotesStore::note(m_note.id)) {
        m_note = *stored;
        m_title = stored->title;
        m_body = stored->body;
    }
    Q_EMIT changed();
}

void NoteEditorState::openNew(const QString &label, bool checklist)
{
    // The note exists only in the editor until a save. The checklist body ends in a blank because
    // a marker without it is not counted: checklistOf() gives (0, 1) for "- [ ] ".
    m_note = Note::create({}, checklist ? u"- [ ] "_s : QString(),
                          label.isEmpty() ? QStringList() : QStringList{label});
    m_title.clear();
    m_body = m_note.body;
    m_waitingForLoad = false;
    m_editing = true;
    Q_EMIT changed();
}

bool NoteEditorState::listEq(const QStringList &a, const QStringList &b)
{
    // Comparing the sizes first keeps b[i] in range. Order counts: {a, b} and {b, a} differ.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

void NoteEditorState::flush()
{
    // This call does the work the timer was waiting for, so a save still due would only repeat it.
    m_saveTimer->stop();
    if (m_waitingForLoad || m_deleted || m_note.id.isEmpty())
        return;
    NoteChanges texts;
    texts.title = m_title;
    texts.body = m_body;
    // The candidate serves only for comparing and must not get a new time. A body changed from "a"
    // to "ab" and back to "a" before the timer fires then matches the stored note and leaves its
    // "Diubah" time alone.
    texts.touch = false;
    const Note candidate = m_note.copyWith(texts);
    const auto stored = NotesStore::note(m_note.id);
    // A new note without content is not stored, so opening and closing an empty editor leaves
    // nothing behind.
    if (!stored && candidate.isEmpty())
        return;
    // m_unsaved skips the comparison: after a refused save the note is put again whatever the
    // store answers for it.
    if (!m_unsaved && stored && stored->title == candidate.title &&
        stored->body == candidate.body && stored->color == candidate.color &&
        stored->pinned == candidate.pinned && stored->archived == candidate.archived &&
        listEq(stored->labels, candidate.labels) && listEq(stored->images, candidate.images))
        return;
    // Now a real change is certain, so the time is stamped. m_note takes the words before store()
    // is called and therefore holds them even when the save is refused.
    texts.touch = true;
    m_note = m_note.copyWith(texts);
    store(m_note);
    // The footer's "Diubah" time is the one just stamped.
    Q_EMIT footerChanged();
}

// Answers false when the device's storage refused the note. Only PrefsError is handled here; other
// exceptions reach the caller.
bool NoteEditorState::store(const Note &note)
{
    try {
        NotesStore::instance().put(note.toJson());
    } catch (const core::PrefsError &e) {
        // The words stay in the editor; the user hears of it once, and the save is tried again
        // until the storage takes it.
        qCWarning(lcNotes) << "note not stored:" << e.what();
        // Tested before the flag is set, so a run of refused saves shows one toast. A successful
        // save clears the flag, and the next refusal is announced again.
        if (!m_unsaved)
            Q_EMIT toast(u"Catatan gagal disimpan di perangkat. Akan dicoba lagi."_s, true);
        m_unsaved = true;
        if (!m_deleted)
            m_saveTimer->start(kRetryDelay);
        return false;
    }
    m_unsaved = false;
    return true;
}

bool NoteEditorState::isNotFound() const
{
    return m_waitingForLoad && NotesStore::instance().isLoaded() && !NotesStore::note(m_note.id);
}

QString NoteEditorState::footer() const
{
    if (m_note.updatedAt.isEmpty())
        return {};
    QString text = u"Diubah "_s + core::formatDate(m_note.updatedAt, true);
    if (NotesStore::instance().isPending(m_note.id))
        text += u" · menunggu sinkron"_s;
    return text;
}

QString NoteEditorState::labelsSubtitle() const
{
    return m_note.labels.isEmpty() ? u"Kelompokkan catatan"_s : m_note.labels.join(u", "_s);
}

bool NoteEditorState::isChatAvailable()
{
    const auto &me = core::AuthController::instance().me();
    return me && me->has(u"vechat"_s);
}

// The typed words are merged in because m_note can lag behind them until the timer fires; without
// this, pinning right after typing would store the old text. The view is told before the save, so
// it shows the change even when the storage refuses it.
void NoteEditorState::update(const Note &note)
{
    if (m_deleted)
        return;
    NoteChanges texts;
    texts.title = m_title;
    texts.body = m_body;
    m_note = note.copyWith(texts);
    Q_EMIT changed();
    store(m_note);
}

void NoteEditorState::togglePin()
{
    NoteChanges changes;
    changes.pinned = !m_note.pinned;
    update(m_note.copyWith(changes));
}

void NoteEditorState::setColor(const QString &color)
{
    NoteChanges changes;
    changes.color = color;
    update(m_note.copyWith(changes));
}

void NoteEditorState::setLabels(const QStringList &labels)
{
    NoteChanges changes;
    changes.labels = labels;
    update(m_note.copyWith(changes));
}

bool NoteEditorState::toggleArchive()
{
    NoteChanges changes;
    changes.archived = !m_note.archived;
    // Cleared in both directions: a pinned note that is archived and then restored comes back
    // unpinned.
    changes.pinned = false;
    update(m_note.copyWith(changes));
    return m_note.archived;
}

bool NoteEditorState::deleteNote()
{
    // Stopped before the removal, so that no delayed save can put the note back afterwards.
    m_saveTimer->stop();
    try {
        NotesStore::instance().remove(m_note.id);
    } catch (const core::PrefsError &e) {
        // The note is still there and the editor stays on it, with its words.
        qCWarning(lcNotes) << "note deletion not stored:" << e.what();
        Q_EMIT toast(u"Perubahan gagal disimpan di perangkat."_s, true);
        if (m_unsaved)
            m_saveTimer->start(kRetryDelay);
        return false;
    }
    // From here on flush() and update() return early and the destructor keeps nothing. It is set
    // only once the store has taken the deletion.
    m_deleted = true;
    return true;
}

QStringList NoteEditorState::labelChoices() const
{
    QStringList choices = noteLabels();
    // With "kerja" and "rumah" in use and a note labelled "rumah" and "resep", the choices are
    // "kerja", "rumah", "resep".
    for (const QString &label : m_note.labels)
        if (!choices.contains(label))
            choices.append(label);
    return choices;
}

QString NoteEditorState::shareText()
{
    flush();
    // Built from the typed words, not from the stored note, so the shared text is complete even
    // when the save was refused.
    return plainText(m_title, m_body);
}

void NoteEditorState::finish()
{
    flush();
    setEditing(false);
}

void NoteEditorState::tick(const QString &body)
{
    // Sets the body directly instead of through setBody(), which would wait for the save delay.
    m_body = body;
    Q_EMIT changed();
    flush();
}

QString NoteEditorState::imageSource(const QString &imageId) const
{
    return core::AuthImageProvider::sourceFor(
        client().url(core::apiPath({u"notes"_s, m_note.id, u"images"_s, imageId})));
}

// Takes over everything from the server's note except the words, which may have been typed on
// during the request. touch is off, so the note keeps the time it came with; words the store lacks
// are found by the next flush().
void NoteEditorState::adopt(const Note &server)
{
    NoteChanges texts;
    texts.title = m_title;
    texts.body = m_body;
    texts.touch = false;
    Note next = server.copyWith(texts);
    m_note = next;
    Q_EMIT changed();
}

void NoteEditorState::pickImage(const QString &source)
{
    core::detach(runPickImage(source), lcNotes(), "attach note image");
}

// The source is taken by value: the coroutine outlives the call that started it, and a reference
// could dangle after the first co_await.
QCoro::Task<> NoteEditorState::runPickImage(QString source)
{
    // The editor can be destroyed while a request is awaited. The pointer then turns null, so
    // members are used after a co_await only once it has been tested.
    QPointer<NoteEditorState> self(this);
    core::ImagePickRequest request;
    // A source other than "camera" means the gallery.
    request.source = source == u"camera"_s ? core::ImageSource::Camera : core::ImageSource::Gallery;
    request.maxWidth = kImageMaxWidth;
    request.quality = kImageQuality;
    // A failure of the picking itself is passed on before anything else changes.
    const std::optional<QString> file = co_await core::FilePicker::instance().pickImage(request);
    if (!self || !file)
        co_return;
    m_uploading = true;
    Q_EMIT changed();
    try {
        NoteChanges texts;
        texts.title = m_title;
        texts.body = m_body;
        m_note = m_note.copyWith(texts);
        // Copied into the coroutine, because m_note may be gone, or show another note, by the time
        // the answer arrives.
        const QString id = m_note.id;
        auto &store = NotesStore::instance();
        try {
            store.put(m_note.toJson(), true);
        } catch (const core::PrefsError &e) {
            // Without the note on the device there is nothing to attach to; the words stay in
            // the editor and their save is tried again like any refused save.
            qCWarning(lcNotes) << "note not stored before attaching an image:" << e.what();
            m_unsaved = true;
            if (!m_deleted)
                m_saveTimer->start(kRetryDelay);
            throw core::ApiException(
                0, u"Catatan gagal disimpan di perangkat. Gambar tidak dilampirkan."_s);
        }
        co_await store.sync();
        // Still pending after the sync means the server has not taken this note, so there would be
        // nothing to attach the picture to.
        if (store.isPending(id))
            throw core::ApiException(0,
                                     u"Tidak ada koneksi. Gambar bisa dilampirkan saat online."_s);
        // The upload and takeServerCopy() use only local and process-wide objects, so the picture
        // still reaches the store when the editor closes meanwhile; only adopt() needs the editor.
        const QString path = imagesPath(id);
        const core::Json answer = co_await client().upload(path, *file);
        const Note server = takeServerCopy(answeredNote(answer, id));
        if (self)
            adopt(server);
    } catch (const core::ApiException &e) {
        if (self)
            Q_EMIT toast(e.message(), true);
    } catch (...) {
        // Other failures go on to the caller, but the upload flag must be lowered first or the
        // editor would show an upload that never ends. An ApiException reaches the reset after the
        // try block instead.
        if (self) {
            m_uploading = false;
            Q_EMIT changed();
        }
        throw;
    }
    if (!self)
        co_return;
    m_uploading = false;
    Q_EMIT changed();
}

void NoteEditorState::removeImage(const QString &imageId)
{
    core::detach(runRemoveImage(imageId), lcNotes(), "remove note image");
}

QCoro::Task<> NoteEditorState::runRemoveImage(QString imageId)
{
    QPointer<NoteEditorState> self(this);
    // Fixed before the request, so that the answer is checked against the note the image belonged
    // to.
    const QString id = m_note.id;
    const QString path = core::apiPath({u"notes"_s, id, u"images"_s, imageId});
    try {
        const core::Json answer = co_await client().del(path);
        // No sync is needed beforehand: local changes still pending are put back on top of the
        // server's answer here.
        const Note server = takeServerCopy(answeredNote(answer, id));
        if (self)
            adopt(server);
    } catch (const core::ApiException &e) {
        if (self)
            Q_EMIT toast(e.message(), true);
    }
}

} // namespace velto::notes

#include "moc_note_editor_state.cpp"
