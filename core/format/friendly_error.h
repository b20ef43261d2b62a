#pragma once

#include <QString>
#include <QVariant>

#include <exception>

namespace velto::core {

// Texts of friendlyError() that screens compare against.
namespace FriendlyText {
inline constexpr char16_t kGeneric[] = u"Terjadi kesalahan. Coba lagi.";
inline constexpr char16_t kNoConnection[] =
    u"Tidak dapat terhubung ke server. Periksa koneksi Anda.";
inline constexpr char16_t kTooSlow[] = u"Server terlalu lama merespons. Coba lagi sebentar lagi.";
inline constexpr char16_t kLoadFailed[] = u"Terjadi kesalahan saat memuat data. Coba lagi.";
} // namespace FriendlyText

// The one sentence a user sees for any failure: an ApiException's message or a plain message
// as it stands (at most 220 characters), network trouble and programming faults as fixed texts.
[[nodiscard]] QString friendlyError(const QString &text);
[[nodiscard]] QString friendlyError(const std::exception &error);
// A caught failure; none gives the generic text.
[[nodiscard]] QString friendlyError(const std::exception_ptr &error);
// A failure as QML holds it: a text, a map with "message" (KitRules::uiError), or nothing.
[[nodiscard]] QString friendlyError(const QVariant &error);

// The text form of a failure that friendlyError() judges: an ApiException's message, a plain
// failure's message, and for faults of the program the name of their kind before the message.
[[nodiscard]] QString errorText(const std::exception &error);

} // namespace velto::core
