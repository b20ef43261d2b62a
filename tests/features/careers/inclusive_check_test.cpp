/*
 * Checks that job texts with exclusionary wording yield the right advice and that harmless
 * near-misses yield none. Each table row goes through inclusivityIssues as a list of fields, and
 * the returned list is compared whole, so wording, number and order of the advice all count.
 */
#include "features/careers/inclusive_check.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::careers {
namespace {

// These constants repeat the advice word for word, so changing a text in the checker means
// changing it here too.
const QString kAge = u"Batas usia — nilai kemampuan & pengalaman, bukan umur"_s;
const QString kSex = u"Jenis kelamin — hapus kecuali diwajibkan hukum/K3 (tulis alasannya)"_s;
const QString kLooks = u"Penampilan — gunakan \"berpenampilan rapi dan profesional\""_s;
const QString kMarital = u"Status pernikahan — tidak relevan dengan kemampuan kerja"_s;
const QString kBody = u"Syarat fisik — cantumkan hanya bila dibutuhkan peran & jelaskan"_s;
const QString kFaith = u"Agama/suku/ras — tidak boleh dicantumkan"_s;

TEST(InclusiveCheck, RulesAsATable)
{
    // Near-misses guard the word and digit limits: "priaan" and "keras" merely contain a listed
    // word, and 100 has three digits. The last row names faith first but expects age, sex, faith,
    // so the result follows the order of the rules and not that of the text.
    const std::pair<QStringList, QStringList> cases[] = {
        {{}, {}},
        {{u"Teliti dan rapi"_s}, {}},
        {{u"Usia maksimal 35 tahun"_s}, {kAge}},
        {{u"Umur tidak lebih dari 30"_s}, {kAge}},
        {{u"Usia. Maks 5 orang"_s}, {}},
        // Thirty characters between the words match, thirty-one do not.
        {{u"usia "_s + QString(28, u'x') + u" maks"_s}, {kAge}},
        {{u"usia"_s + QString(31, u'-') + u"maks"_s}, {}},
        {{u"Max.35th"_s}, {kAge}},
        {{u"maks 40 thn"_s}, {kAge}},
        {{u"maks 100 tahun"_s}, {}},
        // The joined fields: white space spans the line break, the first alternative does not.
        {{u"gaji maks"_s, u"35 tahun pengalaman"_s}, {kAge}},
        {{u"usia"_s, u"maks"_s}, {}},
        // ECMAScript's \s takes a no-break space too.
        {{u"maks\u00A035 tahun"_s}, {kAge}},
        {{u"PRIA/WANITA"_s}, {kSex}},
        {{u"Laki-laki"_s}, {kSex}},
        {{u"priaan"_s}, {}},
        {{u"kecantikan"_s}, {kLooks}},
        {{u"berpenampilan rapi"_s}, {}},
        {{u"Belum menikah"_s}, {kMarital}},
        {{u"Status pernikahan: lajang"_s}, {kMarital}},
        {{u"melajang"_s}, {}},
        {{u"Tinggi badan min. 160 cm"_s}, {kBody}},
        {{u"keras"_s}, {}},
        {{u"Ras"_s}, {kFaith}},
        {{u"Suku"_s}, {kFaith}},
        {{u"Muslimah"_s}, {kFaith}},
        {{u"Beragama Islam, pria, usia maks 30"_s}, {kAge, kSex, kFaith}},
    };
    for (const auto &[texts, issues] : cases)
        EXPECT_EQ(inclusivityIssues(texts), issues) << texts.join(u" | "_s).toStdString();
}

} // namespace
} // namespace velto::careers
