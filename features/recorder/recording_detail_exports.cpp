// The recording page's documents: the DOCX and its cached link, the save to the company drive
// with the audio, the system share of audio and transcript, and the minutes sent to a chat.
#include "features/recorder/recording_detail_screen.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/platform/app_files.h"
#include "features/chat/chat_api.h"
#include "features/drive/drive_api.h"
#include "features/recorder/recorder_api.h"
#include "features/recorder/recorder_widgets.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

// An absent key, a null, a number or a string all read as false, so a right must be stated as a
// real true. The order of the tests matters: indexing a const Json with a missing key is
// undefined, and get<bool>() throws on another type.
bool exportFlag(const Json &map, const char *key)
{
    return map.is_object() && map.contains(key) && map[key].is_boolean() && map[key].get<bool>();
}

// Returns nullopt when the value is missing or is no string, while an empty string comes back as a
// present value. Callers to whom empty text means nothing test isEmpty() as well.
std::optional<QString> exportText(const Json &map, const char *key)
{
    if (!map.is_object() || !map.contains(key) || !map[key].is_string())
        return std::nullopt;
    return QString::fromStdString(map[key].get<std::string>());
}

// The API client adds its own base, which already ends in "/v1".
QString exportLink(QString url)
{
    return url.startsWith(u"/v1"_s) ? url.mid(3) : url;
}

// A downloaded document lives in a folder of the recording and its version inside the private
// temporary folder, under the name the user sees.
QString exportTarget(const Recording &rec, const QString &fileName)
{
    // updatedAt in milliseconds stands for the version, so states of the recording with different
    // update times never share a folder. The DOCX, PDF, audio copy and transcript of one version
    // do share it, which shareTask() relies on.
    const QString dir = core::AppPaths::privateTempFile(
        rec.id, QString::number(rec.updatedAt.toMSecsSinceEpoch()), QString());
    // The folder has to exist before a caller downloads or copies to the returned path.
    core::AppPaths::makePrivateFolder(dir);
    return QDir(dir).filePath(fileName);
}

const QString kDocxMime = u"application/vnd.openxmlformats-officedocument.wordprocessingml."
                          "document"_s;

} // namespace

// Prefers the title of the minutes and falls back to the recording's own when there are no minutes
// or their title is empty. The result becomes part of file and folder names.
QString RecordingDetailScreenState::safeTitle(const Recording &r)
{
    QString title = r.minutes && !r.minutes->judul.isEmpty() ? r.minutes->judul : r.title;
    // A run of forbidden characters becomes one space, and blanks at the ends are trimmed: "Rapat
    // A//B?" turns into "Rapat A B".
    static const QRegularExpression unsafe(u"[\\\\/:*?\"<>|]+"_s);
    return title.replace(unsafe, u" "_s).trimmed();
}

QCoro::Task<std::optional<Json>> RecordingDetailScreenState::checkedProfile()
{
    // The page can be closed while the request is out, so the member signal is emitted only after
    // this pointer is found still set. A failure is told here, and the caller just sees nullopt.
    const QPointer<RecordingDetailScreenState> self(this);
    try {
        co_return co_await RecorderApi::instance().profile();
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(recorderError(e), true);
    }
    co_return std::nullopt;
}

// Gives the path of the downloaded DOCX, or nullopt when there are no minutes, no right to export,
// no link in the reply, or no page left. Failed requests for the document and failed downloads
// leave as exceptions, which run() turns into a toast.
QCoro::Task<std::optional<QString>> RecordingDetailScreenState::docxFile(RecordingPtr rec)
{
    const QPointer<RecordingDetailScreenState> self(this);
    if (!rec->minutes)
        co_return std::nullopt;
    // The right is asked for on each call, even when a cached link would save making a new
    // document.
    const std::optional<Json> permissions = co_await checkedProfile();
    if (!self || !permissions || !exportFlag(*permissions, "canExportDocx"))
        co_return std::nullopt;
    // A link the server no longer knows (404) is dropped and a new document asked for, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!rec->docxUrl) {
            // The copy lives in the coroutine frame until the reply arrives, so changes made
            // meanwhile to the shared recording don't alter it.
            const Recording copy = *rec;
            const Json reply = co_await RecorderApi::instance().exportDocument(copy, false);
            if (!self)
                co_return std::nullopt;
            // A reply without "docx", or with a null there, ends as an empty docxUrl and so as
            // nullopt below.
            rec->docxUrl = exportText(reply.value("docx", Json::object()), "url");
            // save() writes whatever m_rec points to, so it is called only while the page still
            // shows this recording.
            if (m_rec == rec)
                save();
        }
        if (!rec->docxUrl)
            co_return std::nullopt;
        const QString target = exportTarget(*rec, u"Notulen "_s + safeTitle(*rec) + u".docx"_s);
        const QString link = exportLink(*rec->docxUrl);
        try {
            co_await RecorderApi::instance().client().download(link, target);
            co_return target;
        } catch (const core::ApiException &e) {
            // On the first pass a 404 falls through to the reset below, and the second pass then
            // requests a fresh link. A second 404, or any other status at once, goes on to the
            // caller.
            if (e.status() != 404 || attempt > 0)
                throw;
        }
        if (!self)
            co_return std::nullopt;
        rec->docxUrl.reset();
    }
    co_return std::nullopt;
}

