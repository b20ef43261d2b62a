/*
 * Exercises the profile editor from loading the document, through sending what changed, to
 * uploading a photo. The fixture answers GET /profile, loads the editor, waits until it is loaded
 * and then empties the request log, so a test starts with a filled form and sees just the requests
 * it causes. To change an answer, a test registers the route again before calling load(), save()
 * or usePhoto(). Results are read from the recorded toasts, the editor's getters and the request
 * log.
 */
#include "features/profile/profile_edit_screen_state.h"

#include "core/app_paths.h"
#include "features/profile/password_card_state.h"
#include "tests/features/profile/profile_fixture.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::profile::ProfileEditScreenState;

namespace {

// "gender" holds a value the editor has no label for, and the keys for address, emergency contact
// and department are absent. Both kinds of gap must come out as "Belum ditetapkan" in the locked
// rows.
const Json kDocument = {{"profile",
                         {{"username", "dewi"},
                          {"postalCode", "10110"},
                          {"bio", "Halo"},
                          {"name", "Dewi Lestari"},
                          {"birthDate", ""},
                          {"gender", "robot"},
                          {"city", "Bandung"},
                          {"position", "Staf"}}},
                        {"channels", Json::object()},
                        {"security", {{"hasPassword", false}, {"passkeys", 0}}}};

class ProfileEditTest : public velto::profile::test::ProfileTest
{
protected:
    ProfileEditTest()
    {
        backend.onJson("GET", u"/profile"_s, 200, kDocument);
        QObject::connect(&editor, &ProfileEditScreenState::toast,
                         [this](const QString &text, bool bad) {
                             toasts.append({text, bad});
                         });
        editor.load();
        waitFor([&] { return editor.isLoaded(); });
        // Must come after the wait: otherwise the GET of this first load would stay in the log,
        // and tests that read requests()[0] or expect an empty log would fail.
        backend.clearRequests();
    }

    // Flattens each row map to "label=value", for example "Kota=Bandung", so one comparison checks
    // labels, values and row order together.
    [[nodiscard]] static QStringList rows(const QVariantList &list)
    {
        QStringList out;
        for (const QVariant &row : list)
            out << row.toMap()[u"label"_s].toString() + u'=' + row.toMap()[u"value"_s].toString();
        return out;
    }

