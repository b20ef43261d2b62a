/*
 * Runs the profile editor: it loads the profile document, shows its fixed data as rows, and lets
 * the user change the username, postal code, bio and photo. reload() is the single place that
 * takes a document in, feeding the fields, the password card and the channels card. save() sends
 * only what differs from the last loaded values. Saving, a new photo and a change in the channels
 * card end in afterChange(), which refreshes the signed-in user before the document. The
 * coroutines hold a QPointer to the screen, since it can be destroyed while they wait.
 */
#include "features/profile/profile_edit_screen_state.h"

#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/platform/app_files.h"
#include "core/random.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_round_photo.h"
#include "features/profile/channels_card_state.h"
#include "features/profile/google_linker.h"
#include "features/profile/password_card_state.h"
#include "features/profile/profile_api.h"
#include "features/profile/profile_log.h"

#include <QDateTime>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::profile {
namespace {

const QString kUnset = u"Belum ditetapkan"_s;

// Missing and null keys both read as empty. A value that is not a string comes back as its JSON
// text, so a postal code sent as the number 12345 reads "12345".
QString textOf(const Json &map, const char *key)
{
    if (!map.is_object())
        return {};
    const auto found = map.find(key);
    if (found == map.end() || found->is_null())
        return {};
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    return QString::fromStdString(found->dump());
}

QVariantMap row(const QString &label, const QString &value)
{
    return {{u"label"_s, label}, {u"value"_s, value.isEmpty() ? kUnset : value}};
}

} // namespace

ProfileEditScreenState::ProfileEditScreenState(QObject *parent)
    : ProfileEditScreenState(ProfileApi::instance(), ProfileApi::auth(), parent)
{}

ProfileEditScreenState::ProfileEditScreenState(ProfileApi &api, core::AuthController &auth,
                                               QObject *parent)
    : QObject(parent), m_api(api), m_auth(auth), m_password(new PasswordCardState(api, this)),
      m_profile(std::make_unique<Json>(Json::object()))
{
    // After a password change only the document is reloaded.
    m_password->setOnChanged([this]() -> QCoro::Task<> { return reload(); });
    m_channels = new ChannelsCardState(api, WebAuth::instance(), this);
    m_channels->setOnChange([this]() -> QCoro::Task<> { return afterChange(); });
    // Picture, initials and name are partly or wholly read from m_auth, so views have to read them
    // again when the sign-in state changes.
    connect(&m_auth, &core::AuthController::stateChanged, this,
            &ProfileEditScreenState::documentChanged);
}

ProfileEditScreenState::~ProfileEditScreenState() = default;

void ProfileEditScreenState::setUsername(const QString &text)
{
    if (m_username == text)
        return;
    m_username = text;
    Q_EMIT fieldsChanged();
}

void ProfileEditScreenState::setPostalCode(const QString &text)
{
    if (m_postalCode == text)
        return;
    m_postalCode = text;
    Q_EMIT fieldsChanged();
}

void ProfileEditScreenState::setBio(const QString &text)
{
    if (m_bio == text)
        return;
    m_bio = text;
    Q_EMIT fieldsChanged();
}

QString ProfileEditScreenState::profileText(const char *key) const
{
    return textOf(*m_profile, key);
}

QString ProfileEditScreenState::picture() const
{
    // The document's picture wins over the one of the signed-in user; the result is empty when
    // neither has one.
    const QString own = profileText("picture");
    if (!own.isEmpty())
        return own;
    const auto &me = m_auth.me();
    return me && me->user.picture ? *me->user.picture : QString();
}

QString ProfileEditScreenState::initials() const
{
    const auto &me = m_auth.me();
    return me ? me->user.initials() : QString();
}

QString ProfileEditScreenState::displayName() const
{
    const auto &me = m_auth.me();
    return me && !me->user.name.isEmpty() ? me->user.name : u"Foto profil"_s;
}

QString ProfileEditScreenState::genderLabel(const QString &code)
{
    if (code == u"male"_s)
        return u"Laki-laki"_s;
    if (code == u"female"_s)
        return u"Perempuan"_s;
    if (code == u"other"_s)
        return u"Lainnya"_s;
    // An unknown code gives empty text, which row() turns into kUnset.
    return {};
}

QVariantList ProfileEditScreenState::identityRows() const
{
    const QString birth = profileText("birthDate");
    return {row(u"Nama lengkap"_s, profileText("name")),
            row(u"Tanggal lahir"_s, birth.isEmpty() ? QString() : core::formatDate(birth)),
            row(u"Jenis kelamin"_s, genderLabel(profileText("gender"))),
            row(u"Alamat"_s, profileText("address")),
            row(u"Kota"_s, profileText("city")),
            row(u"Kontak darurat"_s, profileText("emergencyContact"))};
}

QVariantList ProfileEditScreenState::jobRows() const
{
    return {row(u"Posisi"_s, profileText("position")),
            row(u"Departemen / projek"_s, profileText("department"))};
}

Json ProfileEditScreenState::changes() const
{
    Json changes = Json::object();
    const auto add = [&changes](const char *key, const QString &now, const QString &saved) {
        // Compared after trimming, against values trimmed on load: with "budi" saved, " budi " is
        // no change. A field the user emptied is sent as "", so clearing a bio differs from
        // leaving it alone.
        const QString trimmed = now.trimmed();
        if (trimmed != saved)
            changes[key] = trimmed.toStdString();
    };
    add("username", m_username, m_savedUsername);
    add("postalCode", m_postalCode, m_savedPostalCode);
    add("bio", m_bio, m_savedBio);
    return changes;
}

void ProfileEditScreenState::load()
{
    core::detach(reload(), lcProfile(), "profile load");
}