void RecordingDetailScreenState::openDocx()
{
    if (!m_rec)
        return;
    if (!m_rec->minutes) {
        Q_EMIT toast(u"Buat notulen AI terlebih dahulu."_s, true);
        return;
    }
    docxTask();
}

QCoro::Task<> RecordingDetailScreenState::docxTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    // run() reports only success or failure, so the path travels out of the action through this
    // shared slot, which outlives whichever coroutine ends first.
    auto path = std::make_shared<std::optional<QString>>();
    const QString label = u"Menyiapkan DOCX…"_s;
    std::function<QCoro::Task<>()> action = [self, rec, path]() -> QCoro::Task<> {
        if (self)
            *path = co_await self->docxFile(rec);
    };
    // A false result needs no message here, as run() has already shown the error.
    const bool ran = co_await run(label, action);
    if (!self || !ran)
        co_return;
    if (*path) {
        const QString file = **path;
        (void)co_await core::AppFiles::open(file, QString(), kDocxMime);
        co_return;
    }
    // run() has already counted this operation out, so zero means that no other one is holding the
    // busy bar.
    if (m_running == 0)
        Q_EMIT toast(u"Ekspor DOCX tersedia untuk internal VELTO & pejabat projek."_s, true);
}

void RecordingDetailScreenState::exportPdf()
{
    if (!m_rec)
        return;
    if (!m_rec->minutes) {
        Q_EMIT toast(u"Buat notulen AI terlebih dahulu."_s, true);
        return;
    }
    pdfTask();
}

QCoro::Task<> RecordingDetailScreenState::pdfTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    // The right is checked before run() starts, so the busy label doesn't appear for a user who
    // may not export.
    const std::optional<Json> permissions = co_await checkedProfile();
    if (!self || !permissions)
        co_return;
    if (!exportFlag(*permissions, "canExportDocx")) {
        Q_EMIT toast(u"Ekspor dokumen notulen tersedia untuk internal VELTO & pejabat projek."_s,
                     true);
        co_return;
    }
    auto opened = std::make_shared<QString>();
    const QString label = u"Menyiapkan PDF berkop…"_s;
    // The action holds the recording and the result slot but not the page, so it can finish after
    // the page closes; the path is then dropped by the check on self. The PDF link isn't kept in
    // the recording, so each export asks the server again.
    std::function<QCoro::Task<>()> action = [rec, opened]() -> QCoro::Task<> {
        const Recording copy = *rec;
        const QString format = u"pdf"_s;
        const Json reply = co_await RecorderApi::instance().exportDocument(copy, false, format);
        const bool hasPdf = reply.contains("pdf") && reply["pdf"].is_object();
        const std::optional<QString> url =
            hasPdf ? exportText(reply["pdf"], "url") : std::optional<QString>();
        // Without a link the server's own reason is preferred, and a missing or empty one is
        // replaced by the advice to use DOCX. Throwing hands the text to run(), which reports it
        // and returns false.
        if (!url) {
            const std::optional<QString> why = exportText(reply, "pdfError");
            throw std::runtime_error(
                (why && !why->isEmpty() ? *why : u"PDF belum bisa dibuat; gunakan DOCX."_s)
                    .toStdString());
        }
        const QString target = exportTarget(*rec, u"Notulen "_s + safeTitle(*rec) + u".pdf"_s);
        co_await RecorderApi::instance().client().download(exportLink(*url), target);
        *opened = target;
    };
    const bool ran = co_await run(label, action);
    if (!self || !ran || opened->isEmpty())
        co_return;
    const QString path = *opened;
    (void)co_await core::AppFiles::open(path, QString(), u"application/pdf"_s);
}

