/*
 * Runs the sticker actions of the chat screens: making, editing, deleting and filling packs, and
 * importing a WhatsApp archive or loose pictures as a new pack. The plain public slots either
 * navigate through ChatShell or start a detached coroutine, which works through StickerApi and
 * tells the user the outcome with ChatShell messages. Questions go out as signals (formRequested,
 * confirmRequested) and the coroutine sleeps until answerForm or answerConfirm emits the matching
 * reply. The member coroutines hold a QPointer to this and test it after a wait before touching
 * members, since the object may be destroyed meanwhile. The free functions above the class hold
 * the file name, filter and summary rules that both upload paths build on.
 */
#include "features/chat/expression/sticker_actions.h"

#include "core/api_path.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/platform/app_files.h"
#include "core/platform/file_picker.h"
#include "core/router/route_table.h"
#include "core/work_pool.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/expression/sticker_items.h"
#include "features/chat/expression/wa_sticker_archive.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <QCoroFuture>
#include <QCoroSignal>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {

namespace {

// Offered as the pack name when an import yields no title, as with loose pictures, which set none.
const QString kWaTitleFallback = u"Impor WhatsApp"_s;

// Cuts after the last separator of either kind, so "C:\a\b.webp" and "/a/b.webp" both give
// "b.webp". A path without a separator comes back whole.
QString stickerActionsBase(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

// Several files from the file dialog; none when it is cancelled or cannot open (then said).
QCoro::Task<QStringList> stickerActionsPickFiles()
{
    try {
        core::FilePickRequest request;
        request.multiple = true;
        co_return co_await core::FilePicker::instance().pickFiles(request);
    } catch (const std::exception &e) {
        ChatShell::instance().showError(u"Tidak dapat membuka berkas: "_s + errorText(e));
    }
    // Reached only after the catch above has shown its message; the caller sees the same empty
    // list as after a cancel and stops without a second message.
    co_return QStringList();
}

} // namespace

// Lower case and without the dot: "/x.y/Cat.WEBP" gives "webp". The folder part is cut off first,
// so a dot in a folder name is not taken for the start of an extension; a name without a dot gives
// an empty string.
QString stickerExt(const QString &path)
{
    const QString base = stickerActionsBase(path).toLower();
    const qsizetype dot = base.lastIndexOf(u'.');
    return dot < 0 ? QString() : base.mid(dot + 1);
}

// Expects the form stickerExt returns, lower case and without a dot; ".webp" or "WEBP" would not
// match.
bool isStickerPicture(const QString &ext)
{
    static const QStringList accepted{u"webp"_s, u"png"_s, u"gif"_s, u"jpg"_s, u"jpeg"_s};
    return accepted.contains(ext);
}

// Pairs each full path (first) with its bare file name (second). The code below reads extensions
// from second and opens or sorts by first.
std::vector<PickedFile> pickedStickerPaths(const QStringList &paths)
{
    std::vector<PickedFile> out;
    for (const QString &path : paths)
        out.emplace_back(path, stickerActionsBase(path));
    return out;
}

// Size is checked before room, so an oversized file does not use up a place. With 35 files, 2 of
// them too large, and room for 30, 33 pass the size check, the first 30 stay, and two notes come
// back. A file of exactly maxBytes is kept. Input order is preserved, which decides who falls off.
std::pair<std::vector<StickerFile>, QStringList>
filterStickerFiles(const std::vector<StickerFile> &files, qint64 maxBytes, int room)
{
    std::vector<StickerFile> kept;
    int dropped = 0;
    for (const StickerFile &file : files) {
        if (QFileInfo(file.filePath).size() > maxBytes)
            ++dropped;
        else
            kept.push_back(file);
    }
    QStringList notes;
    if (dropped > 0)
        notes << QString::number(dropped) + u" berkas dilewati karena lebih dari "_s +
                     core::formatBytes(static_cast<double>(maxBytes)) + u"."_s;
    if (static_cast<int>(kept.size()) > room) {
        kept.resize(static_cast<size_t>(std::max(room, 0)));
        notes << u"Hanya "_s + QString::number(room) +
                     u" stiker pertama yang diimpor (batas paket)."_s;
    }
    return {kept, notes};
}

// The text and whether to show it as an error. With 3 added and 2 failed it reads "3 stiker
// ditambahkan. 2 gagal (...)." followed by the notes, quoting only the first failure. A partial
// success is not an error; the flag is set only when nothing was added.
std::pair<QString, bool> stickerSummary(const StickerAddResult &result, const QStringList &notes)
{
    QStringList parts;
    parts << (result.added >= 1 ? QString::number(result.added) + u" stiker ditambahkan."_s
                                : u"Tidak ada stiker yang ditambahkan."_s);
    if (!result.failed.isEmpty())
        parts << QString::number(result.failed.size()) + u" gagal ("_s + result.failed.first() +
                     u")."_s;
    parts << notes;
    return {parts.join(u' '), result.added < 1};
}

// Keeps the pictures among the picked files, in an order that does not depend on how the dialog
// returned them.
std::vector<StickerFile> looseStickerFiles(const std::vector<PickedFile> &picked)
{
    std::vector<PickedFile> kept;
    for (const PickedFile &file : picked)
        if (isStickerPicture(stickerExt(file.second)))
            kept.push_back(file);
    // Plain string order on the full path, so "10.webp" comes before "2.webp". This order also
    // decides which files survive the pack limit later.
    std::sort(kept.begin(), kept.end(),
              [](const PickedFile &a, const PickedFile &b) { return a.first < b.first; });
    // One .webp in the selection is enough to leave out the .png files, while other pictures stay:
    // a.png, b.webp and c.jpg give b.webp and c.jpg. Without a .webp the .png files are the
    // stickers.
    const bool anyWebp = std::any_of(kept.begin(), kept.end(), [](const PickedFile &f) {
        return stickerExt(f.second) == u"webp"_s;
    });
    std::vector<StickerFile> out;
    for (const PickedFile &file : kept)
        if (!anyWebp || stickerExt(file.second) != u"png"_s)
            out.push_back({file.first, file.second, QString()});
    return out;
}

// --- Actions

StickerActions::StickerActions(QObject *parent) : QObject(parent) {}

StickerActions::~StickerActions() = default;

// From 0 to 1 while m_done stays within m_total. The test avoids dividing by zero before any
// upload has set a total.
double StickerActions::progress() const
{
    return m_total > 0 ? static_cast<double>(m_done) / m_total : 0.0;
}

// With 3 of 10 done it counts files; once m_done reaches m_total the text changes to the saving
// step, as the upload call may still be running then.
QString StickerActions::progressText() const
{
    if (m_done < m_total)
        return QString::number(m_done) + u" dari "_s + QString::number(m_total) + u" berkas"_s;
    return u"Menyimpan ke paket…"_s;
}

// The work goes on after this returns; the caller gets no result, and the outcome reaches the view
// through signals and ChatShell messages.
void StickerActions::packAction(const QString &action, const QString &packId)
{
    core::detach(runAction(action, packId), lcChat(), "sticker pack action");
}

void StickerActions::newPack()
{
    core::detach(makePack(), lcChat(), "sticker pack");
}

void StickerActions::importStickers()
{
    core::detach(importFiles(), lcChat(), "sticker import");
}

void StickerActions::openStudio(const QString &source, const QString &packId)
{
    core::detach(studio(source, packId), lcChat(), "sticker studio");
}

void StickerActions::openManager()
{
    ChatShell::instance().openLocation(u"/chat/stickers"_s);
}

void StickerActions::openPack(const QString &packId)
{
    ChatShell::instance().openLocation(u"/chat/stickers/"_s + core::pathSegment(packId));
}

void StickerActions::closePage()
{
    ChatShell::instance().closePage();
}

// m_form is filled before the signal goes out because the coroutine woken by it reads the answer
// from there. A name of only blanks counts as a cancel: ok with "  " emits false.
void StickerActions::answerForm(bool ok, const QString &name, const QString &publisher, bool shared)
{
    m_form = {name.trimmed(), publisher.trimmed(), shared};
    Q_EMIT formAnswered(ok && !m_form.name.isEmpty());
}

void StickerActions::answerConfirm(bool yes)
{
    Q_EMIT confirmAnswered(yes);
}

// Asks the view for a name, publisher and sharing choice, and gives nullopt on cancel or when a
// question is already open. askConfirm shares m_asking, so a form and a confirmation cannot wait
// at the same time.
QCoro::Task<std::optional<StickerActions::Form>> StickerActions::askForm(QVariantMap form)
{
    if (m_asking)
        co_return std::nullopt;
    QPointer<StickerActions> self(this);
    m_asking = true;
    // The wait for formAnswered begins only after this emit, so the view has to answer later and
    // not from inside its formRequested handler.
    Q_EMIT formRequested(form);
    const bool ok = co_await qCoro(this, &StickerActions::formAnswered);
    if (!self)
        co_return std::nullopt;
    // Released before the answer is looked at, so a cancel also lets the next question through.
    m_asking = false;
    if (!ok)
        co_return std::nullopt;
    std::optional<Form> answer = m_form;
    co_return answer;
}

// The yes/no counterpart of askForm, under the same m_asking lock. A refusal because another
// question is open looks like "no", so nothing is deleted by it.
QCoro::Task<bool> StickerActions::askConfirm(QString title, QString message)
{
    if (m_asking)
        co_return false;
    QPointer<StickerActions> self(this);
    m_asking = true;
    Q_EMIT confirmRequested(title, message);
    const bool yes = co_await qCoro(this, &StickerActions::confirmAnswered);
    if (!self)
        co_return false;
    m_asking = false;
    co_return yes;
}

// Picks one photo and opens the studio page with its path in the query. Any source other than
// "camera" means the gallery; cancelling the picker ends it without a message.
QCoro::Task<> StickerActions::studio(QString source, QString packId)
{
    core::ImagePickRequest request;
    request.source = source == u"camera"_s ? core::ImageSource::Camera : core::ImageSource::Gallery;
    request.maxWidth = 1600;
    request.maxHeight = 1600;
    request.quality = 85;
    QPointer<StickerActions> self(this);
    try {
        const std::optional<QString> path =
            co_await core::FilePicker::instance().pickImage(request);
        if (!self || !path)
            co_return;
        QList<std::pair<QString, QString>> query{{u"path"_s, *path}};
        // The pack parameter is left out when no pack was given, instead of being sent empty.
        if (!packId.isEmpty())
            query.append({u"pack"_s, packId});
        ChatShell::instance().openLocation(
            core::RouteTable::location(u"/chat/stickers/studio"_s, query));
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(u"Tidak dapat membuka foto: "_s + errorText(e));
    }
}

// The arguments are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings would dangle after the first wait.
QCoro::Task<> StickerActions::runAction(QString action, QString packId)
{
    QPointer<StickerActions> self(this);
    // Works on the library already in memory and does not load it. Without one, or when the pack
    // is no longer in it, the action ends silently.
    const StickerApi::Library library = StickerApi::instance().cached();
    if (!library)
        co_return;
    const Json pack = stickers::findPack(*library, packId);
    if (pack.is_null())
        co_return;
    // "studio" is the view's: it asks where the photo comes from, then calls openStudio.
    if (action == u"files"_s) {
        co_await addFilesToPack(packId);
        co_return;
    }
    if (action == u"edit"_s) {
        const bool canShare = stickers::canManageShared(*library);
        QVariantMap request;
        request.insert(u"title"_s, u"Ubah paket"_s);
        request.insert(u"name"_s, stickers::packName(pack));
        request.insert(u"publisher"_s, stickers::packPublisher(pack));
        request.insert(u"shared"_s, stickers::packFlag(pack, "shared"));
        request.insert(u"canShare"_s, canShare);
        request.insert(u"note"_s, QString());
        request.insert(u"action"_s, u"Simpan"_s);
        const std::optional<Form> form = co_await askForm(request);
        if (!self || !form)
            co_return;
        try {
            // For a user who may not manage shared packs no value is passed at all, rather than
            // false, so the form's default is not sent as a choice to stop sharing.
            const std::optional<bool> shared =
                canShare ? std::optional<bool>(form->shared) : std::nullopt;
            co_await StickerApi::instance().updatePack(packId, form->name, form->publisher, shared);
            if (self)
                ChatShell::instance().showInfo(u"Paket diperbarui"_s);
        } catch (const std::exception &e) {
            if (self)
                ChatShell::instance().showError(u"Gagal memperbarui paket: "_s + errorText(e));
        }
        co_return;
    }
    // Everything below deletes, so an action name not handled above has to stop here.
    if (action != u"delete"_s)
        co_return;
    QString message = u"Paket \""_s + stickers::packName(pack) + u"\" beserta "_s +
                      QString::number(stickers::packCount(pack)) + u" stikernya akan dihapus."_s;
    if (stickers::packFlag(pack, "shared"))
        message += u" Paket ini dibagikan ke seluruh VELTO."_s;
    const bool yes = co_await askConfirm(u"Hapus paket?"_s, message);
    if (!self || !yes)
        co_return;
    try {
        co_await StickerApi::instance().deletePack(packId);
        if (!self)
            co_return;
        ChatShell::instance().showInfo(u"Paket dihapus"_s);
        // Emitted only after deletePack has returned without throwing; a failed deletion shows the
        // error and sends no signal.
        Q_EMIT packDeleted();
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(u"Gagal menghapus paket: "_s + errorText(e));
    }
}

QCoro::Task<> StickerActions::makePack()
{
    QPointer<StickerActions> self(this);
    const StickerApi::Library library = StickerApi::instance().cached();
    if (!library)
        co_return;
    // The limit is told before the form, so nobody fills it in for nothing.
    const int most = stickers::maxPacksPerUser(*library);
    // Reaching the limit is enough to refuse: with a limit of 10, a user with 10 packs cannot
    // start another.
    if (stickers::countOf(*library, &stickers::packMine) >= most) {
        ChatShell::instance().showError(u"Batas %1 paket tercapai."_s.arg(most));
        co_return;
    }
    const bool canShare = stickers::canManageShared(*library);
    QVariantMap request;
    request.insert(u"title"_s, u"Paket baru"_s);
    request.insert(u"name"_s, QString());
    request.insert(u"publisher"_s, QString());
    request.insert(u"shared"_s, false);
    request.insert(u"canShare"_s, canShare);
    request.insert(u"note"_s, QString());
    request.insert(u"action"_s, u"Simpan"_s);
    const std::optional<Form> form = co_await askForm(request);
    if (!self || !form)
        co_return;
    // Set only once the form is answered, so the object is busy during the request and not while
    // the user types.
    m_busy = true;
    Q_EMIT changed();
    try {
        const QString name = form->name;
        const QString publisher = form->publisher;
        // The form's sharing flag counts only together with canShare, whatever the view sends
        // back.
        const bool shared = form->shared && canShare;
        const QString source = u"custom"_s;
        const Json pack =
            co_await StickerApi::instance().createPack(name, publisher, shared, source);
        // A reply without a pack id is treated as a failure even though nothing was thrown.
        if (self && stickers::packId(pack).isEmpty())
            ChatShell::instance().showError(u"Gagal membuat paket: Paket gagal dibuat."_s);
        else if (self)
            ChatShell::instance().showInfo(u"Paket \"%1\" dibuat"_s.arg(stickers::packName(pack)));
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(u"Gagal membuat paket: "_s + errorText(e));
    }
    // Success and failure both come through here, so m_busy is cleared either way; after
    // destruction there is no member left to reset.
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
}

// Uploads picked pictures into an existing pack. Unlike looseStickerFiles it keeps the dialog's
// order and leaves .png files in even beside .webp ones.
QCoro::Task<> StickerActions::addFilesToPack(QString packId)
{
    QPointer<StickerActions> self(this);
    const StickerApi::Library library = StickerApi::instance().cached();
    if (!library)
        co_return;
    const Json pack = stickers::findPack(*library, packId);
    const int max = stickers::maxPerPack(*library);
    // Places left in the pack: a maximum of 30 with 28 stored leaves 2, so of five picked files
    // the first two within the size limit go up. A full pack is refused before the dialog opens.
    const int room = max - stickers::packCount(pack);
    if (room <= 0) {
        ChatShell::instance().showError(u"Paket sudah penuh (maks. "_s + QString::number(max) +
                                        u" stiker)."_s);
        co_return;
    }
    const QStringList paths = co_await stickerActionsPickFiles();
    if (!self || paths.isEmpty())
        co_return;
    std::vector<StickerFile> kept;
    for (const PickedFile &file : pickedStickerPaths(paths))
        if (isStickerPicture(stickerExt(file.second)))
            kept.push_back({file.first, file.second, QString()});
    if (kept.empty()) {
        ChatShell::instance().showError(u"Pilih berkas gambar .webp, .png, atau .gif."_s);
        co_return;
    }
    auto [accepted, notes] = filterStickerFiles(kept, stickers::maxBytes(*library), room);
    // Room is at least 1 here, so an empty result means the size limit removed every file, and the
    // notes say so.
    if (accepted.empty()) {
        ChatShell::instance().showError(notes.isEmpty() ? u"Tidak ada berkas yang bisa diunggah."_s
                                                        : notes.join(u' '));
        co_return;
    }
    const StickerAddResult result = co_await uploadWithProgress(packId, std::move(accepted));
    if (self)
        report(result, notes);
}

// Uploads the files while publishing progress, and turns an exception into a result. Callers
// therefore need no catch of their own: a throw arrives as nothing added, with its text as the
// first failure.
QCoro::Task<StickerAddResult> StickerActions::uploadWithProgress(QString packId,
                                                                 std::vector<StickerFile> files)
{
    QPointer<StickerActions> self(this);
    // Both counters are reset before the first changed signal, so the view starts at "0 of n" and
    // not at the figures of an earlier upload.
    m_done = 0;
    m_total = static_cast<int>(files.size());
    m_uploading = true;
    Q_EMIT changed();
    StickerAddResult result;
    try {
        // Holds the QPointer and not this, because the upload can still report after the object is
        // gone; such reports are dropped.
        const StickerApi::Progress progress = [self](int done, int total) {
            if (!self)
                return;
            self->m_done = done;
            self->m_total = total;
            Q_EMIT self->changed();
        };
        result = co_await StickerApi::instance().addStickers(packId, files, progress);
    } catch (const std::exception &e) {
        result = {};
        result.failed << errorText(e);
    }
    if (self) {
        m_uploading = false;
        Q_EMIT changed();
    }
    // Returned even when the object is gone, since importFiles still needs the count to decide on
    // its cleanup.
    co_return result;
}

void StickerActions::report(const StickerAddResult &result, const QStringList &notes)
{
    const auto [text, bad] = stickerSummary(result, notes);
    if (bad)
        ChatShell::instance().showError(text);
    else
        ChatShell::instance().showInfo(text);
}

// Order matters here: load the library, check the pack limit, pick and read the files, ask for the
// name, and only then create the pack and upload. A cancel or an unreadable file before creation
// leaves no pack behind.
QCoro::Task<> StickerActions::importFiles()
{
    QPointer<StickerActions> self(this);
    StickerApi::Library library;
    m_busy = true;
    Q_EMIT changed();
    try {
        // Waits for the library, where the other actions use the cached one, so an import can
        // start before it is in memory. m_busy covers just this wait.
        library = co_await StickerApi::instance().library();
    } catch (const std::exception &e) {
        if (self) {
            m_busy = false;
            Q_EMIT changed();
            ChatShell::instance().showError(u"Gagal memuat stiker: "_s + errorText(e));
        }
        co_return;
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT changed();
    const int limit = stickers::maxPacksPerUser(*library);
    if (stickers::countOf(*library, &stickers::packMine) >= limit) {
        ChatShell::instance().showError(u"Batas "_s + QString::number(limit) +
                                        u" paket tercapai. Hapus paket lama terlebih dulu."_s);
        co_return;
    }
    const QStringList paths = co_await stickerActionsPickFiles();
    if (!self || paths.isEmpty())
        co_return;
    const std::vector<PickedFile> picked = pickedStickerPaths(paths);
    // The first archive in the dialog's order wins and the rest of the selection is ignored: with
    // a.png, b.zip and c.wastickers only b.zip is imported. Without an archive the files are taken
    // as loose pictures.
    const auto archive = std::find_if(picked.begin(), picked.end(), [](const PickedFile &f) {
        const QString ext = stickerExt(f.second);
        return ext == u"wastickers"_s || ext == u"zip"_s;
    });
    std::vector<StickerFile> files;
    QString title;
    QString author;
    try {
        if (archive == picked.end()) {
            files = looseStickerFiles(picked);
        } else {
            const WaArchiveLimits limits;
            // Too large an archive is refused before it is read into memory.
            if (QFileInfo(archive->first).size() > limits.archiveBytes)
                throw WaArchiveError(u"Arsip terlalu besar."_s);
            const QByteArray bytes = co_await core::AppFiles::read(archive->first);
            // Captures copies, so the job in the work pool does not depend on this coroutine's
            // frame. An error from extraction comes back through the wait and is shown by the
            // catch below.
            auto extract = [bytes, limits] { return extractWaStickers(bytes, limits); };
            WaBundle bundle = co_await core::runInWorkPool(std::move(extract));
            if (!self)
                co_return;
            title = bundle.title;
            author = bundle.author;
            std::vector<std::pair<QString, QByteArray>> pictures = std::move(bundle.files);
            // The extracted pictures exist only in memory, while the filter and the upload work
            // with file paths, so they are written out first.
            files = co_await writeTempStickers(pictures);
            if (title.isEmpty()) {
                static const QRegularExpression suffix(u"\\.(wastickers|zip)$"_s,
                                                       QRegularExpression::CaseInsensitiveOption);
                // An archive without a title of its own is named after its file:
                // "Kucing.wastickers" suggests "Kucing".
                title = QString(archive->second).remove(suffix);
            }
        }
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(u"Berkas paket tidak dapat dibaca: "_s + errorText(e));
        co_return;
    }
    if (!self)
        co_return;
    if (files.empty()) {
        ChatShell::instance().showError(u"Tidak ada stiker .webp/.png di berkas yang dipilih."_s);
        co_return;
    }
    // The pack will be new, so the room is the whole limit per pack and not what is left in one.
    auto [accepted, notes] =
        filterStickerFiles(files, stickers::maxBytes(*library), stickers::maxPerPack(*library));
    if (accepted.empty()) {
        ChatShell::instance().showError(notes.isEmpty() ? u"Tidak ada berkas yang bisa diimpor."_s
                                                        : notes.join(u' '));
        co_return;
    }
    const bool canShare = stickers::canManageShared(*library);
    // The form tells how many stickers remain and why others were left out, so the user can still
    // cancel before a pack is made.
    QStringList note{QString::number(accepted.size()) + u" stiker siap diimpor."_s};
    note << notes;
    QVariantMap request;
    request.insert(u"title"_s, u"Impor paket WhatsApp"_s);
    request.insert(u"name"_s, title.isEmpty() ? kWaTitleFallback : title);
    request.insert(u"publisher"_s, author);
    request.insert(u"shared"_s, false);
    request.insert(u"canShare"_s, canShare);
    request.insert(u"note"_s, note.join(u' '));
    request.insert(u"action"_s, u"Impor"_s);
    const std::optional<Form> form = co_await askForm(request);
    if (!self || !form)
        co_return;
    QString packId;
    try {
        const QString name = form->name;
        const QString publisher = form->publisher;
        const bool shared = form->shared && canShare;
        const QString source = u"whatsapp"_s;
        const Json pack =
            co_await StickerApi::instance().createPack(name, publisher, shared, source);
        packId = stickers::packId(pack);
        // Thrown so that a reply without an id takes the same error path as a failed request;
        // nothing could be uploaded without the id.
        if (packId.isEmpty())
            throw WaArchiveError(u"Paket gagal dibuat."_s);
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(u"Gagal membuat paket: "_s + errorText(e));
        co_return;
    }
    if (!self)
        co_return;
    const StickerAddResult result = co_await uploadWithProgress(packId, std::move(accepted));
    // Not tied to self, so the cleanup also runs when the page was closed during the upload. A
    // failed deletion is only logged, because the user is about to be told that nothing was added.
    if (result.added == 0) {
        // No empty pack is left behind.
        try {
            co_await StickerApi::instance().deletePack(packId);
        } catch (const std::exception &e) {
            qCWarning(lcChat) << "empty imported pack not deleted:" << e.what();
        }
    }
    if (self)
        report(result, notes);
}

} // namespace velto::chat
