/*
 * Drives the screen on which the user picks where a share goes. A location or id starts load,
 * which fetches the payload, works out the offered targets and may start a preset by itself; run
 * then dispatches a chosen target, either as a signal for the view or as a coroutine. Runs that
 * need a busy status put their work in a step for guard, which shows the status and turns an
 * exception into a toast. Such a step leaves its result in a local that stays unset on failure.
 * Coroutines hold a QPointer, because the screen may be gone when a wait ends.
 */
#include "features/share/share_target_screen_state.h"

#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/offline_collection.h"
#include "core/platform/app_files.h"
#include "core/prefs.h"
#include "features/notes/note.h"
#include "features/notes/notes_store.h"
#include "features/office/office_api.h"
#include "features/share/share_actions.h"
#include "features/share/share_inbox.h"
#include "features/share/share_intake.h"
#include "features/share/share_targets.h"
#include "widgets/nav_state.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

namespace {

// This category has the same name as the one used for the record targets, so one logging rule for
// "velto.share" governs both.
Q_LOGGING_CATEGORY(lcShareScreen, "velto.share")

QString shareKindIcon(SharedKind kind)
{
    // There is no default case, so a compiler can warn when a kind is added without an icon; until
    // then the new kind gets the generic file icon.
    switch (kind) {
    case SharedKind::image:
    case SharedKind::sticker:
        return u"image"_s;
    case SharedKind::video:
        return u"movie"_s;
    case SharedKind::audio:
        return u"music_note"_s;
    case SharedKind::pdf:
        return u"picture_as_pdf"_s;
    case SharedKind::office:
        return u"description"_s;
    case SharedKind::text:
        return u"notes"_s;
    case SharedKind::activity:
        return u"directions_run"_s;
    case SharedKind::archive:
        return u"folder_zip"_s;
    case SharedKind::other:
        break;
    }
    return u"insert_drive_file"_s;
}

QString shareKindColor(SharedKind kind)
{
    switch (kind) {
    case SharedKind::image:
    case SharedKind::sticker:
        return u"accentCenter"_s;
    case SharedKind::video:
        return u"accentMeet"_s;
    case SharedKind::pdf:
        return u"bad"_s;
    case SharedKind::office:
        return u"info"_s;
    case SharedKind::activity:
        return u"ok"_s;
    // Audio, text, archive and other share the neutral colour.
    default:
        return u"muted"_s;
    }
}

QString shareVariantText(const QVariant &value)
{
    // A key missing from a QVariantMap gives an invalid QVariant, which becomes an empty string
    // here.
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

} // namespace

ShareTargetScreenState::ShareTargetScreenState(QObject *parent) : QObject(parent)
{
    // A change of the program-wide keys matters only while no explicit set has been given with
    // setFeatureKeys.
    connect(&core::VisibleFeatures::instance(), &core::VisibleFeatures::keysChanged, this, [this] {
        if (!m_keys)
            refreshActions();
    });
}

ShareTargetScreenState::~ShareTargetScreenState()
{
    // The next share that waited may be offered now.
    if (m_payload)
        ShareIntake::instance().screenClosed();
}

void ShareTargetScreenState::setShareId(const QString &id)
{
    // The same id is ignored once its load has finished, so setting the location again does not
    // fetch the share or announce it twice.
    if (id == m_id && !m_loading)
        return;
    m_id = id;
    load(id);
}

void ShareTargetScreenState::setLocation(const QString &location)
{
    m_location = location;
    // A missing "id" is an empty id: the screen shows that nothing was found.
    setShareId(QUrlQuery(QUrl(location).query()).queryItemValue(u"id"_s, QUrl::FullyDecoded));
}

void ShareTargetScreenState::setFeatureKeys(const QSet<QString> &keys)
{
    m_keys = keys;
    refreshActions();
}

// An explicit set replaces the program-wide keys altogether; the two are not merged. An explicit
// empty set therefore means no features.
QSet<QString> ShareTargetScreenState::featureKeys() const
{
    if (m_keys)
        return *m_keys;
    const QStringList list = core::VisibleFeatures::instance().keys();
    return QSet<QString>(list.begin(), list.end());
}

// Recomputes the offered targets from the payload and the keys. It emits loaded even without a
// payload, which is how the view learns that nothing was found, and again on each change of keys,
// so a listener must cope with repeats.
void ShareTargetScreenState::refreshActions()
{
    const QSet<QString> keys = featureKeys();
    m_actions = m_payload ? shareActionsFor(*m_payload, keys) : std::vector<ShareAction>{};
    Q_EMIT loaded();
}

// The id is a copy because the coroutine still needs it after the wait, when the caller's string
// may be gone.
QCoro::Task<> ShareTargetScreenState::load(QString id)
{
    QPointer<ShareTargetScreenState> self(this);
    std::optional<SharePayload> payload;
    try {
        // An exception leaves payload unset, so a failed fetch looks to the view just like an
        // unknown id; the cause goes to the log.
        payload = co_await ShareIntake::instance().resolve(id);
    } catch (const std::exception &e) {
        qCWarning(lcShareScreen) << "share load failed:" << e.what();
    }
    if (!self)
        co_return;
    m_payload = std::move(payload);
    // Cleared before refreshActions, because listeners of loaded run inside that call and may read
    // the state.
    m_loading = false;
    refreshActions();
    if (!m_payload)
        co_return;
    // The share is marked as taken once it has really been found; a failed load returns above and
    // leaves the inbox entry alone.
    core::detach(ShareInbox::markTaken(id), lcShareScreen(), "share taken");
    if (m_payload->skipped > 0)
        Q_EMIT toastRequested(
            u"%1 berkas dilewati (terlalu besar atau tidak terbaca)."_s.arg(m_payload->skipped),
            true, {}, {});
    // Automatic starts happen at most once in the life of this object, even if a second share is
    // loaded into it.
    if (m_autoRan)
        co_return;
    // A shortcut that names a conversation wins over a preset action when the payload carries
    // both.
    if (const auto conversation = m_payload->directConversationId()) {
        m_autoRan = true;
        const QString name = m_payload->shortcutLabel;
        // A zero timer waits for the event loop, so the signal comes after the handlers of loaded
        // have run. With this as its context the timer is dropped if the screen is destroyed
        // first. The lambda holds copies, as the payload may have been replaced by then.
        QTimer::singleShot(0, this,
                           [this, c = *conversation, name] { Q_EMIT chatPickRequested(c, name); });
    } else if (m_payload->action) {
        m_autoRan = true;
        QTimer::singleShot(0, this, [this, preset = *m_payload->action] { runPreset(preset); });
    }
}

// Builds what the view shows of the share. Pictures and stickers become thumbnails, and other
// files become rows with icon and colour; both lists are capped, while the counters go on to the
// end so that the remainder can be stated.
QVariantMap ShareTargetScreenState::preview() const
{
    if (!m_payload)
        return {};
    const SharePayload &p = *m_payload;
    QStringList images;
    int imageCount = 0;
    QVariantList files;
    int otherCount = 0;
    for (const SharedItem &f : p.files) {
        const SharedKind kind = f.kind();
        if (kind == SharedKind::image || kind == SharedKind::sticker) {
            if (++imageCount <= 8)
                images.append(core::AppFiles::imageProvider(f.path).toString());
            continue;
        }
        if (++otherCount > 5)
            continue;
        // A PDF of known size reads "PDF · " and the size. Without an extension the size stands
        // alone, and with a size of 0 just "PDF" remains.
        QString line = f.ext().toUpper();
        if (f.size > 0)
            line += (line.isEmpty() ? u""_s : u" · "_s) + core::formatBytes(double(f.size));
        files.append(QVariantMap{{u"name"_s, f.name},
                                 {u"line"_s, line},
                                 {u"icon"_s, shareKindIcon(kind)},
                                 {u"color"_s, shareKindColor(kind)}});
    }
    QStringList hosts;
    // At most two links are shown, each by its host name; a link from which no host can be read is
    // shown whole.
    for (const QString &link : p.links().mid(0, 2)) {
        const QUrl url(link);
        hosts.append(url.isValid() && !url.host().isEmpty() ? url.host() : link);
    }
    // The two remainders count differently. With 10 pictures, images holds 8 and moreImages is 3,
    // so the number includes the eighth thumbnail; with 7 other files, 5 rows are listed and
    // moreFiles says "+2 berkas lain".
    return {
        {u"summary"_s, p.summary()},
        {u"size"_s, p.totalBytes() > 0 ? core::formatBytes(double(p.totalBytes())) : QString()},
        {u"images"_s, images},
        {u"moreImages"_s, imageCount > 8 ? imageCount - 7 : 0},
        {u"files"_s, files},
        {u"moreFiles"_s, otherCount > 5 ? u"+%1 berkas lain"_s.arg(otherCount - 5) : QString()},
        {u"subject"_s, p.subject.trimmed()},
        {u"text"_s, p.text.trimmed()},
        {u"hosts"_s, hosts},
        {u"firstPath"_s, p.files.empty() ? QString() : p.files.front().path},
        {u"firstName"_s, p.files.empty() ? QString() : p.files.front().name},
    };
}

QVariantList ShareTargetScreenState::suggestions() const
{
    QVariantList out;
    for (const ShareAction a : suggestionsFor(m_actions))
        out.append(targetMap(a));
    return out;
}

// Lists the targets that suggestions() does not show. Both start from suggestionsFor(m_actions),
// so a target appears in one place and not in the other. Groups keep the fixed order below,
// targets keep the order of m_actions, and a group left empty gets no title.
QVariantList ShareTargetScreenState::groups() const
{
    const std::vector<ShareAction> suggested = suggestionsFor(m_actions);
    QVariantList out;
    for (const ShareGroup group :
         {ShareGroup::send, ShareGroup::save, ShareGroup::edit, ShareGroup::attach}) {
        QVariantList targets;
        for (const ShareAction a : m_actions) {
            if (groupOf(a) == group &&
                std::find(suggested.begin(), suggested.end(), a) == suggested.end())
                targets.append(targetMap(a));
        }
        if (!targets.isEmpty())
            out.append(QVariantMap{{u"title"_s, groupTitle(group)}, {u"targets"_s, targets}});
    }
    return out;
}

QString ShareTargetScreenState::caption() const
{
    return m_payload ? m_payload->text.trimmed() : QString();
}

int ShareTargetScreenState::fileCount() const
{
    return m_payload ? int(m_payload->files.size()) : 0;
}

int ShareTargetScreenState::columnsFor(double width) const
{
    return shareGridColumns(width);
}

// The progress is replaced together with the text, so passing no fraction removes the one shown
// before.
void ShareTargetScreenState::setStatus(const QString &text, std::optional<double> progress)
{
    m_status = text;
    m_progress = progress;
    Q_EMIT statusChanged();
}

void ShareTargetScreenState::clearStatus()
{
    m_status.reset();
    m_progress.reset();
    Q_EMIT statusChanged();
}

// Runs one step with its status shown. The step is taken by value so that its closure lives in
// this coroutine's frame for as long as the step is suspended; what it captured by reference
// belongs to the caller, which must be waiting on this task.
QCoro::Task<> ShareTargetScreenState::guard(std::function<QCoro::Task<>()> step, QString label)
{
    // A second step is turned away without a word and without running. The caller then finds its
    // result unset, exactly as after a failure.
    if (busy())
        co_return;
    QPointer<ShareTargetScreenState> self(this);
    setStatus(label);
    try {
        co_await step();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toastRequested(core::friendlyError(e), true, {}, {});
    }
    // Reached after success and after a caught exception alike, so the screen does not stay busy.
    if (self)
        clearStatus();
}

// Starts the target whose number the view sends. Simple targets only emit a signal, and the view
// comes back through sendToChats, saveToDrive, createTask or askAi with the user's choices; the
// others start a run at once.
void ShareTargetScreenState::run(int action)
{
    // The range is checked before the cast to ShareAction: 0 to 21 are accepted.
    if (!m_payload || busy() || action < 0 || action >= kShareActionCount)
        return;
    const SharePayload &p = *m_payload;
    QStringList paths;
    for (const SharedItem &f : p.files)
        paths.append(f.path);
    const QString first = paths.isEmpty() ? QString() : paths.front();
    using A = ShareAction;
    switch (A(action)) {
    case A::chat:
        Q_EMIT chatPickRequested({}, {});
        return;
    case A::drive:
        Q_EMIT drivePickRequested();
        return;
    case A::feed:
        Q_EMIT openRequested(u"/social/new"_s, {{u"paths"_s, paths}, {u"caption"_s, p.text}});
        return;
    case A::reels:
        Q_EMIT openRequested(u"/social/new?reel=1"_s,
                             {{u"paths"_s, QStringList{first}}, {u"caption"_s, p.text}});
        return;
    case A::activityImport:
        runActivityImport();
        return;
    case A::ai:
        Q_EMIT aiMenuRequested(p.isSingleLink());
        return;
    case A::email:
        core::detach(runEmail(), lcShareScreen(), "share email");
        return;
    case A::task:
        runTaskPrompt();
        return;
    case A::note:
        core::detach(runNote(), lcShareScreen(), "share note");
        return;
    case A::status:
        runStatus();
        return;
    case A::photoEditor:
    case A::videoEditor:
    case A::sign:
    case A::viewPdf:
        runEditor(A(action));
        return;
    case A::scanToPdf:
        core::detach(runScan(), lcShareScreen(), "share scan");
        return;
    case A::pdfTools:
        runPdfTools();
        return;
    case A::aiFile:
        core::detach(runAiFile(), lcShareScreen(), "share ai files");
        return;
    case A::sticker:
        Q_EMIT openRequested(u"/chat/stickers/import"_s, {{u"paths"_s, paths}});
        return;
    case A::personalData:
        core::detach(runPersonalTypes(), lcShareScreen(), "share personal");
        return;
    case A::reimburse:
        Q_EMIT reimburseRequested(paths);
        return;
    case A::mobilityReceipt:
        core::detach(runTrips(), lcShareScreen(), "share trips");
        return;
    case A::copyText:
        runCopyText();
        return;
    // A target added to the enum and to kShareActionCount but given no case ends here, and the
    // user is told its label is unavailable.
    default:
        Q_EMIT unavailableRequested(metaOf(A(action)).label);
        return;
    }
}

void ShareTargetScreenState::runActivityImport()
{
    // The activity import takes every file, as a plain view of them would.
    SharePayload all = *m_payload;
    // Only the copy gets the source "view"; the payload on the screen keeps where it came from.
    // Passing no keys below means that no feature is held back.
    all.source = u"view"_s;
    if (const auto route = directRouteFor(all, std::nullopt))
        Q_EMIT openRequested(*route, {});
}

void ShareTargetScreenState::runTaskPrompt()
{
    // The task dialog starts from the subject and the text, each on its own line.
    QStringList parts;
    for (const QString &part : {m_payload->subject.trimmed(), m_payload->text.trimmed()}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    // Empty parts were left out above, so a subject without text gives one line with no line break
    // after it.
    Q_EMIT taskPromptRequested(parts.join(u'\n').trimmed());
}

void ShareTargetScreenState::runCopyText()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_payload->text);
    Q_EMIT toastRequested(u"Teks disalin"_s, false, {}, {});
}

