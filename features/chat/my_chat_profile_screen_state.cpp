/*
 * Keeps an editable copy of the signed-in user's chat profile and runs its loading, saving, photo
 * picking and uploading in the background. Text flows from ChatApi::me() through fill() into the
 * three fields, is changed by the setters and goes back through save(), after which fill() reads
 * it again. A photo takes two steps: pickPhoto() ends in cropRequested(), and cropFinished() must
 * follow before anything is sent; m_picked owns the file on disk in between. Each job is a
 * detached coroutine that may outlive the object, so it checks a QPointer after waiting and before
 * touching members.
 */
#include "features/chat/my_chat_profile_screen_state.h"

#include "core/app_paths.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "core/ui/external_links.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_round_photo.h"
#include "features/chat/chat_shell.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QVariantMap>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// Not owned. It is read when a screen is constructed, so a later setApi() leaves existing screens
// on the facade they started with.
ChatApi *g_myProfileApi = nullptr;

// A stored member in its text form, empty when missing.
QString profileText(const core::Json &me, const char *key)
{
    return core::memberText(me, key).value_or(QString());
}

// A read-only line of the account card: the value, or a dash when there is none.
QString orDash(const QString &value)
{
    return value.isEmpty() ? u"—"_s : value;
}

// Whether a file the crop page names is one of ours: inside the private temporary folder.
bool isPrivateTempFile(const QString &path)
{
    try {
        const QFileInfo file(path);
        // Canonical paths resolve ".." and symbolic links, so a link in the folder that points
        // elsewhere is refused. The file must lie directly in the folder; one in a subfolder has a
        // different parent and fails too. exists() comes first because canonical paths of missing
        // files are empty, and two empty ones would compare equal.
        return file.exists() && file.canonicalPath() ==
                                    QFileInfo(core::AppPaths::privateTempDir()).canonicalFilePath();
    } catch (const std::exception &) {
        // When the folder cannot be determined, the file counts as not ours.
        return false;
    }
}

} // namespace

void MyChatProfileScreenState::setApi(ChatApi *api)
{
    g_myProfileApi = api;
}

MyChatProfileScreenState::MyChatProfileScreenState(QObject *parent)
    : MyChatProfileScreenState(g_myProfileApi ? *g_myProfileApi : ChatApi::instance(), parent)
{}

MyChatProfileScreenState::MyChatProfileScreenState(ChatApi &api, QObject *parent)
    : QObject(parent), m_api(api)
{}

MyChatProfileScreenState::~MyChatProfileScreenState()
{
    // A picture picked for a crop page that never answered is not left behind.
    if (!m_picked.isEmpty())
        QFile::remove(m_picked);
}

void MyChatProfileScreenState::setName(const QString &name)
{
    // The limit counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // uses two of the 120.
    const QString kept = name.left(kNameLimit);
    if (m_name == kept)
        return;
    m_name = kept;
    Q_EMIT fieldsChanged();
}

void MyChatProfileScreenState::setStatus(const QString &status)
{
    const QString kept = status.left(kStatusLimit);
    if (m_status == kept)
        return;
    m_status = kept;
    Q_EMIT fieldsChanged();
}

void MyChatProfileScreenState::setBio(const QString &bio)
{
    const QString kept = bio.left(kBioLimit);
    if (m_bio == kept)
        return;
    m_bio = kept;
    Q_EMIT fieldsChanged();
}

QString MyChatProfileScreenState::statusPill() const
{
    // Trimmed for display only: a status of three spaces shows "Tersedia" while m_status keeps the
    // spaces until it is saved.
    const QString status = m_status.trimmed();
    return status.isEmpty() ? u"Tersedia"_s : status;
}

QString MyChatProfileScreenState::shownName() const
{
    return profileText(m_api.me(), "name");
}

QString MyChatProfileScreenState::avatarUrl() const
{
    return m_api.myId() ? m_api.avatarUrl(*m_api.myId()) : QString();
}

