/*
 * Uploads shared files to the drive or into chats, and words the prompts for the AI workspace and
 * for e-mail. Both upload coroutines work through the files one after another and report through
 * onStatus. A drive upload that throws twice is listed as failed and the next file follows,
 * whereas a failed chat upload ends the share before a message is sent. Fields of JSON records are
 * read through shareJsonString, so a missing id shows up as an empty string.
 */
#include "features/share/share_actions.h"

#include "core/async.h"
#include "core/offline_collection.h"
#include "features/chat/chat_api.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_extract.h"

#include <QLoggingCategory>

#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::share {

namespace {

Q_LOGGING_CATEGORY(lcShareActions, "velto.share")

QString shareJsonString(const core::Json &json, const char *key)
{
    // An array or a plain value has no fields, so it reads like an object without the key.
    if (!json.is_object())
        return {};
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // Numbers and booleans come back as their JSON text, so an id of 42 reads as "42".
    return QString::fromStdString(it->dump());
}

// Only the part after the last dot counts, in either case: "Notes.TXT" passes, "a.txt.zip" and a
// name without a dot do not.
bool shareIndexedName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    static const QStringList exts{u"txt"_s, u"md"_s,  u"csv"_s,  u"json"_s, u"xml"_s, u"html"_s,
                                  u"htm"_s, u"log"_s, u"yaml"_s, u"yml"_s,  u"tsv"_s};
    return exts.contains(name.mid(dot + 1).toLower());
}

// The operation's failure, turned into the one type the screen shows.
class ShareFailure final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace

QString shareUploadText(int index, int count, const QString &name)
{
    QString text = u"Mengunggah "_s;
    // index counts from zero, so index 0 of 3 reads "1/3"; a single file gets no counter.
    if (count >= 2)
        text += u"%1/%2 "_s.arg(index + 1).arg(count);
    // The name is added after the arg calls, so a "%1" inside a file name stays as it is.
    return text + name;
}

// The parameters are taken by value because the coroutine runs on after its first co_await, when
// references to the caller's objects could dangle.
QCoro::Task<DriveShareResult> uploadShareToDrive(std::vector<SharedItem> files,
                                                 ShareStatus onStatus, bool isPrivate,
                                                 QString folder, QHash<QString, QString> names)
{
    DriveShareResult result;
    const int n = int(files.size());
    for (int i = 0; i < n; ++i) {
        const SharedItem item = files[std::size_t(i)];
        // names is keyed by path; a missing or blank entry falls back to the item's own name.
        QString name = names.value(item.path, item.name).trimmed();
        if (name.isEmpty())
            name = item.name;
        // Made before the attempt loop; inside it, the second attempt would carry a different
        // token.
        const QString token = drive::DriveApi::newUploadToken();
        const QString text = shareUploadText(i, n, name);
        onStatus(text, double(i) / n);
        // p is the fraction of the current file: the third of four files at 0.5 reports (2 + 0.5)
        // / 4 = 0.625.
        const auto progress = [onStatus, text, i, n](double p) { onStatus(text, (i + p) / n); };
        const QString visibility = isPrivate ? u"private"_s : u"workspace"_s;
        std::optional<core::Json> reply;
        for (int attempt = 0; attempt < 2 && !reply; ++attempt) {
            try {
                // reply stays empty when upload throws, and that is what lets the loop make its
                // second attempt.
                reply = co_await drive::DriveApi::instance().upload(item.path, name, folder, token,
                                                                    visibility, progress);
            } catch (const std::exception &e) {
                qCWarning(lcShareActions)
                    << "share upload attempt" << attempt + 1 << "failed:" << e.what();
            }
        }
        if (!reply) {
            result.failed.append(name);
            continue;
        }
        const core::Json file =
            reply->is_object() && reply->contains("file") && (*reply)["file"].is_object()
                ? (*reply)["file"]
                : core::Json::object();
        if (file.empty())
            continue;
        result.uploaded.push_back(file);
        const QString id = shareJsonString(file, "id");
        // A non-empty file record proves that the reply is an object, so it can be indexed by key
        // here.
        const bool duplicate = reply->contains("duplicate") && (*reply)["duplicate"] == true;
        // The test uses the name the file was stored under: "notes.txt" stored as "notes.pdf" is
        // not indexed.
        if (!id.isEmpty() && !duplicate && shareIndexedName(name)) {
            QString mime = shareJsonString(file, "mime");
            if (mime.isEmpty())
                mime = item.mime;
            // Detached, so the next upload does not wait for the indexing and the result says
            // nothing about how it went.
            core::detach(drive::indexAfterUpload(id, item.path, name, mime), lcShareActions(),
                         "share index");
        }
    }
    co_return result;
}

