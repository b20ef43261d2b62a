/*
 * Follows the update form from editing to sending: which edits count as changes, how texts are
 * validated, when evidence is required, and how a save by the person differs from one by HR.
 * `begin()` loads a section and sets the mode, edits then go in by field key, and `submit()` runs
 * its guards before anything reaches the back-end. The outcome shows up as recorded toasts, the
 * `closed` signal and the recorded requests. One form and one fake picker are created anew for
 * each fixture test.
 */
#include "tests/features/personal/personal_fixture.h"

#include "core/platform/file_picker.h"
#include "features/personal/personal_update_state.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::personal::test {
namespace {

// A sample section in which the fields differ on purpose: two stored phone formats, a masked
// sensitive number, a field with two kinds of evidence, an enum whose stored value is not offered,
// and a plain email. Several tests depend on the order of the fields.
PersonalSection section()
{
    return PersonalSection::fromJson(
        {{"label", "Rekening & Pajak"},
         {"fields",
          {{{"key", "no_hp"}, {"label", "HP"}, {"kind", "phone"}, {"value", "6281234567890"}},
           {{"key", "telp_rumah"}, {"kind", "phone"}, {"value", "+6281234500000"}},
           {{"key", "no_rekening"},
            {"kind", "digits"},
            {"risk", "verify"},
            {"sensitive", true},
            {"masked", true},
            {"display", "••••2345"},
            {"evidence", {"buku_tabungan"}}},
           {{"key", "nik"}, {"kind", "digits"}, {"risk", "verify"}, {"evidence", {"ktp", "kk"}}},
           {{"key", "bank"},
            {"kind", "enum"},
            {"value", "lama"},
            {"options", {{{"value", "bca"}, {"label", "BCA"}}}}},
           {{"key", "email"}, {"kind", "email"}, {"value", "a@b.co"}}}}});
}

// Has no entry for "kk", although the "nik" field accepts it as evidence, so its title has to show
// the bare key.
PersonalDocuments documents()
{
    return PersonalDocuments::fromJson({{"types",
                                         {{{"key", "buku_tabungan"}, {"label", "Buku tabungan"}},
                                          {{"key", "ktp"}, {"label", "KTP"}}}}});
}

// Adds a scripted file picker and a form already opened on the sample section. The base class sets
// up the facade first, so it is in place before the form exists.
class PersonalUpdateTest : public PersonalTest
{
protected:
    PersonalUpdateTest()
    {
        core::FilePicker::setInstance(&picker);
        // The two empty strings are the person's id and name. Leaving them empty opens the form
        // for the user's own data, while giving them switches it to HR mode.
        form.begin(section(), documents(), QString(), QString());
    }
    // The global pointer is cleared here because `picker` is destroyed right after this body and
    // would otherwise leave it dangling.
    ~PersonalUpdateTest() override { core::FilePicker::setInstance(nullptr); }