// Carries out the action a share arrived with, as if its tile had been tapped, but with extra
// checks. It runs from a timer, so the payload is tested again.
void ShareTargetScreenState::runPreset(const QString &preset)
{
    if (!m_payload)
        return;
    // OCR of PDFs goes straight to the OCR tool, whether or not the grid offers the PDF tools.
    if (preset == u"ocr"_s && m_payload->all(SharedKind::pdf) &&
        featureKeys().contains(u"pdf_tools"_s) && openPdfTool(u"ocr"_s))
        return;
    const std::optional<ShareAction> target = presetTarget(*m_payload, preset, m_actions);
    if (!target)
        return;
    // A target that is known but not offered for these files gets an explanation instead of a
    // start, because run itself does not look at m_actions.
    if (std::find(m_actions.begin(), m_actions.end(), *target) == m_actions.end()) {
        Q_EMIT toastRequested(
            u"%1 tidak tersedia untuk berkas ini. Pilih tujuan lain."_s.arg(metaOf(*target).label),
            true, {}, {});
        return;
    }
    // Files leave the device only after a tap: the chat and storage targets open their sheet
    // first; the AI about files would upload at once, so it waits for the tap on its tile.
    if (*target == ShareAction::aiFile)
        return;
    run(int(*target));
}

void ShareTargetScreenState::systemShare()
{
    if (!m_payload)
        return;
    const SharePayload &p = *m_payload;
    QStringList paths, mimes;
    // Both lists grow together, so entry i of mimes describes entry i of paths.
    for (const SharedItem &f : p.files) {
        paths.append(f.path);
        mimes.append(f.mime);
    }
    core::detach(systemShareRun(std::move(paths), std::move(mimes),
                                p.files.empty() ? p.subject : QString(), p.text),
                 lcShareScreen(), "system share");
}