QCoro::Task<int> sendShareToChats(SharePayload payload, std::vector<core::Json> conversations,
                                  QString caption, ShareStatus onStatus)
{
    auto &chat = chat::ChatApi::instance();
    const int n = int(payload.files.size());
    QStringList attachments;
    for (int i = 0; i < n; ++i) {
        const SharedItem item = payload.files[std::size_t(i)];
        const QString text = shareUploadText(i, n, item.name);
        onStatus(text, std::nullopt);
        const auto progress = [onStatus, text, i, n](double p) { onStatus(text, (i + p) / n); };
        const std::optional<QString> filename = item.name;
        const core::Json attachment = co_await chat.upload(item.path, filename, progress);
        const QString id = shareJsonString(attachment, "id");
        // Without an id there is nothing to attach, so the share stops while no conversation has
        // received a part of it.
        if (id.isEmpty())
            throw ShareFailure(u"Unggahan %1 gagal."_s.arg(item.name).toStdString());
        // Ids are added in file order, so attachments[i] belongs to payload.files[i]; the sending
        // loop relies on this.
        attachments.append(id);
    }
    const QString body = caption.trimmed();
    int count = 0;
    std::exception_ptr lastFailure;
    for (const core::Json &conv : conversations) {
        const QString id = shareJsonString(conv, "id");
        // A conversation without an id is neither counted nor kept as a failure.
        if (id.isEmpty())
            continue;
        QString name = shareJsonString(conv, "name");
        onStatus(u"Mengirim ke "_s + (name.isEmpty() ? u"percakapan"_s : name), std::nullopt);
        try {
            if (n > 0) {
                for (int i = 0; i < n; ++i) {
                    const SharedKind kind = payload.files[std::size_t(i)].kind();
                    chat::OutgoingMessage message;
                    // The caption travels with the first file only: three files make three
                    // messages, and the last two have no text.
                    message.body = i == 0 ? body : QString();
                    message.type = kind == SharedKind::image || kind == SharedKind::sticker
                                       ? u"image"_s
                                       : u"file"_s;
                    message.attachmentId = attachments[i];
                    const QString clientId = core::clientId(u"share-"_s);
                    co_await chat.send(id, clientId, message);
                }
            } else {
                chat::OutgoingMessage message;
                // left counts UTF-16 units, so a caption of 4200 loses its last 200.
                message.body = body.left(4000);
                const QString clientId = core::clientId(u"share-"_s);
                co_await chat.send(id, clientId, message);
            }
        } catch (...) {
            // If the second of three files fails, the third is skipped and the conversation is not
            // counted, although the first file was sent. The next conversation is still tried.
            lastFailure = std::current_exception();
            continue;
        }
        ++count;
    }
    // One success is enough to return normally: with one of three conversations reached, the
    // answer is 1 and the kept failure is dropped.
    if (count == 0 && lastFailure)
        std::rethrow_exception(lastFailure);
    co_return count;
}

// A mode other than the three tested, an empty one included, gets the general request for help.
QString aiPromptFor(const SharePayload &payload, const QString &mode)
{
    const bool link = payload.isSingleLink();
    QString instruction;
    if (mode == u"summary")
        instruction = link ? u"Ringkas isi halaman ini dalam poin-poin singkat"_s
                           : u"Ringkas teks berikut dalam poin-poin singkat"_s;
    else if (mode == u"translate")
        instruction = u"Terjemahkan teks berikut ke bahasa Indonesia (bila sudah berbahasa "
                      u"Indonesia, terjemahkan ke bahasa Inggris)"_s;
    else if (mode == u"extract")
        instruction =
            u"Ekstrak poin penting, tanggal, angka, nama, dan tindak lanjut dari teks berikut"_s;
    else
        instruction = u"Bantu saya dengan teks berikut"_s;
    // front() needs at least one link, so it is used only when isSingleLink holds.
    const QString subject = link ? payload.links().front() : payload.text.trimmed();
    QString prompt = instruction + u":\n\n"_s + subject;
    // The limit covers instruction and subject together. At 2001 characters the first 1999 stay
    // and the ellipsis makes it exactly 2000.
    if (prompt.size() > 2000)
        prompt = prompt.left(1999) + u"…"_s;
    return prompt;
}

QString emailPromptFor(const std::vector<core::Json> &uploaded, const QString &note)
{
    QStringList items;
    for (const core::Json &file : uploaded) {
        QString name = shareJsonString(file, "name");
        if (name.isEmpty())
            name = u"berkas"_s;
        // The two-argument arg fills both places in one pass, so a "%2" in a file name is not
        // replaced by the id.
        items.append(u"\"%1\" (VelDrive id: %2)"_s.arg(name, shareJsonString(file, "id")));
    }
    QString prompt = u"Saya ingin mengirim email dengan lampiran file VelDrive berikut: "_s +
                     items.join(u", "_s) +
                     u". Lampirkan file tersebut, lalu tanyakan dulu penerima, subjek, dan isi "
                     u"email kepada saya sebelum mengirim."_s;
    if (const QString trimmed = note.trimmed(); !trimmed.isEmpty())
        prompt += u"\nCatatan saya: "_s + trimmed;
    return prompt;
}

} // namespace velto::share
