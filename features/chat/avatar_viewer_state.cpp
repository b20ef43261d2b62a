/*
 * Fetches an avatar photo to save or share it, and runs the message and call buttons for a chat
 * user. save() and share() both go through run(), which awaits fetchPhoto() and then copies the
 * file to the album or opens its folder; busy lets one of them run at a time. The user actions
 * await the direct conversation and then open a page in the shell. Both coroutines outlive the
 * call that started them, so they check through a QPointer whether their screen still exists
 * before they touch the page or show a message.
 */
#include "features/chat/avatar_viewer_state.h"

#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/app_paths.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/platform/launcher.h"
#include "features/chat/call/call_screen_state.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_models.h"
#include "features/chat/chat_shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

QString g_galleryFolder;
// Not owned: an API set here must outlive its use, or be cleared with null first.
ChatApi *g_actionsApi = nullptr;

ChatApi &actionsApi()
{
    return g_actionsApi ? *g_actionsApi : ChatApi::instance();
}

} // namespace

ChatUserActions::ChatUserActions(QObject *parent) : QObject(parent) {}

void ChatUserActions::setApi(ChatApi *api)
{
    g_actionsApi = api;
}

QVariantList ChatUserActions::forUser(const QString &userId)
{
    // While the own id is unknown the comparison is skipped, so the signed-in user's id also gets
    // the buttons.
    const std::optional<QString> &myId = actionsApi().myId();
    if (userId.isEmpty() || (myId && userId == *myId) || userId == QStringView(kAiUserId))
        return {};
    const auto action = [](const QString &glyph, const QString &label, const QString &name) {
        return QVariantMap{{u"glyph"_s, glyph}, {u"label"_s, label}, {u"action"_s, name}};
    };
    return {action(u"chat"_s, u"Kirim pesan"_s, u"message"_s),
            action(u"call"_s, u"Panggil"_s, u"call"_s)};
}

void ChatUserActions::run(const QString &userId, const QString &action, QObject *opener)
{
    // Asking forUser() again keeps the two in step: a user who gets no buttons cannot be messaged
    // or called from here either.
    if (forUser(userId).isEmpty() || (action != u"message"_s && action != u"call"_s))
        return;
    core::detach(open(userId, action, opener), lcChat(), "chat user action");
}

// The strings are taken by value because the coroutine goes on after the caller's references may
// be gone.
QCoro::Task<> ChatUserActions::open(QString userId, QString action, QObject *opener)
{
    // Nothing more happens once the screen that showed the avatar is gone.
    const QPointer<QObject> screen(opener);
    // A null QPointer alone could mean that no opener was given or that it has been destroyed.
    // This flag tells them apart: without an opener the page opens regardless.
    const bool watched = opener != nullptr;
    try {
        const QString id = co_await actionsApi().createDirect(userId);
        if (watched && !screen)
            co_return;
        if (action == u"call"_s) {
            ChatShell::instance().openLocation(CallScreenState::location(id, u"audio"_s));
        } else {
            ChatShell::instance().openLocation(core::apiPath({u"chat"_s, id}));
        }
    } catch (const std::exception &e) {
        // The same rule holds for errors: a screen that has closed gets no message.
        if (!watched || screen)
            ChatShell::instance().showError(chat::errorText(e));
    }
}

AvatarViewerState::AvatarViewerState(QObject *parent) : QObject(parent) {}

void AvatarViewerState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QString AvatarViewerState::fileNameFor(const QString &name, const QString &type)
{
    static const QRegularExpression unsafe(u"[^A-Za-z0-9_-]+"_s);
    // Trimming comes first, so outer spaces do not turn into "_". " Budi S. " becomes "Budi_S_",
    // and with type "png" the result is "foto-profil-Budi_S_.png".
    QString base = name.trimmed();
    base.replace(unsafe, u"_"_s);
    // A name of symbols alone would leave a bare "_": it is named like a name left empty.
    if (base.isEmpty() || base == u"_"_s)
        base = u"velto"_s;
    const QString lower = type.toLower();
    const QString extension = lower.contains(u"png"_s)    ? u"png"_s
                              : lower.contains(u"webp"_s) ? u"webp"_s
                                                          : u"jpg"_s;
    return u"foto-profil-"_s + base + u'.' + extension;
}

