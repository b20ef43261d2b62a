#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi {

// The attendance profile editor ("Ubah profil"): the form's entries, their checks, the new
// photo and the save to POST "/absensi/profile".
class ProfileEditState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile screen creates its editor")
    Q_PROPERTY(QString code READ code CONSTANT)
    Q_PROPERTY(QString nama MEMBER m_nama NOTIFY changed)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY changed)
    Q_PROPERTY(QString hp MEMBER m_hp NOTIFY changed)
    Q_PROPERTY(QString tmp MEMBER m_tmp NOTIFY changed)
    Q_PROPERTY(QString alamat MEMBER m_alamat NOTIFY changed)
    // The birth date: "" or "yyyy-MM-dd" (or the text as loaded).
    Q_PROPERTY(QString tgl READ tgl NOTIFY changed)
    // The birth date as the field shows it.
    Q_PROPERTY(QString tglLabel READ tglLabel NOTIFY changed)
    // The day the date picker opens on.
    Q_PROPERTY(QString pickerStart READ pickerStart NOTIFY changed)
    // "1", "2" or "".
    Q_PROPERTY(QString jk READ jk NOTIFY changed)
    Q_PROPERTY(QString agama MEMBER m_agama NOTIFY changed)
    Q_PROPERTY(QString pendidikan MEMBER m_pendidikan NOTIFY changed)
    Q_PROPERTY(QStringList agamaOptions READ agamaOptions CONSTANT)
    Q_PROPERTY(QStringList pendidikanOptions READ pendidikanOptions CONSTANT)
    // The avatar: the current photo (image source, "" without one) and the initials.
    Q_PROPERTY(QString currentPhoto READ currentPhoto CONSTANT)
    Q_PROPERTY(QString initials READ initials CONSTANT)
    // The newly picked photo as a data URL ("" when none).
    Q_PROPERTY(QString newPhoto READ newPhoto NOTIFY changed)
    Q_PROPERTY(bool saving READ isSaving NOTIFY changed)
    // The checks' messages, shown after a save was tried ("" when the field is fine).
    Q_PROPERTY(QString namaError READ namaError NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString hpError READ hpError NOTIFY changed)

public:
    static constexpr qsizetype kMaxPhotoBytes = 2 * 1024 * 1024;

    ProfileEditState(core::Json profile, core::Json options, QString photoPath,
                     QObject *parent = nullptr);

    [[nodiscard]] QString code() const { return m_code; }
    [[nodiscard]] QString tgl() const { return m_tgl; }
    [[nodiscard]] QString tglLabel() const;
    [[nodiscard]] QString pickerStart() const;
    [[nodiscard]] QString jk() const { return m_jk; }
    [[nodiscard]] QStringList agamaOptions() const { return m_agamaOptions; }
    [[nodiscard]] QStringList pendidikanOptions() const { return m_pendidikanOptions; }
    [[nodiscard]] QString currentPhoto() const { return m_currentPhoto; }
    [[nodiscard]] QString initials() const { return m_initials; }
    [[nodiscard]] QString newPhoto() const { return m_foto; }
    [[nodiscard]] bool isSaving() const { return m_saving; }
    [[nodiscard]] QString namaError() const { return m_checked ? namaCheck() : QString(); }
    [[nodiscard]] QString emailError() const { return m_checked ? emailCheck() : QString(); }
    [[nodiscard]] QString hpError() const { return m_checked ? hpCheck() : QString(); }

    // A day chosen in the date picker ("yyyy-MM-dd").
    Q_INVOKABLE void setBirthDate(const QString &day);
    // A gender segment: the selected one again clears the choice.
    Q_INVOKABLE void toggleGender(const QString &code);
    // "Pilih dari galeri": the platform's image picker, then usePhotoFile.
    Q_INVOKABLE void pickPhoto();
    // A picked image file: recompressed to JPEG, refused above 2 MB.
    Q_INVOKABLE void usePhotoFile(const QString &path);
    // "Simpan perubahan".
    Q_INVOKABLE void save();

    // The body POST "/absensi/profile" sends now.
    [[nodiscard]] core::Json body() const;
    // Takes the photo bytes (after recompression); false (and a toast) above 2 MB.
    bool acceptPhoto(const QByteArray &jpeg);
    QCoro::Task<> loadPhoto(QString path);
    QCoro::Task<> pickFromGallery();

Q_SIGNALS:
    void changed();
    void toast(const QString &message, bool bad);
    // Saved: the editor closes with true.
    void saved();

private:
    QCoro::Task<> send();
    [[nodiscard]] QString namaCheck() const;
    [[nodiscard]] QString emailCheck() const;
    [[nodiscard]] QString hpCheck() const;

    QString m_code;
    QString m_nama;
    QString m_email;
    QString m_hp;
    QString m_tmp;
    QString m_alamat;
    QString m_tgl;
    QString m_jk;
    QString m_agama;
    QString m_pendidikan;
    QStringList m_agamaOptions;
    QStringList m_pendidikanOptions;
    QString m_currentPhoto;
    QString m_initials;
    QString m_foto;
    bool m_saving = false;
    bool m_checked = false;
};

} // namespace velto::absensi