// The desktop shows the files' folder; text alone, or files whose folder cannot be shown, go to
// the clipboard, and the toast says so (or why nothing happened).
QCoro::Task<> ShareTargetScreenState::systemShareRun(QStringList paths, QStringList mimes,
                                                     QString subject, QString text)
{
    QPointer<ShareTargetScreenState> self(this);
    const core::AppFiles::Told told = co_await core::AppFiles::shareTold(
        std::move(paths), std::move(mimes), std::move(subject), std::move(text));
    // An empty note means there is nothing to tell; otherwise the toast is marked as an error when
    // the result says it failed.
    if (self && !told.note.isEmpty())
        Q_EMIT self->toastRequested(told.note, told.failed(), {}, {});
}

// Turns the view's rows into Json. The three members are written as strings even when the row
// lacks them, which lets runChats read the id without a check.
void ShareTargetScreenState::sendToChats(const QVariantList &conversations, const QString &caption)
{
    std::vector<core::Json> list;
    for (const QVariant &value : conversations) {
        const QVariantMap map = value.toMap();
        core::Json conv = core::Json::object();
        conv["id"] = shareVariantText(map.value(u"id"_s)).toStdString();
        conv["name"] = shareVariantText(map.value(u"name"_s)).toStdString();
        conv["type"] = shareVariantText(map.value(u"type"_s)).toStdString();
        list.push_back(std::move(conv));
    }
    core::detach(runChats(std::move(list), caption), lcShareScreen(), "share chats");
}

