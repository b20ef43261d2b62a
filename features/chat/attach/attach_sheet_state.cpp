/*
 * Lists what can be attached to a conversation and carries out the tapped choice. Files, photos
 * and videos are picked, checked or edited, and then handed to the conversation's sendPicked;
 * polls and group calls lead to another location through ChatShell, and the remaining choices
 * become signals for the view. The picking and calling steps are coroutines, and both the sheet
 * and the conversation can be gone when one resumes, so they check both again before using them.
 * Files made by the program itself are deleted on the paths that end without sending.
 */
#include "features/chat/attach/attach_sheet_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "core/router/route_table.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_screen_state.h"
#include "features/studio/studio_routes.h"

#include <nlohmann/json.hpp>

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

// The directory is dropped first, so a dot in a folder name does not count. "Foto.JPG" gives
// "jpg", "arsip.tar.gz" gives "gz", and a name without a dot gives an empty text.
QString extensionOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Milliseconds since the epoch, used to give sent photos and videos distinct names; the time comes
// from core::Clock, not from the system directly.
QString millis()
{
    return QString::number(core::Clock::instance().now().toMSecsSinceEpoch());
}

QVariantMap item(const QString &label, const QString &glyph, QRgb colour, const QString &action)
{
    // The colours are ARGB, and fromRgba keeps the alpha byte: the leading 0xFF makes them opaque.
    return {{u"label"_s, label},
            {u"glyph"_s, glyph},
            {u"colour"_s, QColor::fromRgba(colour)},
            {u"action"_s, action}};
}

} // namespace

AttachSheetState::AttachSheetState(QObject *parent) : QObject(parent) {}

void AttachSheetState::setConv(ConversationScreenState *conv)
{
    if (conv == m_conv)
        return;
    // Without this the previous conversation would go on triggering changed for a sheet that no
    // longer shows it.
    if (m_conv)
        disconnect(m_conv, nullptr, this, nullptr);
    m_conv = conv;
    // The items depend on the conversation's state, so its changes are passed on and the view
    // reads the list again.
    if (m_conv)
        connect(m_conv, &ConversationScreenState::changed, this, &AttachSheetState::changed);
    Q_EMIT changed();
}

// The list has nine fixed entries and two conditional ones: an internal conversation that is not
// with the AI shows eleven, an external one with the AI nine. Without a conversation the drive
// entry is missing and the meeting entry is there.
QVariantList AttachSheetState::items() const
{
    QVariantList out{
        item(u"Dokumen"_s, u"insert_drive_file"_s, 0xFF5157AE, u"file"_s),
        item(u"Galeri"_s, u"photo_library"_s, 0xFFBF59CF, u"gallery"_s),
        item(u"Video"_s, u"video_collection"_s, 0xFFD3396D, u"video"_s),
        item(u"Kamera"_s, u"photo_camera"_s, 0xFFC2330D, u"camera"_s),
        item(u"Rekam video"_s, u"videocam"_s, 0xFFE8613C, u"recordVideo"_s),
        item(u"Kontak"_s, u"person"_s, 0xFF0795DC, u"contact"_s),
        item(u"Lokasi"_s, u"place"_s, 0xFF1FA855, u"location"_s),
    };
    if (m_conv && m_conv->api().isInternal())
        out << item(u"VelDrive"_s, u"folder_open"_s, 0xFF85602F, u"drive"_s);
    out << item(u"Jajak pendapat"_s, u"poll"_s, 0xFF1B744C, u"poll"_s)
        << item(u"Stiker"_s, u"sticky_note_2"_s, 0xFF00A884, u"sticker"_s);
    if (!m_conv || !m_conv->isAi())
        out << item(u"Meeting"_s, u"video_call"_s, 0xFF1F7A8C, u"meeting"_s);
    return out;
}

// The names must match the action values given in items(); an unknown one does nothing. The
// pickers and the group call run detached, so this returns before they are done.
void AttachSheetState::run(const QString &action)
{
    if (!m_conv)
        return;
    if (action == u"file"_s)
        core::detach(pickFile(), lcChat(), "pick file");
    else if (action == u"gallery"_s)
        core::detach(pickImage(false), lcChat(), "pick image");
    else if (action == u"camera"_s)
        core::detach(pickImage(true), lcChat(), "take photo");
    else if (action == u"video"_s)
        core::detach(pickVideo(false), lcChat(), "pick video");
    else if (action == u"recordVideo"_s)
        core::detach(pickVideo(true), lcChat(), "record video");
    else if (action == u"sticker"_s)
        Q_EMIT stickerRequested();
    else if (action == u"contact"_s)
        Q_EMIT contactRequested();
    else if (action == u"location"_s)
        Q_EMIT locationRequested();
    else if (action == u"drive"_s)
        Q_EMIT documentRequested();
    else if (action == u"poll"_s)
        createPoll();
    else if (action == u"meeting"_s)
        core::detach(groupCall(), lcChat(), "group call");
}

