/*
 * Checks that friendlyError turns failures into text fit for a user. It accepts plain text,
 * exception objects, exception pointers and QML values. Messages written for users pass through,
 * while technical ones are replaced by one of four fixed sentences.
 */
#include "core/format/friendly_error.h"

#include "core/api/api_exception.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::ApiException;
using velto::core::friendlyError;
using velto::core::HttpError;

namespace {

// kGeneric stands for having no failure text at all, and kLoadFailed for a failure whose text is
// too technical to show.
const QString kGeneric = u"Terjadi kesalahan. Coba lagi."_s;
const QString kNoConnection = u"Tidak dapat terhubung ke server. Periksa koneksi Anda."_s;
const QString kTooSlow = u"Server terlalu lama merespons. Coba lagi sebentar lagi."_s;
const QString kLoadFailed = u"Terjadi kesalahan saat memuat data. Coba lagi."_s;

TEST(FriendlyError, Texts)
{
    // 220 characters is the longest text shown whole. One more character cuts it to 220 and adds
    // an ellipsis.
    const QString long220 = QString(220, u'a');
    // Text is trimmed and a leading "Exception:" removed before it is judged. What remains may
    // still be technical, as in "exception in parser". Matching ignores case, and the word
    // "connection" alone decides nothing: "connection error" means no connection, but "Connection
    // timeout" means too slow.
    const std::vector<std::pair<QString, QString>> cases{
        {QString(), kGeneric},
        {u"   \n\t "_s, kGeneric},
        {u"Exception:"_s, kLoadFailed},
        {u"  Exception:  "_s, kLoadFailed},
        {u"Exception: Kuota cuti Anda sudah habis."_s, u"Kuota cuti Anda sudah habis."_s},
        {u"  Saldo tidak cukup.  "_s, u"Saldo tidak cukup."_s},
        {u"Error: CONNECTION REFUSED by peer"_s, kNoConnection},
        {u"Failed host lookup: api.example"_s, kNoConnection},
        {u"Network is unreachable"_s, kNoConnection},
        {u"connection error"_s, kNoConnection},
        {u"request timed out"_s, kTooSlow},
        {u"Receive timeout after 30 s"_s, kTooSlow},
        {u"Connection timeout"_s, kTooSlow},
        // The connection test comes first.
        {u"connection refused, then timed out"_s, kNoConnection},
        {u"Exception: exception in parser"_s, kLoadFailed},
        {u"Instance of 'Foo'"_s, kLoadFailed},
        {u"type 'Null' is not a subtype of type 'String'"_s, kLoadFailed},
        {u"Null check operator used on a null value"_s, kLoadFailed},
        {u"HttpError: HTTP failure 500"_s, kLoadFailed},
        {long220, long220},
        {long220 + u'b', long220 + u"…"_s},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(friendlyError(text), expected) << text.left(60).toStdString();
}

TEST(FriendlyError, FailureObjects)
{
    // An ApiException reaches the user with its message.
    EXPECT_EQ(friendlyError(ApiException(0, kNoConnection)), kNoConnection);
    EXPECT_EQ(friendlyError(ApiException(422, u"Tanggal mulai wajib diisi."_s)),
              u"Tanggal mulai wajib diisi."_s);
    // A plain failure with a message shows the message.
    EXPECT_EQ(friendlyError(std::runtime_error("Berkas terlalu besar.")),
              u"Berkas terlalu besar."_s);
    // Faults of the program never show their technical text.
    EXPECT_EQ(friendlyError(HttpError(500, "boom")), kLoadFailed);
    // Here the type decides, not the text: "vector::at" or "stoi" would otherwise pass as a short
    // readable message, as the runtime_error text above does.
    EXPECT_EQ(friendlyError(std::out_of_range("vector::at")), kLoadFailed);
    EXPECT_EQ(friendlyError(std::invalid_argument("stoi")), kLoadFailed);
    EXPECT_EQ(friendlyError(std::bad_optional_access()), kLoadFailed);
    // The unfinished object makes the parser throw. ADD_FAILURE catches the case where it does
    // not, since the check in the handler would then be skipped silently.
    try {
        const auto parsed = nlohmann::json::parse("{");
        ADD_FAILURE() << parsed.dump();
    } catch (const std::exception &e) {
        EXPECT_EQ(friendlyError(e), kLoadFailed);
    }
    // Caught failures, none, and values that are no exception.
    EXPECT_EQ(friendlyError(std::exception_ptr()), kGeneric);
    // The exception inside the pointer is treated like the object itself, so its message survives.
    EXPECT_EQ(friendlyError(std::make_exception_ptr(ApiException(503, u"Layanan sibuk."_s))),
              u"Layanan sibuk."_s);
    // A thrown int has no message to read, so it gets the text for technical failures.
    EXPECT_EQ(friendlyError(std::make_exception_ptr(42)), kLoadFailed);
    // QML's forms: nothing, a text, a map with the message.
    EXPECT_EQ(friendlyError(QVariant()), kGeneric);
    EXPECT_EQ(friendlyError(QVariant(u"Exception: Gagal menyimpan."_s)), u"Gagal menyimpan."_s);
    // The message in the map goes through the same text rules, so "connection refused" in it is
    // recognised.
    EXPECT_EQ(friendlyError(
                  QVariant(QVariantMap{{u"message"_s, u"Socket closed: connection refused"_s}})),
              kNoConnection);
}

} // namespace
