/*
 * Holds the profile form, checks it and sends it. The constructor fills the fields from the loaded
 * profile, and QML edits them through properties that share one changed signal. A photo travels
 * from the picker through loadPhoto to acceptPhoto, which stores it as a data URL for body to
 * include. save runs the checks and starts send, which reports back by toast and, on success,
 * saved. The coroutines can outlive the editor, so they hold a QPointer to it and test that after
 * waiting.
 */
#include "features/absensi/profile_edit_state.h"

#include "core/api/api_exception.h"
#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/desktop/desktop_image_compress.h"
#include "core/json_text.h"
#include "core/platform/file_picker.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_common.h"
#include "features/absensi/absensi_log.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::absensi {

namespace {

// The fallback applies when the member is not an array. An empty array is taken as given and
// leaves no choices.
QStringList listOr(const Json &options, const char *key, QStringList fallback)
{
    const Json &list = core::memberOf(options, key);
    if (!list.is_array())
        return fallback;
    QStringList items;
    for (const Json &item : list)
        items.append(textOf(item));
    return items;
}

} // namespace

ProfileEditState::ProfileEditState(Json profile, Json options, QString photoPath, QObject *parent)
    : QObject(parent)
{
    m_code = textOf(core::memberOf(profile, "kode_kary"));
    m_nama = textOf(core::memberOf(profile, "nama_kary"));
    m_email = textOf(core::memberOf(profile, "email"));
    m_hp = textOf(core::memberOf(profile, "no_hp"));
    m_tmp = textOf(core::memberOf(profile, "tmp_lahir"));
    m_alamat = textOf(core::memberOf(profile, "alamat"));
    m_tgl = textOf(core::memberOf(profile, "tgl_lahir"));
    // The zero date means no birth date, so it is held as "" like any other empty one.
    if (m_tgl == u"0000-00-00"_s)
        m_tgl.clear();
    m_jk = textOf(core::memberOf(profile, "jns_kelamin"));
    m_agama = textOf(core::memberOf(profile, "agama"));
    m_pendidikan = textOf(core::memberOf(profile, "pendidikan"));
    m_agamaOptions =
        listOr(options, "agama",
               {u"Islam"_s, u"Kristen"_s, u"Katolik"_s, u"Hindu"_s, u"Buddha"_s, u"Konghucu"_s});
    m_pendidikanOptions = listOr(options, "pendidikan",
                                 {u"SD"_s, u"SMP"_s, u"SMA"_s, u"D3"_s, u"S1"_s, u"S2"_s, u"S3"_s});
    m_initials = absensi::initials(core::memberOf(profile, "nama_kary"));
    // Needs a JSON true; otherwise m_currentPhoto stays "" and the avatar has no image source.
    if (core::memberOf(profile, "has_photo") == Json(true))
        m_currentPhoto = core::AuthImageProvider::sourceFor(absensiApi().url(photoPath));
}

QString ProfileEditState::tglLabel() const
{
    if (m_tgl.isEmpty())
        return u"—"_s;
    const QDate date = QDate::fromString(m_tgl, u"yyyy-MM-dd"_s);
    // Text that is no valid date is shown as loaded rather than hidden.
    return date.isValid() ? formatDay(date, u"d MMM yyyy"_s) : m_tgl;
}

QString ProfileEditState::pickerStart() const
{
    const QDate date = QDate::fromString(m_tgl, u"yyyy-MM-dd"_s);
    // The picker needs a real day to open on, so an empty or unreadable birth date gives a fixed
    // one. m_tgl itself stays as it is.
    return date.isValid() ? m_tgl : u"1995-01-01"_s;
}

void ProfileEditState::setBirthDate(const QString &day)
{
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    // An invalid day is ignored and the earlier date kept.
    if (!date.isValid())
        return;
    m_tgl = ymd(date);
    Q_EMIT changed();
}

void ProfileEditState::toggleGender(const QString &code)
{
    // With "1" selected, "1" again gives "" and "2" switches to "2".
    m_jk = m_jk == code ? QString() : code;
    Q_EMIT changed();
}

QString ProfileEditState::namaCheck() const
{
    return m_nama.trimmed().isEmpty() ? u"Nama lengkap wajib diisi"_s : QString();
}