QCoro::Task<> AttachSheetState::pickFile()
{
    QPointer<AttachSheetState> self(this);
    const core::FilePickRequest request;
    const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
    // An empty list means that nothing was picked, which ends the action without a message.
    if (!self || !m_conv || paths.isEmpty())
        co_return;
    const QString path = paths.first();
    // The limit itself is allowed: a file of exactly 104857600 bytes passes, one byte more is
    // refused.
    if (QFileInfo(path).size() > kMaxBytes) {
        ChatShell::instance().showError(u"Maksimal 100 MB."_s);
        co_return;
    }
    const QString ext = extensionOf(path);
    static const QStringList images{u"jpg"_s, u"jpeg"_s, u"png"_s, u"gif"_s, u"webp"_s};
    static const QStringList videos{u"mp4"_s, u"mov"_s, u"webm"_s, u"mkv"_s, u"3gp"_s};
    static const QStringList audio{u"m4a"_s, u"mp3"_s, u"aac"_s, u"ogg"_s, u"wav"_s};
    // The extension alone decides, not the content. An unknown one stays a plain file with an
    // empty MIME type, and a video also stays of type "file" but gets a video MIME type.
    QString type = u"file"_s;
    QString mime;
    if (images.contains(ext)) {
        type = u"image"_s;
        // The MIME name for "jpg" is "image/jpeg"; the other image extensions serve as their own
        // subtype.
        mime = u"image/"_s + (ext == u"jpg"_s ? u"jpeg"_s : ext);
    } else if (videos.contains(ext)) {
        mime = u"video/"_s + ext;
    } else if (audio.contains(ext)) {
        type = u"audio"_s;
        mime = u"audio/"_s + ext;
    }
    // The last argument is false because this is the user's own file, which must stay on disk
    // after sending.
    m_conv->sendPicked(path, mime, QFileInfo(path).fileName(), type, false);
}

QCoro::Task<> AttachSheetState::pickImage(bool camera)
{
    QPointer<AttachSheetState> self(this);
    core::ImagePickRequest request;
    request.source = camera ? core::ImageSource::Camera : core::ImageSource::Gallery;
    request.maxWidth = 2000;
    request.quality = 88;
    std::optional<QString> picked;
    try {
        picked = co_await core::FilePicker::instance().pickImage(request);
    } catch (const core::PickerUnavailableError &e) {
        // No camera here: the photo could not be taken, said as the failure it is.
        if (self)
            ChatShell::instance().showError(e.message());
        co_return;
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(chat::errorText(e));
        co_return;
    }
    // No value means that the user backed out, so there is no copy to remove.
    if (!picked)
        co_return;
    // The picker's JPEG copy lives in the private folder; it goes once the server holds it, or
    // at once when nobody is left to send it.
    if (!self || !m_conv) {
        QFile::remove(*picked);
        co_return;
    }
    // Between pick and send the photo goes through the studio; closing it sends nothing.
    const QString pickedPath = *picked;
    const auto edited =
        co_await studio::PhotoStudio::instance().open(pickedPath, studio::PhotoStudioMode::Send);
    // The studio can stay open for long, so the sheet and the conversation are checked once more.
    // Whichever of the three is missing, the picked copy is of no more use.
    if (!self || !m_conv || !edited) {
        QFile::remove(pickedPath);
        co_return;
    }
    QString sendPath = pickedPath;
    QString mime = u"image/jpeg"_s;
    QString ext = u".jpg"_s;
    // An unchanged photo goes out as the picked JPEG. After an edit the studio's file takes its
    // place, so the picked copy is deleted now, and name and MIME type follow the format the
    // studio wrote, for example "foto_1700000000000.png".
    if (edited->edited) {
        QFile::remove(pickedPath);
        sendPath = edited->path;
        if (edited->png) {
            mime = u"image/png"_s;
            ext = u".png"_s;
        }
    }
    // The photo is a program-made file on both paths, hence the true, which lets it be removed
    // after sending.
    m_conv->sendPicked(sendPath, mime, u"foto_"_s + millis() + ext, u"image"_s, true,
                       edited->caption);
}