    core::FakeFilePicker picker;
    PersonalUpdateState form;
};

TEST_F(PersonalUpdateTest, ChangesComeOnlyFromWhatTheUserReallyChanged)
{
    // "62…" shows as "0…" and is no change until edited; "+62…" stays as it is.
    const QVariantList fields = form.fields();
    EXPECT_EQ(fields[0].toMap().value(u"text"_s), u"081234567890"_s);
    EXPECT_EQ(fields[1].toMap().value(u"text"_s), u"+6281234500000"_s);
    // A sensitive field starts empty; a stored enum value outside the options shows no choice.
    EXPECT_EQ(fields[2].toMap().value(u"text"_s), u""_s);
    EXPECT_EQ(fields[4].toMap().value(u"choice"_s), -1);
    EXPECT_EQ(fields[2].toMap().value(u"assist"_s),
              u"Diverifikasi HR · Saat ini ••••2345 — kosongkan bila tidak berubah"_s);
    EXPECT_EQ(fields[0].toMap().value(u"label"_s), u"HP (opsional)"_s);
    // The shown "081234567890" differs from the stored "6281234567890", so comparing the displayed
    // text with the stored value would wrongly report a change here.
    EXPECT_TRUE(form.changes().empty());
    EXPECT_EQ(form.title(), u"Perbarui rekening & pajak"_s);
    EXPECT_EQ(form.buttonText(), u"Simpan"_s);

    form.setText(u"email"_s, u"  "_s);          // emptied: sends "" and clears it
    form.setText(u"no_rekening"_s, u" 123 "_s); // any entry counts for a sensitive field
    form.choose(u"bank"_s, u"bca"_s);
    // The changes follow the order of the section, not of the edits: the email was edited first
    // but comes last.
    const Changes expected{
        {u"no_rekening"_s, u"123"_s}, {u"bank"_s, u"bca"_s}, {u"email"_s, u""_s}};
    EXPECT_EQ(form.changes(), expected);
    // Only changed fields ask for evidence. The bank and the email add none, and "nik" joins in
    // only after it is edited below.
    EXPECT_EQ(form.evidenceTypes(), QStringList{u"buku_tabungan"_s});
    EXPECT_EQ(form.evidenceTitle(), u"Lampirkan Buku tabungan"_s);
    EXPECT_EQ(form.buttonText(), u"Kirim untuk verifikasi HR"_s);

    form.setText(u"nik"_s, u"3174 0000 0000 0001"_s);
    EXPECT_EQ(form.evidenceTypes(), (QStringList{u"buku_tabungan"_s, u"ktp"_s, u"kk"_s}));
    EXPECT_EQ(form.evidenceTitle(), u"Lampirkan Buku tabungan / KTP / kk"_s);
}

TEST_F(PersonalUpdateTest, ValidationJudgesTheTextWithoutSpaces)
{
    // Builds a field with nothing but a key and a kind, so the verdict can depend only on these
    // two and the text.
    const auto check = [&](const char *key, const char *kind, const QString &text) {
        PersonalField f;
        f.key = QString::fromLatin1(key);
        f.kind = QString::fromLatin1(kind);
        return PersonalUpdateState::validateField(f, text);
    };
    struct Case
    {
        const char *key;
        const char *kind;
        QString text;
        QString message;
    };
    // Among the digit fields the key decides the length: 16 for "nik" and "no_kk", 15 or 16 for
    // "npwp", 13 for "bpjs_kesehatan". An empty text passes, which lets a field be cleared.
    // Hyphens in a phone number are ignored like spaces, while a number starting with 021 is
    // refused.
    const std::vector<Case> cases = {
        {"nik", "digits", u""_s, u""_s},
        {"nik", "digits", u"3174 0000 0000 0001"_s, u""_s},
        {"nik", "digits", u"317400000000001"_s, u"Harus 16 digit"_s},
        {"no_kk", "digits", u"12345"_s, u"Harus 16 digit"_s},
        {"npwp", "digits", u"123456789012345"_s, u""_s},
        {"npwp", "digits", u"12345678901234"_s, u"15 atau 16 digit"_s},
        {"bpjs_kesehatan", "digits", u"0001234567890"_s, u""_s},
        {"bpjs_kesehatan", "digits", u"000123456789"_s, u"Harus 13 digit"_s},
        {"email_pribadi", "email", u"a@b.co"_s, u""_s},
        {"email_pribadi", "email", u"a@b.c"_s, u"Format email tidak valid"_s},
        {"no_hp", "phone", u"+62 812-3456-7890"_s, u""_s},
        {"no_hp", "phone", u"0812 3456 7890"_s, u""_s},
        {"no_hp", "phone", u"021 555 1234"_s, u"Nomor HP tidak valid"_s},
        {"nama", "text", u"apa saja"_s, u""_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(check(c.key, c.kind, c.text), c.message) << c.key << " " << c.text.toStdString();
}

// A change that needs evidence is refused without it; the evidence goes up once, and a retry
// after a failed send reuses its id.
TEST_F(PersonalUpdateTest, EvidenceIsAskedForUploadedOnceAndReusedOnRetry)
{
    form.setText(u"no_rekening"_s, u"8880012345"_s);
    form.submit();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(
        toasts[0],
        std::make_pair(u"Lampirkan bukti (Buku tabungan) untuk perubahan yang diverifikasi HR."_s,
                       true));
    // The refusal comes before any network traffic, so not even an upload has been tried.
    EXPECT_TRUE(backend.requests().isEmpty());

    const QString photo = env.path(u"buku.jpg"_s);
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();
    // Scripts the answer to the next pick: a single chosen file, which really exists on disk
    // because the upload reads it.
    picker.answers.push_back({photo});
    QSignalSpy changed(&form, &PersonalUpdateState::changed);
    form.pickEvidence(u"buku_tabungan"_s, u"file"_s);
    ASSERT_TRUE(waitFor([&] { return form.hasEvidence(); }));
    EXPECT_EQ(form.evidenceTitle(), u"Buku tabungan siap diunggah"_s);

    backend.on("POST", u"/personal/me/documents"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"document", {{"id", "dv-1"}}}});
    });
    // The upload succeeds but the send after it fails, which leaves the form holding an evidence
    // id with no change accepted.
    backend.onJson("POST", u"/personal/me/changes"_s, 500, {{"error", "Gangguan"}});
    form.submit();
    ASSERT_TRUE(waitFor([&] { return toasts.size() == 2 && !form.isSaving(); }));
    EXPECT_TRUE(toasts[1].second);

    // Registering the route again replaces the 500. The answer mixes an applied and a pending
    // request, and the toast then speaks of waiting for HR.
    backend.onJson("POST", u"/personal/me/changes"_s, 200,
                   {{"requests", {{{"status", "applied"}}, {{"status", "pending"}}}}});
    QSignalSpy closed(&form, &PersonalUpdateState::closed);
    form.submit();
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_TRUE(closed[0][0].toBool());
    EXPECT_EQ(
        toasts.back(),
        std::make_pair(u"Terkirim. Perubahan identitas/rekening menunggu verifikasi HR."_s, false));
    int uploads = 0;
    // Counts over both submits, so a second upload during the retry would make this 2.
    for (const auto &request : backend.requests())
        uploads += request.path == u"/personal/me/documents"_s ? 1 : 0;
    EXPECT_EQ(uploads, 1);
    // The whole body is compared, which also shows that a person's own change carries no "note"
    // key.
    EXPECT_EQ(backend.requests().back().json(),
              (Json{{"changes", {{{"field", "no_rekening"}, {"value", "8880012345"}}}},
                    {"evidenceDocumentId", "dv-1"}}));
}