QCoro::Task<> ShareTargetScreenState::runChats(std::vector<core::Json> conversations,
                                               QString caption)
{
    if (!m_payload)
        co_return;
    QPointer<ShareTargetScreenState> self(this);
    // The payload is copied because m_payload can be replaced while the messages are being sent.
    const SharePayload payload = *m_payload;
    // -1 stands for "did not finish", which keeps a failed or refused step apart from a returned
    // count of 0.
    int count = -1;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        const auto status = [self](const QString &text, std::optional<double> fraction) {
            if (self)
                self->setStatus(text, fraction);
        };
        count = co_await sendShareToChats(payload, conversations, caption, status);
    };
    const QString busyLabel = u"Menyiapkan…"_s;
    co_await guard(step, busyLabel);
    if (!self || count < 0)
        co_return;
    // With one chosen conversation and a count of 1 the chat itself is opened. Two chosen with a
    // count of 1 give the toast "Terkirim ke 1 percakapan" instead.
    if (conversations.size() == 1 && count == 1) {
        const QString id = QString::fromStdString(conversations.front()["id"].get<std::string>());
        Q_EMIT closeRequested();
        Q_EMIT openRequested(u"/chat/"_s + QString::fromLatin1(QUrl::toPercentEncoding(id)), {});
        co_return;
    }
    Q_EMIT toastRequested(u"Terkirim ke %1 percakapan"_s.arg(count), false, {}, {});
    Q_EMIT closeRequested();
}