QString ProfileEditState::emailCheck() const
{
    static const QRegularExpression pattern(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    const QString email = m_email.trimmed();
    return !email.isEmpty() && !pattern.match(email).hasMatch() ? u"Format email tidak valid"_s
                                                                : QString();
}

QString ProfileEditState::hpCheck() const
{
    const QString hp = m_hp.trimmed();
    // Counts characters after trimming, not digits: "08123456" has 8 and is refused, while an
    // empty number passes.
    return !hp.isEmpty() && hp.size() < 9 ? u"Nomor HP minimal 9 karakter"_s : QString();
}

Json ProfileEditState::body() const
{
    Json json = Json::object();
    json["nama_kary"] = m_nama.trimmed().toStdString();
    json["email"] = m_email.trimmed().toStdString();
    json["no_hp"] = m_hp.trimmed().toStdString();
    json["tmp_lahir"] = m_tmp.trimmed().toStdString();
    json["tgl_lahir"] = m_tgl.toStdString();
    json["jns_kelamin"] = m_jk.toStdString();
    json["alamat"] = m_alamat.trimmed().toStdString();
    json["agama"] = m_agama.toStdString();
    json["pendidikan"] = m_pendidikan.toStdString();
    // The key is left out unless a new photo was taken in, so an ordinary save carries no photo
    // data.
    if (!m_foto.isEmpty())
        json["foto"] = m_foto.toStdString();
    return json;
}

bool ProfileEditState::acceptPhoto(const QByteArray &jpeg)
{
    // The limit is on the raw JPEG, 2,097,152 bytes. Base64 writes 4 characters for every 3 bytes,
    // so the text sent can reach about 2.8 million characters.
    if (jpeg.size() > kMaxPhotoBytes) {
        Q_EMIT toast(u"Ukuran foto maksimal 2 MB."_s, true);
        return false;
    }
    m_foto = u"data:image/jpeg;base64,"_s + QString::fromLatin1(jpeg.toBase64());
    Q_EMIT changed();
    return true;
}

void ProfileEditState::usePhotoFile(const QString &path)
{
    if (path.isEmpty())
        return;
    core::detach(loadPhoto(path), lcAbsensi(), "ProfileEdit.photo");
}

QCoro::Task<> ProfileEditState::loadPhoto(QString path)
{
    QPointer<ProfileEditState> self(this);
    std::optional<QByteArray> bytes;
    try {
        bytes = co_await core::DesktopImageCompress::compressWithFile(path, 600, 600, 82);
    } catch (const std::exception &e) {
        qCWarning(lcAbsensi) << "photo not read:" << e.what();
        co_return;
    }
    // Must come before any member is used, since the editor may have been closed during
    // compression.
    if (!self)
        co_return;
    if (!bytes) {
        // Not decodable here: the file's own bytes go as they are.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            co_return;
        // Reading a little past the limit is enough to refuse it.
        bytes = file.read(kMaxPhotoBytes + 1);
    }
    acceptPhoto(*bytes);
}

void ProfileEditState::pickPhoto()
{
    core::detach(pickFromGallery(), lcAbsensi(), "ProfileEdit.pick");
}

QCoro::Task<> ProfileEditState::pickFromGallery()
{
    QPointer<ProfileEditState> self(this);
    std::optional<QString> picked;
    try {
        const core::ImagePickRequest request{core::ImageSource::Gallery, 1200, 0, 90};
        picked = co_await core::FilePicker::instance().pickImage(request);
    } catch (const core::PickerUnavailableError &e) {
        // This error carries a message fit for the user; other failures are logged and shown as a
        // general text.
        if (self)
            Q_EMIT self->toast(e.message(), true);
        co_return;
    } catch (const std::exception &e) {
        qCWarning(lcAbsensi) << "photo not picked:" << e.what();
        if (self)
            Q_EMIT self->toast(u"Foto tidak dapat dibaca."_s, true);
        co_return;
    }
    // No picked file means there is nothing to load, so the form stays as it was.
    if (!picked || !self)
        co_return;
    co_await self->loadPhoto(*picked);
    // The picker's copy is ours alone; the photo now lives in the form.
    QFile::remove(*picked);
}

void ProfileEditState::save()
{
    if (m_saving)
        return;
    // Set before the checks run, because the error properties stay empty until then. It is never
    // reset, so later edits update the messages live.
    m_checked = true;
    Q_EMIT changed();
    if (!namaCheck().isEmpty() || !emailCheck().isEmpty() || !hpCheck().isEmpty())
        return;
    core::detach(send(), lcAbsensi(), "ProfileEdit.save");
}

QCoro::Task<> ProfileEditState::send()
{
    QPointer<ProfileEditState> self(this);
    // Set before the first wait, so a second save() returns early while this one is running.
    m_saving = true;
    Q_EMIT changed();
    // The body is fixed here; edits made during the request are not part of it.
    const Json payload = body();
    std::optional<QString> failure;
    try {
        co_await absensiApi().post(u"/absensi/profile"_s, payload);
    } catch (const core::ApiException &e) {
        failure = e.message();
    } catch (...) {
        // An unexpected exception still ends the saving state, or save() would refuse every later
        // try. It is then passed on to the detached task's handling.
        if (self) {
            m_saving = false;
            Q_EMIT changed();
        }
        throw;
    }
    if (!self)
        co_return;
    m_saving = false;
    Q_EMIT changed();
    // On a failure the entries stay in place and saved is not emitted, so the user can try again.
    if (failure) {
        Q_EMIT toast(*failure, true);
        co_return;
    }
    Q_EMIT toast(u"Profil berhasil diperbarui"_s, false);
    Q_EMIT saved();
}

} // namespace velto::absensi
