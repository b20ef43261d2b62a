/*
 * Checks how CenterSession::fromJson() turns the server's answer into permission checks, and how
 * errorText() and errorPanel() turn an exception into what the user reads. No request is made:
 * sessions are built from JSON literals and errors by hand, then passed on as exception_ptr, the
 * form both functions take. Access is granted only by an exact match or by the super admin flag,
 * and malformed fields give nothing or fail. The last test sets an environment variable that the
 * texts depend on and removes it at the end.
 */
#include "features/center/core/center_session.h"

#include "features/center/core/center_api.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterError;
using velto::center::CenterErrorPanel;
using velto::center::CenterSession;
using velto::core::Json;

namespace {

TEST(CenterSession, EmptyAnswerGrantsNothing)
{
    // Each field may be missing. The session is still built, with empty texts and no rights, so
    // callers need no separate check for an incomplete answer.
    const auto session = CenterSession::fromJson(Json::object());
    EXPECT_FALSE(session.can(u"hris:employee:view"_s));
    EXPECT_EQ(session.name(), QString());
    EXPECT_EQ(session.id(), QString());
    EXPECT_FALSE(session.isSuperAdmin());
}

TEST(CenterSession, PermissionsAreTextsComparedExactly)
{
    // The permission 5 is a number on purpose: it is turned into the text "5", as the id 12 is
    // turned into "12". The flag "true" is text and not a boolean, so it must not make a super
    // admin.
    const auto session = CenterSession::fromJson(
        {{"user", {{"id", 12}, {"full_name", "Sari Dewi"}}},
         {"permissions", {5, "hris:employee:view"}},
         {"module_roles", {{"hris", "Manajer"}, {"operational", {{"role_name", "Admin"}}}}},
         {"is_super_admin", "true"}});
    EXPECT_TRUE(session.can(u"5"_s));
    EXPECT_TRUE(session.can(u"hris:employee:view"_s));
    // A shorter key is not a prefix that matches, and the case has to agree.
    EXPECT_FALSE(session.can(u"hris:employee"_s));
    EXPECT_FALSE(session.can(u"HRIS:employee:view"_s));
    EXPECT_FALSE(session.isSuperAdmin());
    EXPECT_EQ(session.id(), u"12"_s);
    // A module role counts only as an object with role_name. The plain text "Manajer" gives no
    // role name, the same as a module that is not listed.
    EXPECT_EQ(session.roleName(u"hris"_s), QString());
    EXPECT_EQ(session.roleName(u"operational"_s), u"Admin"_s);
    EXPECT_EQ(session.roleName(u"marketing"_s), QString());
    // An empty list asks for nothing that could match, so the answer is false and not true.
    EXPECT_FALSE(session.canAny({}));
}

TEST(CenterSession, SuperAdminGetsAllButTheRestricted)
{
    const auto admin = CenterSession::fromJson(
        {{"is_super_admin", true}, {"restricted_permissions", {"hris:payroll:view"}}});
    EXPECT_TRUE(admin.can(u"anything:at:all"_s));
    EXPECT_FALSE(admin.can(u"hris:payroll:view"_s));
    // The restriction only takes a key out of the super admin's blanket grant. When the same key
    // is also listed in permissions, that explicit grant wins.
    const auto granted =
        CenterSession::fromJson({{"is_super_admin", true},
                                 {"permissions", {"hris:payroll:view"}},
                                 {"restricted_permissions", {"hris:payroll:view"}}});
    EXPECT_TRUE(granted.can(u"hris:payroll:view"_s));
}

TEST(CenterSession, APermissionValueThatIsNoListFailsWithTheLoadSentence)
{
    // The text "all" must be neither read as one permission nor skipped as an empty list. A
    // catch-all is used because the test fixes the sentence shown to the user and not the type of
    // the exception.
    try {
        (void)CenterSession::fromJson({{"permissions", "all"}});
        FAIL() << "no failure";
    } catch (...) {
        // current_exception() gives the exception only while it is being handled, so the text has
        // to be fetched inside this block.
        EXPECT_EQ(velto::center::errorText(std::current_exception()),
                  u"Terjadi kesalahan saat memuat data. Coba lagi."_s);
    }
}

TEST(CenterErrorTexts, SentencesAndPanels)
{
    // Must be set before the texts are made: the sentence and the button name the host from this
    // variable, without its scheme.
    qputenv("VELTO_CENTER_WEB", "https://center.contoh.id");
    // One error with the sentence and the panel it must lead to. An empty title or button means
    // the panel has none.
    struct Case
    {
        CenterError error;
        QString sentence;
        CenterErrorPanel::Kind panel;
        QString title;
        QString button;
        bool retry;
    };
    const QString notLinked = u"Akun VELTO ID Anda belum terhubung ke pengguna Velto Center. "
                              u"Masuk sekali ke center.contoh.id lewat VELTO ID atau hubungi "
                              u"admin."_s;
    // A 401 means "not linked" even without a code, while a 403 needs ONE_USER_NOT_LINKED for that
    // and is otherwise a lack of permission. A 404 without a code is read as a service not there
    // yet; with a code it is an ordinary failure. Status 0 shows the connection sentence whatever
    // its message says. In this table only the Generic panels offer a retry, since trying again
    // does not help with the others.
    const Case cases[] = {
        {CenterError(401, u"x"_s), notLinked, CenterErrorPanel::Kind::NotLinked,
         u"Belum terhubung ke Velto Center"_s, u"Buka center.contoh.id"_s, false},
        {CenterError(403, u"x"_s, u"ONE_USER_NOT_LINKED"_s), notLinked,
         CenterErrorPanel::Kind::NotLinked, u"Belum terhubung ke Velto Center"_s,
         u"Buka center.contoh.id"_s, false},
        {CenterError(403, u"x"_s), u"Anda tidak memiliki izin untuk fitur ini."_s,
         CenterErrorPanel::Kind::Forbidden, u"Akses terbatas"_s, QString(), false},
        {CenterError(404, u"x"_s),
         u"Layanan Velto Center belum tersedia di aplikasi. Coba lagi nanti."_s,
         CenterErrorPanel::Kind::ComingSoon, u"Segera hadir"_s, u"Buka versi web"_s, false},
        {CenterError(404, u"x"_s, u"NOT_FOUND"_s),
         u"Terjadi kesalahan saat memuat data. Coba lagi."_s, CenterErrorPanel::Kind::Generic,
         QString(), QString(), true},
        {CenterError(0, u"Server meledak"_s),
         u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s,
         CenterErrorPanel::Kind::Generic, QString(), QString(), true},
        {CenterError(500, u"Server meledak"_s), u"Terjadi kesalahan saat memuat data. Coba lagi."_s,
         CenterErrorPanel::Kind::Generic, QString(), QString(), true},
        // A refusal says why in the server's words; one without words keeps the general sentence.
        {CenterError(422, u" Saldo cuti tidak cukup "_s), u"Saldo cuti tidak cukup"_s,
         CenterErrorPanel::Kind::Generic, QString(), QString(), true},
        {CenterError(409, u"Sudah disetujui"_s, u"CONFLICT"_s), u"Sudah disetujui"_s,
         CenterErrorPanel::Kind::Generic, QString(), QString(), true},
        {CenterError(400, u" "_s), u"Terjadi kesalahan saat memuat data. Coba lagi."_s,
         CenterErrorPanel::Kind::Generic, QString(), QString(), true},
    };
    for (const Case &c : cases) {
        const auto error = std::make_exception_ptr(c.error);
        EXPECT_EQ(velto::center::errorText(error), c.sentence) << c.error.status();
        const auto panel = velto::center::errorPanel(error);
        EXPECT_EQ(panel.kind, c.panel) << c.error.status();
        EXPECT_EQ(panel.title, c.title) << c.error.status();
        EXPECT_EQ(panel.button, c.button) << c.error.status();
        EXPECT_EQ(panel.retry, c.retry) << c.error.status();
    }
    // An exception that is no CenterError is shown with its own what() text.
    EXPECT_EQ(velto::center::errorText(std::make_exception_ptr(std::runtime_error("Gagal"))),
              u"Gagal"_s);
    qunsetenv("VELTO_CENTER_WEB");
}

} // namespace
