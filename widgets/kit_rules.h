#pragma once

#include <QColor>
#include <QDate>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <utility>

namespace velto::core {

struct VeltoPalette;

// The rules behind the shared UI kit's components, kept out of QML so that tests reach them.
namespace KitRules {

// Background and foreground of initials on text, from palette: a stable hash of the text.
[[nodiscard]] std::pair<QRgb, QRgb> avatarTone(QStringView text, const VeltoPalette &palette);
// Pixels to decode an image shown at logical size: size × ratio, within 32..2048.
[[nodiscard]] int decodePx(double size, double devicePixelRatio);
// The opaque colour of "#RRGGBB"; nothing for any other text.
[[nodiscard]] std::optional<QRgb> parseIconColor(const QString &text);
// The text of a count badge: the count, or "99+" from 100.
[[nodiscard]] QString countText(int count);
// What a screen reader announces for a quick action: the label, and ", <n> baru" for news.
[[nodiscard]] QString quickActionLabel(const QString &label, int count);
// A padding of a section header: 12 less (not below 0) when the 48-high action is present.
[[nodiscard]] double sectionPadding(double padding, bool hasAction);
// Delay before a list item's entrance: 35 ms per index, the index within 0..8.
[[nodiscard]] int entranceDelayMs(int index);
// The share of a row's width a swipe pane with count actions takes (0 without actions).
[[nodiscard]] double swipeExtent(int count);
// Fill and content colour of a swipe action (color: the action's own, invalid when none).
[[nodiscard]] QRgb swipeFill(const QColor &color, bool destructive, const VeltoPalette &palette);
[[nodiscard]] QRgb swipeContent(const QColor &color, bool destructive, const VeltoPalette &palette);
// Relative luminance of an sRGB colour (0 black .. 1 white).
[[nodiscard]] double relativeLuminance(QRgb color);

// The month a day picker opens on, as year * 12 + month - 1: the month of day ("yyyy-MM-dd"),
// or of today when day is empty or unreadable, moved into the months of firstDay..lastDay.
[[nodiscard]] int openingMonth(const QString &day, const QString &firstDay, const QString &lastDay,
                               const QDate &today);

// What the confirm button of a text prompt does with the field's text: close with the trimmed
// text, or stay open with the reason under the field ("Wajib diisi" when required and empty,
// "Minimal N karakter" when shorter than minLength; an empty optional answer is accepted).
struct PromptOutcome
{
    bool accepted = false;
    QString text;  // trimmed; what the prompt closes with
    QString error; // shown under the field while the prompt stays open
};
[[nodiscard]] PromptOutcome promptConfirm(const QString &text, bool required, int minLength);

// Where a menu of size opened at point stands inside a window of size bounds, margin from its
// edges: right of and below the point, flipped to the left or above where that side has no room,
// and pushed inside the window where neither side has.
[[nodiscard]] QPointF menuOrigin(QPointF point, QSizeF size, QSizeF bounds, double margin);

// A file type of the program's own file chooser as a person reads it, from its "Label (*.a *.b)"
// entry: each pattern once whatever its letter case ("Gambar (*.png *.PNG)" reads "Gambar
// (*.png)"); an entry without patterns stays as it is.
[[nodiscard]] QString fileTypeLabel(const QString &entry);

// The tones of a status pill.
enum class PillTone { Neutral, Ok, Warn, Bad, Info, Kraft };
// Background and foreground of a pill; only the neutral tone uses the given colours.
[[nodiscard]] std::pair<QRgb, QRgb> pillColors(PillTone tone, const QColor &background,
                                               const QColor &foreground,
                                               const VeltoPalette &palette);

// What a screen's list body shows.
enum class BodyMode { Loading, Empty, Content, Error };
[[nodiscard]] BodyMode dataBodyMode(bool loading, bool hasError, bool empty);

// The offline banner's text for a data map of the main API client; empty when it came from
// the server.
[[nodiscard]] QString offlineBannerText(const QVariantMap &data);

// A failure as the kit's error panels get it: {"message": text, "code": server code or absent}.
[[nodiscard]] QVariantMap uiError(const std::exception &error);
[[nodiscard]] QVariantMap uiError(const std::exception_ptr &error);

} // namespace KitRules
} // namespace velto::core