QCoro::Task<> ProfileEditScreenState::reload()
{
    QPointer<ProfileEditScreenState> self(this);
    // Loads can overlap, so they are counted: two at once go 1, 2, 1, 0, and loadingChanged()
    // fires only at the first step and the last.
    if (++m_loads == 1)
        Q_EMIT loadingChanged();
    try {
        Json document = co_await m_api.profile();
        if (!self)
            co_return;
        // A missing or malformed section becomes an empty object, so a partial answer shows unset
        // values and is not an error.
        const Json profile =
            document.is_object() && document.contains("profile") && document["profile"].is_object()
                ? document["profile"]
                : Json::object();
        *m_profile = profile;
        // profileText() reads *m_profile, so the new document must be stored first. Text typed but
        // not yet saved is replaced, and changes() is empty afterwards.
        m_username = profileText("username");
        m_postalCode = profileText("postalCode");
        m_bio = profileText("bio");
        m_savedUsername = m_username.trimmed();
        m_savedPostalCode = m_postalCode.trimmed();
        m_savedBio = m_bio.trimmed();
        const Json security = document.is_object() && document.contains("security") &&
                                      document["security"].is_object()
                                  ? document["security"]
                                  : Json::object();
        // Only an explicit false means there is no password; a missing or null value counts as
        // true.
        m_password->setHasPassword(security.value("hasPassword", Json(true)) != Json(false));
        const Json channels = document.is_object() && document.contains("channels") &&
                                      document["channels"].is_object()
                                  ? document["channels"]
                                  : Json::object();
        m_channels->setDocument(channels, security, profileText("email"));
        m_loaded = true;
        m_error.clear();
        Q_EMIT fieldsChanged();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // When the request fails, the former document and fields stay in place and only the error
        // text changes.
        m_error = core::friendlyError(e);
    }
    Q_EMIT documentChanged();
    if (--m_loads == 0)
        Q_EMIT loadingChanged();
}

QCoro::Task<> ProfileEditScreenState::afterChange()
{
    QPointer<ProfileEditScreenState> self(this);
    // If loadMe() throws, the reload is skipped and the exception goes to the caller. reload()
    // keeps its own failures in m_error, so a save can report success although the page could not
    // be refreshed.
    co_await m_auth.loadMe();
    if (self)
        co_await reload();
}

void ProfileEditScreenState::save()
{
    if (m_saving)
        return;
    Json pending = changes();
    if (pending.empty()) {
        Q_EMIT toast(u"Tidak ada perubahan."_s, false);
        return;
    }
    core::detach(saveChanges(std::move(pending)), lcProfile(), "profile save");
}

QCoro::Task<> ProfileEditScreenState::saveChanges(Json pending)
{
    setSaving(true);
    QPointer<ProfileEditScreenState> self(this);
    try {
        co_await m_api.saveProfile(std::move(pending));
        if (!self)
            co_return;
        // Saving stays on until the reload is over, so save() cannot start again in between with
        // the old comparison values.
        co_await afterChange();
        if (self)
            Q_EMIT toast(u"Profil tersimpan & tersinkron ke seluruh aplikasi VELTO"_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    if (self)
        setSaving(false);
}

void ProfileEditScreenState::usePhoto(const QByteArray &jpeg)
{
    if (m_photoBusy || jpeg.isEmpty())
        return;
    core::detach(uploadPhoto(jpeg), lcProfile(), "photo change");
}

QCoro::Task<> ProfileEditScreenState::uploadPhoto(QByteArray jpeg)
{
    setPhotoBusy(true);
    QPointer<ProfileEditScreenState> self(this);
    QString path;
    std::exception_ptr failure;
    try {
        // In the private temporary folder, under a name nobody can guess in advance.
        const QString name =
            u"avatar-%1-%2.jpg"_s.arg(core::Clock::instance().now().toMSecsSinceEpoch())
                .arg(QString::fromLatin1(core::Random::instance().secureBytes(12).toHex()));
        // Twelve random bytes give 24 hex digits in the name. path is set only once the file is
        // written; if that fails it stays empty and the removal is skipped.
        path = co_await core::AppFiles::saveBytes(std::move(jpeg), name, u"image/jpeg"_s, false);
        co_await m_api.uploadAvatar(path);
    } catch (...) {
        // C++ allows no co_await inside a handler, so the failure is kept until the file has been
        // removed and is then rethrown below.
        failure = std::current_exception();
    }
    // Gone whatever the upload did.
    if (!path.isEmpty())
        co_await core::AppFiles::remove(path);
    try {
        if (failure)
            std::rethrow_exception(failure);
        // Checked only after the removal, which needs nothing but the path.
        if (!self)
            co_return;
        // Every avatar address changes, so the new photo is fetched everywhere.
        chat::ChatApi::bumpAvatars();
        chat::ChatRoundPhoto::clearCache();
        // The account's own photo may keep its address: views fetch every picture again.
        core::AuthImageProvider::bumpPictures();
        // The picture caches are invalidated first, so views that redraw on this refresh already
        // ask for the new photo.
        co_await afterChange();
        if (self)
            Q_EMIT toast(u"Foto profil diperbarui untuk seluruh ekosistem"_s, false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    if (self)
        setPhotoBusy(false);
}

void ProfileEditScreenState::setSaving(bool on)
{
    if (m_saving == on)
        return;
    m_saving = on;
    // Shared with setPhotoBusy(): one signal announces both flags.
    Q_EMIT busyChanged();
}

void ProfileEditScreenState::setPhotoBusy(bool on)
{
    if (m_photoBusy == on)
        return;
    m_photoBusy = on;
    Q_EMIT busyChanged();
}

} // namespace velto::profile

#include "moc_profile_edit_screen_state.cpp"