QVariantList MyChatProfileScreenState::accountRows() const
{
    const core::Json &me = m_api.me();
    const QString username = profileText(me, "username");
    QStringList position;
    // Empty parts are skipped so that no separator is left dangling: "Kasir" with no department
    // gives "Kasir", both give "Kasir · Toko", and neither gives an empty text that orDash() turns
    // into a dash.
    for (const char *key : {"position", "department"}) {
        if (const QString part = profileText(me, key); !part.isEmpty())
            position << part;
    }
    const auto row = [](const QString &label, const QString &value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}};
    };
    return {
        row(u"Username"_s, username.isEmpty() ? u"—"_s : u"@"_s + username),
        row(u"WhatsApp"_s, orDash(profileText(me, "phone"))),
        row(u"Email"_s, orDash(profileText(me, "email"))),
        row(u"Posisi"_s, orDash(position.join(u" · "_s))),
    };
}

// Overwrites whatever is in the fields with the stored profile. It assigns the members directly
// rather than through the setters, so one fieldsChanged covers all three; meChanged refreshes the
// heading, avatar address and account card, which are read from me() on demand.
void MyChatProfileScreenState::fill()
{
    const core::Json &me = m_api.me();
    m_name = profileText(me, "name").left(kNameLimit);
    m_status = profileText(me, "currentStatus").left(kStatusLimit);
    m_bio = profileText(me, "bio").left(kBioLimit);
    Q_EMIT fieldsChanged();
    Q_EMIT meChanged();
}

void MyChatProfileScreenState::load()
{
    m_loading = true;
    m_error.clear();
    Q_EMIT stateChanged();
    core::detach(loadNow(), lcChat(), "chat profile load");
}

QCoro::Task<> MyChatProfileScreenState::loadNow()
{
    const QPointer<MyChatProfileScreenState> self(this);
    // Taken before the wait, while this object surely exists; the reference itself does not depend
    // on the object afterwards.
    ChatApi &api = m_api;
    try {
        co_await api.loadMe();
        if (!self)
            co_return;
        fill();
        m_loading = false;
        m_error.clear();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // The fields stay as they were; only the error text tells of the failure.
        m_loading = false;
        m_error = chat::errorText(e);
    }
    Q_EMIT stateChanged();
}

void MyChatProfileScreenState::save()
{
    // m_saving is raised before the coroutine starts, so a second press during a save sends
    // nothing.
    if (m_saving)
        return;
    // Measured after trimming, as the name is sent: " A " counts as 1 and is refused.
    if (m_name.trimmed().size() < 2) {
        ChatShell::instance().showError(u"Nama minimal 2 karakter."_s);
        return;
    }
    m_saving = true;
    Q_EMIT stateChanged();
    core::detach(saveNow(), lcChat(), "chat profile save");
}

QCoro::Task<> MyChatProfileScreenState::saveNow()
{
    const QPointer<MyChatProfileScreenState> self(this);
    ChatApi &api = m_api;
    // All three always go, so that an empty status or bio clears it.
    core::Json fields = core::Json::object();
    fields["name"] = core::utf8(m_name.trimmed());
    fields["currentStatus"] = core::utf8(m_status.trimmed());
    fields["bio"] = core::utf8(m_bio.trimmed());
    try {
        co_await api.updateMyProfile(std::move(fields));
        if (self) {
            fill();
            ChatShell::instance().showInfo(u"Profil tersimpan"_s);
        }
    } catch (const std::exception &e) {
        // The fields keep what the user typed.
        if (self)
            ChatShell::instance().showError(chat::errorText(e));
    }
    if (self) {
        // Reached after success and failure alike; otherwise save() would refuse every later
        // attempt.
        m_saving = false;
        Q_EMIT stateChanged();
    }
}