void ShareTargetScreenState::saveToDrive(const QString &folder, const QString &label,
                                         bool isPrivate, const QVariantMap &names)
{
    QHash<QString, QString> renames;
    for (auto it = names.begin(); it != names.end(); ++it)
        renames.insert(it.key(), it.value().toString());
    core::detach(runDrive(folder, label, isPrivate, renames), lcShareScreen(), "share drive");
}

QCoro::Task<> ShareTargetScreenState::runDrive(QString folder, QString label, bool isPrivate,
                                               QHash<QString, QString> names)
{
    if (!m_payload)
        co_return;
    QPointer<ShareTargetScreenState> self(this);
    const std::vector<SharedItem> files = m_payload->files;
    std::optional<DriveShareResult> result;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        const auto status = [self](const QString &text, std::optional<double> fraction) {
            if (self)
                self->setStatus(text, fraction);
        };
        DriveShareResult done =
            co_await uploadShareToDrive(files, status, isPrivate, folder, names);
        // Only a complete failure is thrown, which leaves result unset and the screen open. If at
        // least one file arrived, the run goes on and the failures are counted below.
        if (done.uploaded.empty())
            throw std::runtime_error("Unggahan gagal. Periksa koneksi lalu coba lagi.");
        result = std::move(done);
    };
    const QString busyLabel = u"Mengunggah…"_s;
    co_await guard(step, busyLabel);
    if (!self || !result)
        co_return;
    const auto n = result->uploaded.size();
    // Reads a string member and gives an empty string when it is missing or of another type, where
    // get would throw.
    const auto text = [](const core::Json &file, const char *key) {
        return file.contains(key) && file[key].is_string()
                   ? QString::fromStdString(file[key].get<std::string>())
                   : QString();
    };
    // One uploaded file is opened directly through its id; several lead to the storage start page.
    const QString route =
        n == 1 ? u"/drive?file="_s +
                     QString::fromLatin1(QUrl::toPercentEncoding(text(result->uploaded[0], "id")))
               : u"/drive"_s;
    // With 3 files stored and 1 failed the toast reads "3 tersimpan, 1 gagal" and counts as an
    // error, yet the screen still closes.
    if (!result->failed.isEmpty()) {
        Q_EMIT toastRequested(u"%1 tersimpan, %2 gagal"_s.arg(n).arg(result->failed.size()), true,
                              u"Buka"_s, route);
    } else {
        const QString what = n == 1 ? text(result->uploaded[0], "name") : u"%1 berkas"_s.arg(n);
        const QString where = label.isEmpty() ? u"VelDrive"_s : label;
        // Both texts go into a single arg call, which fills the places at once; with two chained
        // calls a file name containing "%2" would be taken for a place to fill.
        Q_EMIT toastRequested(u"%1 tersimpan di %2"_s.arg(what, where), false, u"Buka"_s, route);
    }
    Q_EMIT closeRequested();
}

