/*
 * Holds one loaded letter for the detail page and carries out the actions on it. Setting the id
 * starts a load; the view map is then rebuilt from the stored record, the session and the
 * permissions each time it is read. Finalizing, status changes, attachment removal and uploads
 * share one runner that sets the busy flag, reports the outcome and reloads after success.
 * Deleting the draft and sending a disposition take their own paths. The work runs in detached
 * coroutines that can outlast the page, so the object is checked through a QPointer after
 * suspension before its members are used.
 */
#include "features/center/letters/letter_detail_state.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/json_variant.h"
#include "core/platform/file_picker.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_format.h"
#include "features/center/core/center_gate_state.h"
#include "features/center/core/center_session.h"
#include "features/center/form/form_page_state.h"
#include "features/center/letters/letter_cards.h"
#include "features/center/letters/letter_detail_model.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

LetterDetailState::LetterDetailState(QObject *parent)
    : LetterDetailState(CenterApi::instance(), parent)
{}

// The client is kept by reference and must outlive this object.
LetterDetailState::LetterDetailState(CenterApi &api, QObject *parent) : QObject(parent), m_api(api)
{}

// Setting the same id again does nothing, so a repeated binding update causes no extra request.
// reload() must come after the assignment, because path() builds the address from m_id.
void LetterDetailState::setLetterId(const QString &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT letterIdChanged();
    reload();
}

// A loaded letter outranks a failure: when a later reload fails, the phase stays "ready" and the
// earlier record remains on display. "error" is reached only if nothing has been loaded yet.
QString LetterDetailState::phase() const
{
    if (m_loaded)
        return u"ready"_s;
    return m_failure.isEmpty() ? u"loading"_s : u"error"_s;
}

QVariantMap LetterDetailState::letter() const
{
    return core::toVariant(m_letter).toMap();
}

// Gives an empty id while there is no session.
QString LetterDetailState::me() const
{
    const auto session = m_api.session();
    return session ? session->id() : QString();
}

QString LetterDetailState::path(const QString &tail) const
{
    // The id comes from a route or a record: one encoded segment.
    return u"/letters/"_s + core::pathSegment(m_id) + tail;
}

// Until the first load succeeds, only a placeholder title is returned, so readers must cope with
// the other keys being absent.
QVariantMap LetterDetailState::view() const
{
    if (!m_loaded)
        return {{u"title"_s, u"Surat"_s}};
    using namespace detail;
    const auto text = [this](const char *key) { return fmt::s(m_letter.value(key, core::Json())); };
    const Rights rights{m_api.can(u"operational:letter:edit"_s),
                        m_api.can(u"operational:letter:delete"_s),
                        m_api.can(u"operational:letter:sign"_s)};
    const QString user = me();
    // Passes on two separate answers for the dispose permission, the client's and the session's
    // own. The session may be null, so it is tested before it is asked.
    const auto disposeRights = [this, &user] {
        const QString dispose = u"operational:letter:dispose"_s;
        const auto session = m_api.session();
        return cards::DisposeRights{user, m_api.can(dispose), session && session->can(dispose)};
    };
    const bool signNow = canSignNow(m_letter, user, rights.sign);
    const auto signers = sortedSigners(m_letter);
    const QString status = text("status");
    const bool incoming = text("direction") == u"in"_s;
    QString signersTitle = u"Penanda tangan"_s;
    if (!signers.empty())
        signersTitle += text("signing_mode") == u"parallel"_s ? u" · paralel"_s : u" · berurutan"_s;
    // Decides both whether the verification block shows and whether the letter can be shared, so
    // the two always appear together.
    const bool finalized =
        m_letter.contains("finalized_at") && !m_letter.at("finalized_at").is_null();
    const QString code = text("verification_code");
    const QString url = text("verification_url");
    return {
        {u"title"_s, title(m_letter)},
        {u"hero"_s, hero(m_letter)},
        {u"waiting"_s, mySigner(m_letter, user).has_value() && status == u"review"_s && !signNow},
        {u"rejection"_s, rejectionNote(m_letter)},
        {u"signers"_s, signerRows(m_letter, user)},
        {u"signersTitle"_s, signersTitle},
        {u"signersAction"_s, status == u"draft"_s && rights.edit
                                 ? (signers.empty() ? u"Atur"_s : u"Ubah"_s)
                                 : QString()},
        {u"signersEmpty"_s,
         incoming
             ? u"Surat masuk tidak memerlukan tanda tangan."_s
             : u"Belum ada penanda tangan. Surat tanpa penanda tangan langsung siap dikirim setelah finalisasi."_s},
        {u"details"_s, detailRows(m_letter)},
        {u"items"_s, itemRows(m_letter)},
        {u"body"_s, bodyCard(m_letter)},
        {u"audit"_s, auditRows(m_letter)},
        {u"document"_s, documentCard(m_letter)},
        {u"verification"_s,
         QVariantMap{{u"show"_s, finalized},
                     {u"code"_s, code},
                     {u"url"_s, url.isEmpty() ? verificationUrlFor(code) : url}}},
        {u"menu"_s, menu(m_letter, rights)},
        {u"bar"_s, bottomBar(m_letter, rights, signNow)},
        {u"shareable"_s, finalized},
        {u"subject"_s, text("subject")},
        {u"dispositions"_s, cards::dispositionsCard(m_letter, disposeRights())},
        {u"attachments"_s, cards::attachmentsCard(m_letter, rights.edit)},
    };
}