// No change: a plain toast; HR mode never asks for evidence but needs a reason of five.
TEST_F(PersonalUpdateTest, GuardsBeforeSendingAndHrMode)
{
    form.submit();
    ASSERT_EQ(toasts.size(), 1u);
    // Having nothing to send is a neutral toast, unlike the missing evidence and the missing
    // reason, which are marked as bad.
    EXPECT_EQ(toasts[0], std::make_pair(u"Belum ada perubahan."_s, false));

    form.begin(section(), documents(), u"usr/ayu"_s, u"Ayu Lestari"_s);
    EXPECT_EQ(form.title(), u"Ubah (HR) · Ayu Lestari"_s);
    EXPECT_EQ(form.buttonText(), u"Simpan sebagai HR"_s);
    form.setText(u"no_rekening"_s, u"8880012345"_s);
    // The spaces do not count towards the minimum: six characters are typed, but trimming leaves
    // four, one short of five.
    form.setNote(u" abcd "_s);
    form.submit();
    EXPECT_EQ(
        toasts.back(),
        std::make_pair(u"Tuliskan alasan/dasar perubahan oleh HR (min. 5 karakter)."_s, true));
    // The slash in the person's id has to arrive as %2F, or this route would not match.
    backend.on("POST", u"/personal/hr/people/usr%2Fayu/changes"_s,
               [](const auto &, velto::test::Responder r) {
                   r.json(200, {{"ok", true}});
               });
    form.setNote(u"sesuai buku tabungan"_s);
    QSignalSpy closed(&form, &PersonalUpdateState::closed);
    // The account number needs evidence in the user's own mode and none was picked, yet this
    // submit goes through on the reason alone.
    form.submit();
    ASSERT_TRUE(waitFor([&] { return closed.count() == 1; }));
    EXPECT_EQ(toasts.back(),
              std::make_pair(u"Tersimpan sebagai versi HR & disinkronkan."_s, false));
    EXPECT_EQ(backend.requests().back().json().value("note", ""), "sesuai buku tabungan");
}

} // namespace
} // namespace velto::personal::test