// The files are uploaded first, because the prompt is built from the uploaded records and the
// shared text; the AI page then opens with that prompt.
QCoro::Task<> ShareTargetScreenState::runEmail()
{
    if (!m_payload)
        co_return;
    QPointer<ShareTargetScreenState> self(this);
    const SharePayload payload = *m_payload;
    std::optional<QString> prompt;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        const auto status = [self](const QString &text, std::optional<double> fraction) {
            if (self)
                self->setStatus(text, fraction);
        };
        // The last argument is the one runDrive calls isPrivate, so attachments are uploaded as
        // private without asking.
        const DriveShareResult done = co_await uploadShareToDrive(payload.files, status, true);
        if (done.uploaded.empty())
            throw std::runtime_error("Berkas gagal disiapkan. Periksa koneksi lalu coba lagi.");
        prompt = emailPromptFor(done.uploaded, payload.text);
    };
    const QString busyLabel = u"Menyiapkan lampiran…"_s;
    co_await guard(step, busyLabel);
    if (!self || !prompt)
        co_return;
    // Encoding keeps characters such as "&" and "#" in the prompt from ending the query value
    // early.
    Q_EMIT openRequested(u"/ai?prompt="_s + QString::fromLatin1(QUrl::toPercentEncoding(*prompt)),
                         {});
}

