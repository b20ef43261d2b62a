/*
 * Checks helpers that turn names into file names, describe a picked file and word an error. An
 * EditorSource holds a path, a name and optional drive JSON; the folder and visibility answers are
 * read from that JSON, which survives a trip through a variant. The cases need no backend and
 * share no state.
 */
#include "features/editor/editor_common.h"

#include "core/api/api_exception.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::editor;

namespace {

TEST(EditorCommon, NamesOfFiles)
{
    // Outer spaces go, inner ones stay, and a forbidden character becomes one underscore:
    // "Q1/Q2?.pdf" gives "Q1_Q2_.pdf".
    EXPECT_EQ(safeFileName(u" Laporan: Q1/Q2?.pdf "_s), u"Laporan_ Q1_Q2_.pdf"_s);
    EXPECT_EQ(safeFileName(u"a\\b*c\"d<e>f|g"_s), u"a_b_c_d_e_f_g"_s);
    EXPECT_EQ(editorTempName(u"x/y.pdf"_s, 1700000000000), u"velto-editor-1700000000000-x_y.pdf"_s);
    struct Case
    {
        QString name, base;
    };
    // Only the last suffix is cut, and a name whose one dot comes first has an empty base.
    for (const Case &c : {Case{u"arsip.tar.gz"_s, u"arsip.tar"_s}, Case{u"README"_s, u"README"_s},
                          Case{u".env"_s, u""_s}})
        EXPECT_EQ((EditorSource{u"/p"_s, c.name, std::nullopt}.baseName()), c.base);
    EXPECT_NE(editorTempPath(u"a.pdf"_s), editorTempPath(u"a.pdf"_s));
}

TEST(EditorCommon, StoredFileFolderAndVisibility)
{
    const EditorSource device{u"/p"_s, u"a.pdf"_s, std::nullopt};
    EXPECT_FALSE(device.driveFolder());
    EXPECT_FALSE(device.fromPrivateDrive());
    // The folder is a JSON number here, yet driveFolder must give it as the text "12".
    const EditorSource stored{u"/p"_s, u"a.pdf"_s,
                              Json{{"id", "f1"}, {"folder", 12}, {"visibility", "private"}}};
    EXPECT_EQ(stored.driveFolder().value_or(QString()), u"12"_s);
    EXPECT_TRUE(stored.fromPrivateDrive());
    const EditorSource top{u"/p"_s, u"a.pdf"_s, Json{{"id", "f2"}, {"folder", nullptr}}};
    EXPECT_FALSE(top.driveFolder());
    const auto back = EditorSource::fromVariant(stored.toVariant());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->driveFile->value("id", ""), "f1");
}

TEST(EditorCommon, ErrorTexts)
{
    struct Case
    {
        QString text, expected;
    };
    const QString fallback = u"Berkas gagal diproses."_s;
    // "Errors happen" begins like an error type but has no such prefix with a colon, so it must
    // pass unchanged.
    const std::vector<Case> cases{
        {u"Gagal memproses"_s, u"Gagal memproses"_s},
        {u"Exception: Gagal memproses "_s, u"Gagal memproses"_s},
        {u"SocketException: Connection refused"_s,
         u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s},
        {u"FileSystemException: OS Error: No such file, errno = 2"_s, fallback},
        {u"StateError: bad"_s, fallback},
        {u"Errors happen"_s, u"Errors happen"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(editorError(c.text, fallback), c.expected) << c.text.toStdString();
    EXPECT_EQ(editorError(velto::core::ApiException(500, u"Server sibuk."_s)), u"Server sibuk."_s);
    EXPECT_EQ(editorError(std::exception_ptr()), u"Terjadi kesalahan. Coba lagi."_s);
}

} // namespace