void AvatarViewerState::setGalleryFolder(const QString &folder)
{
    g_galleryFolder = folder;
}

QString AvatarViewerState::galleryFolder()
{
    // A replaced folder is used as the album itself, with no album name added.
    if (!g_galleryFolder.isEmpty())
        return g_galleryFolder;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + u"/Velto Duz"_s;
}

QCoro::Task<std::optional<QString>> fetchPhoto(QString url, QString name)
{
    // A folder of its own in the private temporary folder, so no two fetches share a name.
    const QString folder = core::AppPaths::privateTempDir() + u"/mem_"_s +
                           QString::number(core::Clock::instance().monotonicMs()) + u'_' +
                           QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Folder sementara tidak dapat dibuat.");
    // The download gets a fixed name first, because the extension is known only once the content
    // is there.
    const QString download = folder + u"/unduhan"_s;
    co_await core::VovOda::instance().download(url, download);
    // QFileInfo gives size 0 for a missing file as well, so both an empty and a missing download
    // end as "no photo".
    if (QFileInfo(download).size() <= 0) {
        QFile::remove(download);
        co_return std::nullopt;
    }
    // The picture's own format names the extension.
    const QString type = QString::fromLatin1(QImageReader::imageFormat(download));
    const QString target = folder + u'/' + AvatarViewerState::fileNameFor(name, type);
    if (!QFile::rename(download, target))
        throw std::runtime_error("Foto tidak dapat disimpan sementara.");
    co_return target;
}

void AvatarViewerState::save(const QString &url, const QString &name)
{
    if (m_busy)
        return;
    // Set before run() starts: the task begins at once and can reach its setBusy(false) before
    // this method returns, for instance when the temporary folder cannot be created.
    setBusy(true);
    core::detach(run(Kind::Save, url, name), lcChat(), "avatar save");
}

void AvatarViewerState::share(const QString &url, const QString &name)
{
    if (m_busy)
        return;
    setBusy(true);
    core::detach(run(Kind::Share, url, name), lcChat(), "avatar share");
}

QCoro::Task<> AvatarViewerState::run(Kind kind, QString url, QString name)
{
    // The viewer may be destroyed during the download. Until self is checked, the code below uses
    // only the coroutine's own copies and static functions, so a save still completes after the
    // viewer has closed.
    const QPointer<AvatarViewerState> self(this);
    std::optional<QString> failure;
    // Only a failed copy clears this; a share leaves it as it is.
    bool saved = true;
    try {
        const auto path = co_await fetchPhoto(url, name);
        if (!path)
            throw std::runtime_error("Foto tidak tersedia.");
        if (kind == Kind::Save) {
            const QString album = galleryFolder();
            QDir().mkpath(album);
            QString target = album + u'/' + QFileInfo(*path).fileName();
            // An earlier copy keeps its name; the new one gets the time after it.
            if (QFile::exists(target)) {
                // QFile::copy() does not overwrite, so a taken name would make the save fail. A
                // second "foto-profil-Ana.png" becomes "foto-profil-Ana-" followed by the time in
                // milliseconds and ".png".
                target = album + u'/' + QFileInfo(*path).completeBaseName() + u'-' +
                         QString::number(core::Clock::instance().now().toMSecsSinceEpoch()) + u'.' +
                         QFileInfo(*path).suffix();
            }
            saved = QFile::copy(*path, target);
        } else {
            // Opens the folder, not the photo. fetchPhoto() made it for this one fetch, so the
            // photo is the file to be found there.
            core::Launcher::instance().openUrl(
                QUrl::fromLocalFile(QFileInfo(*path).absolutePath()));
        }
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    // From here on members are used, so a destroyed viewer ends the coroutine without a message.
    if (!self)
        co_return;
    const auto &shell = ChatShell::instance();
    if (failure) {
        shell.showError(
            (kind == Kind::Save ? u"Gagal menyimpan foto: "_s : u"Gagal membagikan foto: "_s) +
            *failure);
    } else if (kind == Kind::Save) {
        if (saved)
            shell.showInfo(u"Foto disimpan ke galeri"_s);
        else
            shell.showError(u"Foto tidak dapat disimpan"_s);
    }
    setBusy(false);
}

} // namespace velto::chat

#include "moc_avatar_viewer_state.cpp"