void LetterDetailState::reload()
{
    core::detach(load(), lcLetters(), "letter");
}

// Clears the old failure first and announces it, so a retry after an error shows as loading again.
// Exceptions end up in m_failure and are not passed on, so run() can await this without handling
// errors.
QCoro::Task<> LetterDetailState::load()
{
    QPointer<LetterDetailState> self(this);
    m_failure.clear();
    Q_EMIT changed();
    try {
        // The session comes before the letter because view() takes the user id and the permissions
        // from it.
        if (!m_api.session())
            (void)co_await m_api.loadSession();
        if (!self)
            co_return;
        // The result goes into a local first: m_letter may only be touched once the object is
        // known to still exist.
        auto letter = co_await m_api.obj(path());
        if (!self)
            co_return;
        m_letter = std::move(letter);
        m_loaded = true;
    } catch (...) {
        if (!self)
            co_return;
        m_failure = failureMap(std::current_exception());
    }
    Q_EMIT changed();
}

// The action is taken by value so that it lives in this coroutine's frame. A lambda coroutine
// reads its captures from the closure object, which therefore has to survive until the action
// finishes. The returned value reports the action alone; a failing reload afterwards does not
// change it.
QCoro::Task<bool> LetterDetailState::run(std::function<QCoro::Task<>()> action, QString success)
{
    QPointer<LetterDetailState> self(this);
    m_busy = true;
    Q_EMIT changed();
    bool ok = false;
    QString failure;
    try {
        co_await action();
        ok = true;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // If the page has gone meanwhile, the outcome is still returned, but no member is touched and
    // no signal sent.
    if (!self)
        co_return ok;
    // Busy ends before the reload, so it covers the action only. A failed action shows its error
    // as a bad toast and leaves the loaded letter as it was.
    m_busy = false;
    Q_EMIT changed();
    Q_EMIT toast(ok ? success : failure, !ok);
    if (ok)
        co_await load();
    co_return ok;
}

QString LetterDetailState::finalizeText() const
{
    // The qualification is required: inside this class the plain name finds the member itself, not
    // the function in detail.
    return detail::finalizeText(m_letter);
}

void LetterDetailState::finalize()
{
    // Ignores a second tap while any action started through run() is still going. QCoro tasks
    // start at once, so run() has set the flag before this method returns.
    if (m_busy)
        return;
    core::detach(run(
                     [this]() -> QCoro::Task<> {
                         (void)co_await m_api.post(path(u"/finalize"_s), core::Json::object());
                     },
                     u"Surat difinalisasi"_s),
                 lcLetters(), "finalize");
}

QString LetterDetailState::statusPromptTitle(const QString &status)
{
    return detail::statusPromptTitle(status);
}

// The note is trimmed and sent even when empty. The body is copied into the lambda because this
// function returns before the request ends.
void LetterDetailState::changeStatus(const QString &status, const QString &note)
{
    core::Json body = core::Json::object();
    body["status"] = status.toStdString();
    body["note"] = note.trimmed().toStdString();
    core::detach(
        run([this,
             body]() -> QCoro::Task<> { (void)co_await m_api.post(path(u"/status"_s), body); },
            u"Status diperbarui"_s),
        lcLetters(), "letter status");
}

// Does not use run(), whose reload after success would ask for the letter just deleted. On success
// the toast comes first, then deleted(); on failure only the error toast.
void LetterDetailState::remove()
{
    // Captures nothing on purpose: the closure is gone once remove() returns, while parameters are
    // copied into the coroutine's frame and stay valid.
    const auto removeDraft = [](QPointer<LetterDetailState> self, CenterApi &api,
                                QString target) -> QCoro::Task<> {
        QString failure;
        try {
            (void)co_await api.del(target);
        } catch (...) {
            failure = errorText(std::current_exception());
        }
        if (!self)
            co_return;
        if (!failure.isEmpty()) {
            Q_EMIT self->toast(failure, true);
            co_return;
        }
        Q_EMIT self->toast(u"Draf dihapus"_s, false);
        Q_EMIT self->deleted();
    };
    core::detach(removeDraft(QPointer<LetterDetailState>(this), m_api, path()), lcLetters(),
                 "delete draft");
}

namespace {

// Takes its arguments by value so they last as long as the request. If the given client no longer
// exists, the shared instance is used instead.
QCoro::Task<core::Json> postDisposition(QPointer<CenterApi> api, QString target, core::Json body)
{
    CenterApi &client = api ? *api : CenterApi::instance();
    (void)co_await client.post(target, body);
    co_return core::Json(true);
}

} // namespace

// ids and names are filled in step, so the same index means the same user in both: the form gets
// the names, the request body the ids. The form is a child of this object and is destroyed with it
// at the latest.
FormPageState *LetterDetailState::dispositionForm(const QVariantList &users)
{
    QStringList ids;
    QStringList names;
    for (const QVariant &user : users) {
        ids << user.toMap().value(u"id"_s).toString();
        names << user.toMap().value(u"name"_s).toString();
    }
    QPointer<CenterApi> api(&m_api);
    const QString target = path(u"/dispositions"_s);
    // Not a coroutine itself: the request's frame owns its arguments, whatever becomes of the form.
    auto post = [api, ids, target](core::Json values) {
        return postDisposition(api, target, cards::dispositionBody(ids, values));
    };
    auto *form = new FormPageState(cards::dispositionForm(names, std::move(post)),
                                   core::Json::object(), this);
    // A finished form reloads the letter so that the new disposition shows on its card.
    connect(form, &FormPageState::finished, this, [this] {
        Q_EMIT toast(u"Disposisi dikirim"_s, false);
        reload();
    });
    return form;
}

QVariantList LetterDetailState::attachmentMenu(const QVariantMap &attachment) const
{
    return cards::attachmentMenu(core::fromVariant(attachment), textOf(m_letter, "status"),
                                 m_api.can(u"operational:letter:edit"_s));
}

// Attachment 3 of letter 7 gives /letters/7/attachments/3. The attachment id is encoded as well,
// so it cannot add segments of its own.
QString LetterDetailState::attachmentPath(const QString &attachmentId) const
{
    return path(u"/attachments/"_s + core::pathSegment(attachmentId));
}

QString LetterDetailState::attachmentFileName(const QVariantMap &attachment)
{
    return cards::attachmentFileName(core::fromVariant(attachment));
}

void LetterDetailState::removeAttachment(const QString &attachmentId)
{
    // The address is fixed before the request starts, so a later change of letter id cannot
    // redirect it.
    const QString target = attachmentPath(attachmentId);
    core::detach(run([this, target]() -> QCoro::Task<> { (void)co_await m_api.del(target); },
                     u"Lampiran dihapus"_s),
                 lcLetters(), "attachment delete");
}

void LetterDetailState::addAttachments(const QString &source)
{
    core::detach(pickAndUpload(source), lcLetters(), "attachment add");
}

// "file" allows several files of the permitted kinds, "camera" takes a photo, and any other value
// opens the gallery for one picture. Picker errors are reported through pickFailed, apart from the
// toasts used for upload results.
QCoro::Task<> LetterDetailState::pickAndUpload(QString source)
{
    QPointer<LetterDetailState> self(this);
    QStringList paths;
    try {
        if (source == u"file"_s) {
            core::FilePickRequest request;
            request.multiple = true;
            request.filters.push_back(
                core::FileFilter{u"Lampiran"_s, cards::attachmentExtensions()});
            paths = co_await core::FilePicker::instance().pickFiles(request);
        } else {
            core::ImagePickRequest request;
            request.source =
                source == u"camera"_s ? core::ImageSource::Camera : core::ImageSource::Gallery;
            // These limits apply to pictures only; chosen files are requested without them.
            request.maxWidth = 2400;
            request.quality = 88;
            const auto picked = co_await core::FilePicker::instance().pickImage(request);
            if (picked)
                paths << *picked;
        }
    } catch (const core::PickerUnavailableError &error) {
        if (self)
            Q_EMIT self->pickFailed(error.message());
        co_return;
    } catch (...) {
        if (self)
            Q_EMIT self->pickFailed(errorText(std::current_exception()));
        co_return;
    }
    // Picking nothing is not an error: an empty list ends here quietly, without a toast or a busy
    // phase.
    if (!self || paths.isEmpty())
        co_return;
    auto task = uploadAttachments(paths);
    (void)co_await std::move(task);
}

// All files go through a single run(), giving one busy phase, one toast and one reload for the
// whole batch. The first failure leaves the loop, so the files after it are not sent, and the
// counted success message appears only when every upload succeeded.
QCoro::Task<bool> LetterDetailState::uploadAttachments(QStringList paths)
{
    const QString target = path(u"/attachments"_s);
    const QString message = cards::uploadedText(static_cast<int>(paths.size()));
    std::function<QCoro::Task<>()> uploads = [this, target, paths]() -> QCoro::Task<> {
        // Strictly one after another: the next file starts once the previous one is stored.
        for (const QString &file : paths) {
            std::vector<std::pair<QString, QString>> parts;
            parts.emplace_back(u"file"_s, file);
            (void)co_await m_api.upload(target, std::move(parts));
        }
    };
    auto task = run(std::move(uploads), message);
    const bool ok = co_await std::move(task);
    co_return ok;
}

// The letter id is handed over as a stand-by for a letter that has no number.
QString LetterDetailState::downloadName() const
{
    return detail::downloadFileName(m_letter, m_id);
}

} // namespace velto::center::letters