void RecordingDetailScreenState::saveToDrive()
{
    if (!m_rec)
        return;
    if (!m_rec->minutes) {
        Q_EMIT toast(u"Buat notulen AI terlebih dahulu."_s, true);
        return;
    }
    driveOptionsTask();
}

QCoro::Task<> RecordingDetailScreenState::driveOptionsTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    const std::optional<Json> permissions = co_await checkedProfile();
    // m_rec is tested again because the page may have changed or lost its recording during the
    // wait.
    if (!self || !permissions || !m_rec)
        co_return;
    if (!exportFlag(*permissions, "canSaveToDrive")) {
        Q_EMIT toast(u"Penyimpanan ke VelDrive tersedia untuk internal VELTO & pejabat projek yang "
                     "punya akses VelDrive."_s,
                     true);
        co_return;
    }
    // Entries without a "kind" give nullopt, which compares unequal to "audio" and so doesn't
    // count.
    const bool hasAudio =
        std::any_of(m_rec->driveFiles.begin(), m_rec->driveFiles.end(),
                    [](const Json &f) { return exportText(f, "kind") == u"audio"_s; });
    // Only announces the choices; the saving starts when confirmSaveToDrive() is called. The audio
    // box starts ticked when the audio is loaded and none is listed on the drive yet: with one
    // audio entry present it is offered but unticked.
    Q_EMIT driveOptionsRequested(
        {{u"folder"_s, u"Disimpan di folder \"Rekaman Rapat\" › "_s +
                           m_rec->startedAt.toString(u"yyyy-MM-dd"_s) + u" "_s + safeTitle(*m_rec)},
         {u"audioAvailable"_s, m_audioReady},
         {u"includeAudio"_s, m_audioReady && !hasAudio}});
}

void RecordingDetailScreenState::confirmSaveToDrive(const QString &visibility, bool includeAudio,
                                                    bool includeTranscript)
{
    if (!m_rec || !m_rec->minutes)
        return;
    // Any visibility other than "workspace" becomes "private", so an unknown value can't widen
    // access. Audio is left out unless the player has loaded it.
    driveTask(visibility == u"workspace"_s ? u"workspace"_s : u"private"_s,
              includeAudio && m_audioReady, includeTranscript);
}

// Works in two steps under run(): the server makes the DOCX and stores it on the drive, then the
// audio is uploaded into the folder that the first step returned. The recording is saved after
// both.
QCoro::Task<> RecordingDetailScreenState::driveTask(QString visibility, bool includeAudio,
                                                    bool includeTranscript)
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    auto reply = std::make_shared<Json>();
    const QString label = u"Membuat DOCX & menyimpan ke VelDrive…"_s;
    std::function<QCoro::Task<>()> exportStep = [rec, reply, visibility,
                                                 includeTranscript]() -> QCoro::Task<> {
        const Recording copy = *rec;
        const QString format = u"docx"_s;
        *reply = co_await RecorderApi::instance().exportDocument(copy, true, format,
                                                                 includeTranscript, visibility);
    };
    // If the first step fails, the recording keeps its old link, folder and file list.
    if (!co_await run(label, exportStep) || !self)
        co_return;
    // A reply without a link leaves the cached one in place.
    if (const auto url = exportText(reply->value("docx", Json::object()), "url"))
        rec->docxUrl = url;
    const bool hasDrive = reply->contains("drive") && (*reply)["drive"].is_object();
    if (hasDrive) {
        const Json &drive = (*reply)["drive"];
        rec->driveFolderId = exportText(drive, "folderId");
        // The reply's files replace the listed documents, but earlier audio entries are carried
        // over because the audio is uploaded separately. One old document and one audio entry, met
        // by two new files, give the audio followed by those two.
        std::vector<Json> files;
        for (const Json &f : rec->driveFiles)
            if (exportText(f, "kind") == u"audio"_s)
                files.push_back(f);
        if (drive.contains("files") && drive["files"].is_array())
            for (const Json &f : drive["files"])
                if (f.is_object())
                    files.push_back(f);
        rec->driveFiles = files;
    }
    QString audioPath;
    try {
        // An exception here leaves the path empty, which skips the upload without undoing the
        // saved document.
        audioPath = RecorderStore::instance().audioPath(*rec);
    } catch (const std::exception &) {
    }
    if (hasDrive && includeAudio && rec->driveFolderId && !audioPath.isEmpty()) {
        const QString extension =
            rec->audioFile.contains(u'.') ? rec->audioFile.section(u'.', -1) : QString();
        const QString name = u"Rekaman "_s + safeTitle(*rec) + u"."_s + extension;
        const QString folder = *rec->driveFolderId;
        // Built from the recording's id alone, so each upload of this recording's audio sends the
        // same token.
        const QString token = u"rec_"_s + rec->id + u"_audio"_s;
        const QString uploadLabel = u"Mengunggah audio ke VelDrive…"_s;
        std::function<QCoro::Task<>()> uploadStep = [self, rec, audioPath, name, folder, token,
                                                     visibility]() -> QCoro::Task<> {
            // Progress can still arrive after the page has closed, hence the check inside the
            // callback.
            const auto progress = [self](double value) {
                if (!self)
                    return;
                self->m_progress = value;
                Q_EMIT self->changed();
            };
            const Json answer = co_await drive::DriveApi::instance().upload(
                audioPath, name, folder, token, visibility, progress);
            const Json file = answer.value("file", Json::object());
            Json entry = Json::object();
            entry["id"] = file.value("id", Json());
            entry["name"] = file.value("name", Json(name.toStdString()));
            entry["kind"] = "audio";
            // The entry is added only once the upload has returned, so a failed upload leaves no
            // audio entry behind.
            rec->driveFiles.push_back(entry);
        };
        (void)co_await run(uploadLabel, uploadStep);
        if (!self)
            co_return;
    }
    // If the page has moved to another recording, save() would write that one, so this recording
    // goes to the store directly.
    if (m_rec == rec)
        save();
    else
        RecorderStore::instance().save(rec);
    const std::optional<QString> driveError = exportText(*reply, "driveError");
    if (driveError && !driveError->isEmpty())
        Q_EMIT toast(u"Sebagian gagal: "_s + *driveError, true);
    else
        Q_EMIT toast(u"Tersimpan di VelDrive › Rekaman Rapat."_s, false);
}