// Both sources end in one path, then share the size check and the sending. The camera flag stays
// important to the end, since only a recording may be deleted.
QCoro::Task<> AttachSheetState::pickVideo(bool camera)
{
    QPointer<AttachSheetState> self(this);
    QString path;
    if (camera) {
        std::optional<QString> recorded;
        try {
            recorded = co_await core::FilePicker::instance().recordVideo(600);
        } catch (const core::PickerUnavailableError &e) {
            if (self)
                ChatShell::instance().showError(e.message());
            co_return;
        }
        if (!recorded)
            co_return;
        // Nobody is left to send the recording, and no one else would remove it.
        if (!self || !m_conv) {
            QFile::remove(*recorded);
            co_return;
        }
        path = *recorded;
    } else {
        core::FilePickRequest request;
        request.filters = {{u"Video"_s, {u"mp4"_s, u"mov"_s, u"webm"_s, u"mkv"_s, u"3gp"_s}}};
        const QStringList paths = co_await core::FilePicker::instance().pickFiles(request);
        if (!self || !m_conv || paths.isEmpty())
            co_return;
        path = paths.first();
    }
    if (QFileInfo(path).size() > kMaxBytes) {
        ChatShell::instance().showError(u"Video maksimal 100 MB."_s);
        // A recording that is too large is deleted here; a video picked by the user is left where
        // it is.
        if (camera)
            QFile::remove(path);
        co_return;
    }
    // A name without an extension counts as mp4. "klip.MOV" gives "mov", is sent as
    // "video/quicktime" and gets a name ending in ".mov".
    QString ext = extensionOf(path);
    if (ext.isEmpty())
        ext = u"mp4"_s;
    const QString mime = ext == u"mov"_s ? u"video/quicktime"_s : u"video/"_s + ext;
    // A recording is the program's own file and goes once sent; a picked one stays.
    m_conv->sendPicked(path, mime, u"video_"_s + millis() + u'.' + ext, u"file"_s, camera);
}

void AttachSheetState::createPoll()
{
    if (!m_conv)
        return;
    QUrlQuery query;
    query.addQueryItem(u"conversation"_s, m_conv->conversationId());
    // Only a loaded record names the audience: a name pieced from the profile might not be the
    // one the form shows for this conversation.
    const QString name = m_conv->recordName();
    if (!name.isEmpty())
        query.addQueryItem(u"name"_s, name);
    // Full encoding keeps the name valid inside the location: "Rapat Tim" becomes "Rapat%20Tim".
    const QString location = u"/engage/polls/new?"_s + query.toString(QUrl::FullyEncoded);
    // The poll form belongs to the engagement screens; without them in this build the sheet
    // says so instead of leading to a page that is not there.
    if (!core::RouteTable::isRoutable(location) ||
        core::RouteTable::viewFor(u"PollFormScreen"_s).toString() ==
            QString::fromUtf16(core::RouteTable::kUnavailableView)) {
        // Reached when no route takes the location, and also when a route exists but its view is
        // only the placeholder for unavailable screens.
        ChatShell::instance().showError(u"Jajak pendapat belum tersedia di aplikasi desktop."_s);
        return;
    }
    // Comes after the checks, so that a refused poll does not leave the conversation waiting, and
    // before the form opens, so that it is already waiting by then.
    m_conv->awaitPollForm();
    ChatShell::instance().openLocation(location);
}

QCoro::Task<> AttachSheetState::groupCall()
{
    QPointer<AttachSheetState> self(this);
    if (!m_conv)
        co_return;
    try {
        const QString id = m_conv->conversationId();
        const core::Json answer = co_await m_conv->api().groupCall(id);
        if (!self || !m_conv)
            co_return;
        // The direct join address is preferred; otherwise the one inside "meeting" is used. If
        // both are empty, the action ends without opening anything and without a message.
        QString link = core::stringMember(answer, "joinUrl");
        if (link.isEmpty())
            link = core::stringMember(core::memberOf(answer, "meeting"), "url");
        if (link.isEmpty())
            co_return;
        QUrlQuery query;
        query.addQueryItem(u"url"_s, link);
        ChatShell::instance().openLocation(u"/meet/join?"_s + query.toString(QUrl::FullyEncoded));
    } catch (const std::exception &e) {
        // An error is shown only while the sheet still exists; otherwise it is dropped.
        if (self)
            ChatShell::instance().showError(chat::errorText(e));
    }
}

} // namespace velto::chat