void MyChatProfileScreenState::pickPhoto(const QString &source)
{
    // QCoro tasks run at once up to their first wait, so pickNow() has set m_picking before this
    // method returns and a second tap finds it set.
    if (m_uploading || m_picking)
        return;
    core::detach(pickNow(source), lcChat(), "chat profile photo pick");
}

QCoro::Task<> MyChatProfileScreenState::pickNow(QString source)
{
    const QPointer<MyChatProfileScreenState> self(this);
    m_picking = true;
    std::optional<QString> picked;
    try {
        // Any source other than "camera" opens the gallery.
        const core::ImagePickRequest request{source == u"camera"_s ? core::ImageSource::Camera
                                                                   : core::ImageSource::Gallery,
                                             2000, 0, 92};
        picked = co_await core::FilePicker::instance().pickImage(request);
    } catch (const core::PickerUnavailableError &e) {
        if (self)
            ChatShell::instance().showError(e.message());
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "profile photo not picked:" << e.what();
        if (self)
            ChatShell::instance().showError(u"Foto tidak dapat dibaca."_s);
    }
    // The screen closed while the picker was open. Its destructor has already run and knew nothing
    // of this file, so the coroutine has to remove it.
    if (!self) {
        if (picked)
            QFile::remove(*picked);
        co_return;
    }
    m_picking = false;
    // Nothing was picked or picking failed; a picture already waiting in m_picked is left alone.
    if (!picked)
        co_return;
    // A picture from an earlier pick whose crop page has not answered is replaced, so its file
    // goes first.
    if (!m_picked.isEmpty())
        QFile::remove(m_picked);
    m_picked = *picked;
    Q_EMIT cropRequested(m_picked);
}

void MyChatProfileScreenState::cropFinished(const QString &croppedPath)
{
    // Done ahead of the early returns below, so the picked picture goes even when the user
    // cancels. A croppedPath naming that same picture no longer exists by the folder check and is
    // refused.
    if (!m_picked.isEmpty()) {
        QFile::remove(m_picked);
        m_picked.clear();
    }
    if (croppedPath.isEmpty() || m_uploading)
        return;
    // Only a file of the crop page's making is sent.
    if (!isPrivateTempFile(croppedPath)) {
        qCWarning(lcChat) << "cropped photo outside the private folder refused";
        return;
    }
    core::detach(upload(croppedPath), lcChat(), "chat profile photo upload");
}

QCoro::Task<> MyChatProfileScreenState::upload(QString path)
{
    const QPointer<MyChatProfileScreenState> self(this);
    ChatApi &api = m_api;
    // The cropped copy goes whatever the upload's outcome.
    struct Remove
    {
        QString path;
        // Lives in the coroutine's frame, so the file stays on disk throughout the upload and goes
        // when the coroutine ends, even if the screen is gone.
        ~Remove() { QFile::remove(path); }
    } remove{path};
    m_uploading = true;
    Q_EMIT stateChanged();
    try {
        co_await api.updateMyAvatar(path);
        // Only the own picture is fetched again; other avatars keep theirs.
        if (api.myId())
            ChatRoundPhoto::forget(api.avatarUrl(*api.myId()));
        if (self) {
            // photoVersion notifies through stateChanged, which follows once m_uploading has
            // dropped.
            ++m_photoVersion;
            Q_EMIT meChanged();
            ChatShell::instance().showInfo(u"Foto profil diperbarui"_s);
        }
    } catch (const std::exception &e) {
        if (self)
            ChatShell::instance().showError(chat::errorText(e));
    }
    if (self) {
        m_uploading = false;
        Q_EMIT stateChanged();
    }
}

void MyChatProfileScreenState::openSso() const
{
    // Trailing slashes are cut so that exactly one stands before "#profile", whether the base ends
    // in none, one or several.
    QString base = m_api.ssoUrl();
    while (base.endsWith(u'/'))
        base.chop(1);
    (void)core::openExternal(base + u"/#profile"_s);
}

} // namespace velto::chat

#include "moc_my_chat_profile_screen_state.cpp"