void RecordingDetailScreenState::shareFiles()
{
    if (m_rec)
        shareTask();
}

QCoro::Task<> RecordingDetailScreenState::shareTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    const QString minutesText = rec->minutes ? rec->minutes->toShareText() : QString();
    const QString text =
        rec->title + u"\n"_s +
        QLocale(u"id_ID"_s).toString(rec->startedAt, u"dddd, d MMMM yyyy HH:mm"_s) + u"\n\n"_s +
        minutesText + u"\n\nTRANSKRIP\n"_s + rec->transcriptText() + u"\n"_s;
    // The two lists run in parallel: each path needs its type at the same index.
    QStringList paths;
    QStringList mimes;
    QString audioPath;
    try {
        audioPath = RecorderStore::instance().audioPath(*rec);
    } catch (const std::exception &) {
    }
    try {
        // The desktop hands files on by showing their folder: the audio is copied beside the
        // text so that one folder holds both.
        if (m_audioReady && !audioPath.isEmpty()) {
            const QString extension =
                rec->audioFile.contains(u'.') ? rec->audioFile.section(u'.', -1) : QString();
            const QString copy =
                exportTarget(*rec, u"Rekaman "_s + safeTitle(*rec) + u"."_s + extension);
            // QFile::copy() refuses to overwrite, so a copy left by an earlier share of this
            // version must go first.
            QFile::remove(copy);
            if (!QFile::copy(audioPath, copy))
                throw std::runtime_error("audio copy failed");
            core::AppPaths::keepPrivate(copy);
            paths.append(copy);
            mimes.append(rec->audioMime);
        }
        const QString file = exportTarget(*rec, u"Transkrip "_s + safeTitle(*rec) + u".txt"_s);
        co_await core::AppFiles::writeString(file, text);
        paths.append(file);
        mimes.append(u"text/plain"_s);
    } catch (const std::exception &e) {
        // Failing to prepare either file gives up the whole share, so no partial set is handed on.
        if (self)
            Q_EMIT toast(recorderError(e), true);
        co_return;
    }
    const QString subject = rec->title;
    const QString body = rec->minutes ? minutesText : rec->title;
    const core::AppFiles::Told told =
        co_await core::AppFiles::shareTold(paths, mimes, subject, body);
    // The outcome carries its own note; an empty one shows nothing, and failed() picks the error
    // style.
    if (self && !told.note.isEmpty())
        Q_EMIT self->toast(told.note, told.failed());
}

} // namespace velto::recorder