    ProfileEditScreenState editor{*api, *auth};
    QList<std::pair<QString, bool>> toasts;
};

TEST_F(ProfileEditTest, LoadFillsTheFieldsTheLockedRowsAndThePasswordFlag)
{
    EXPECT_EQ(editor.username(), u"dewi"_s);
    EXPECT_EQ(editor.postalCode(), u"10110"_s);
    EXPECT_EQ(editor.bio(), u"Halo"_s);
    EXPECT_EQ(rows(editor.identityRows()),
              QStringList({u"Nama lengkap=Dewi Lestari"_s, u"Tanggal lahir=Belum ditetapkan"_s,
                           u"Jenis kelamin=Belum ditetapkan"_s, u"Alamat=Belum ditetapkan"_s,
                           u"Kota=Bandung"_s, u"Kontak darurat=Belum ditetapkan"_s}));
    EXPECT_EQ(rows(editor.jobRows()),
              QStringList({u"Posisi=Staf"_s, u"Departemen / projek=Belum ditetapkan"_s}));
    // The flag travels from the document's "security" part into the password card that the editor
    // owns.
    EXPECT_FALSE(editor.password()->hasPassword());
    EXPECT_EQ(ProfileEditScreenState::genderLabel(u"female"_s), u"Perempuan"_s);
    EXPECT_EQ(ProfileEditScreenState::genderLabel(u"male"_s), u"Laki-laki"_s);
    EXPECT_EQ(ProfileEditScreenState::genderLabel(u"other"_s), u"Lainnya"_s);
}

TEST_F(ProfileEditTest, WhitespaceOrRestoredTextIsNoChange)
{
    // The comparison with the loaded value uses trimmed text: "  dewi " becomes "dewi" and counts
    // as unchanged. The bio is edited and then put back, which must not leave it marked as changed
    // either.
    editor.setUsername(u"  dewi "_s);
    editor.setBio(u"Halo baru"_s);
    editor.setBio(u"Halo"_s);
    editor.save();
    // The toast is there without waiting, since save() ends early when nothing differs, and it is
    // not flagged as a failure.
    EXPECT_EQ(toasts, (QList<std::pair<QString, bool>>{{u"Tidak ada perubahan."_s, false}}));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ProfileEditTest, SavingSendsOnlyTheChangedTrimmedFieldThenReloadsTheAccount)
{
    backend.onJson("PATCH", u"/profile"_s, 200, {{"ok", true}});
    editor.setBio(u"  Suka membaca  "_s);
    editor.save();
    waitFor([&] { return !toasts.isEmpty() && !editor.isSaving(); });
    // Saving causes a chain in fixed order: the PATCH, then /me for the account, then /profile for
    // the form. This assertion keeps the three indexed reads below in range.
    ASSERT_GE(backend.requests().size(), 3);
    EXPECT_EQ(backend.requests()[0].method, "PATCH");
    EXPECT_EQ(backend.requests()[0].body, R"({"bio":"Suka membaca"})");
    EXPECT_EQ(backend.requests()[1].path, u"/me"_s);
    EXPECT_EQ(backend.requests()[2].path, u"/profile"_s);
    EXPECT_EQ(toasts.last(),
              std::pair(u"Profil tersimpan & tersinkron ke seluruh aplikasi VELTO"_s, false));
    // The reloaded document replaces what was typed.
    EXPECT_EQ(editor.bio(), u"Halo"_s);
}

TEST_F(ProfileEditTest, FailedRefreshReplacesTheFormByTheError)
{
    // Takes the place of the 200 answer registered by the fixture, so the second load fails after
    // a first one that worked.
    backend.onJson("GET", u"/profile"_s, 500, {{"error", "Server sibuk."}});
    editor.load();
    waitFor([&] { return !editor.error().isEmpty(); });
    EXPECT_EQ(editor.error(), u"Server sibuk."_s);
    EXPECT_TRUE(editor.isLoaded()); // "Simpan" stays
}

TEST_F(ProfileEditTest, PhotoTempFileIsGoneWhetherTheUploadWorksOrNot)
{
    const QDir temp(velto::core::AppPaths::privateTempDir());
    // Hidden files are asked for explicitly because entryList() leaves them out by default, and a
    // leftover with a hidden name would go unnoticed.
    const auto avatars = [&temp] {
        return temp.entryList({u"avatar-*"_s}, QDir::Files | QDir::Hidden);
    };
    // The failing round runs first, so the last toast after the loop is the success text checked
    // at the end.
    for (const int status : {500, 200}) {
        backend.onJson("POST", u"/profile/avatar"_s, status, {{"error", "Foto ditolak."}});
        backend.clearRequests();
        // A toast left from the 500 round would already meet half of the wait condition in the 200
        // round.
        toasts.clear();
        // The length is given explicitly: three leading bytes plus the five of " jpeg" make 8. The
        // same bytes are expected in the uploaded part, so usePhoto() must send them unchanged.
        editor.usePhoto(QByteArray("\xFF\xD8\xFF jpeg", 8));
        waitFor([&] { return !toasts.isEmpty() && !editor.isPhotoBusy(); });
        ASSERT_EQ(backend.count("POST", u"/profile/avatar"_s), 1) << status;
        const auto parts = backend.requests()[0].multipart();
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].filename, "avatar.jpg");
        EXPECT_EQ(parts[0].data, QByteArray("\xFF\xD8\xFF jpeg", 8));
        EXPECT_TRUE(avatars().isEmpty()) << status;
        EXPECT_EQ(toasts.last().second, status != 200) << toasts.last().first.toStdString();
    }
    EXPECT_EQ(toasts.last().first, u"Foto profil diperbarui untuk seluruh ekosistem"_s);
}

} // namespace