void ShareTargetScreenState::createTask(const QString &text)
{
    core::detach(runTask(text), lcShareScreen(), "share task");
}

QCoro::Task<> ShareTargetScreenState::runTask(QString text)
{
    QPointer<ShareTargetScreenState> self(this);
    bool made = false;
    const std::function<QCoro::Task<>()> step = [&]() -> QCoro::Task<> {
        auto &office = office::OfficeApi::instance();
        co_await office.ensureSession();
        // A longer text is cut without notice: of 2500 characters the first 2000 are sent.
        const QString line = text.left(2000);
        co_await office.quickTask(line);
        made = true;
    };
    const QString busyLabel = u"Membuat tugas…"_s;
    co_await guard(step, busyLabel);
    if (self && made)
        Q_EMIT toastRequested(u"Tugas dibuat"_s, false, u"Lihat"_s, u"/office/tasks"_s);
}

// Saves the share as a note on the device and opens it. It does not go through guard, so no busy
// status is shown and a storage error is handled here.
QCoro::Task<> ShareTargetScreenState::runNote()
{
    if (!m_payload)
        co_return;
    QPointer<ShareTargetScreenState> self(this);
    // A note like one made in the notes screen: its own id, no colour, created and updated now.
    const notes::Note made =
        notes::Note::create(m_payload->subject.trimmed().left(200), m_payload->text.trimmed());
    // Everything needed from the payload has been taken by now, so a share loaded during the wait
    // below cannot change the note.
    const core::Json note = made.toJson();
    const QString id = made.id;
    auto &store = notes::NotesStore::instance();
    // The store has to finish loading before the note is put into it.
    co_await store.ensureLoaded();
    try {
        store.put(note);
    } catch (const core::PrefsError &e) {
        // Nothing was stored: the shared text is still on this screen to try again.
        qCWarning(lcShareScreen) << "shared note not stored:" << e.what();
        if (self)
            Q_EMIT toastRequested(u"Catatan gagal disimpan di perangkat."_s, true, {}, {});
        co_return;
    }
    if (self)
        Q_EMIT openRequested(u"/notes/"_s + QString::fromLatin1(QUrl::toPercentEncoding(id)), {});
}

void ShareTargetScreenState::askAi(const QString &mode)
{
    if (!m_payload)
        return;
    // The mode is passed on as the view sent it; unlike email, this path uploads nothing and opens
    // the AI page at once.
    const QString prompt = aiPromptFor(*m_payload, mode);
    Q_EMIT openRequested(u"/ai?prompt="_s + QString::fromLatin1(QUrl::toPercentEncoding(prompt)),
                         {});
}

} // namespace velto::share

#include "moc_share_target_screen_state.cpp"
