/*
 * Turns one answer of the storage service into display-ready maps and lists for a QML dashboard.
 * load starts a coroutine that awaits the answer and hands it to show, which stores it, clears the
 * error and emits changed, the one signal all the properties share. Only the raw answer is kept:
 * the section getters pick their part of it and build their result anew on each call. A section
 * that is not a list gives an empty list. The palette also triggers changed, because some rows
 * carry colours chosen while they are built.
 */
#include "features/drive/drive_overview_screen.h"

#include "core/api/auth_image_provider.h"
#include "core/async.h"
#include "core/format/formatters.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/json_variant.h"
#include "core/theme/velto_palette.h"
#include "features/drive/drive_activity_screen.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_common.h"

#include <QColor>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

// Only declares the category; drive_screen_state.cpp defines it. Both stand at global scope, so
// moving this line into velto::drive would name a different function and fail to link.
Q_DECLARE_LOGGING_CATEGORY(lcDrive)

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

constexpr std::array<QRgb, 8> kLightChart{0xFF1A73E8, 0xFF8E44AD, 0xFF188038, 0xFFE37400,
                                          0xFFC1356F, 0xFF0E7C86, 0xFF8F6535, 0xFF5B6673};
constexpr std::array<QRgb, 8> kDarkChart{0xFF8AB4F8, 0xFFC58AF9, 0xFF81C995, 0xFFFCAD70,
                                         0xFFE56A9E, 0xFF41B7C0, 0xFFD2A46C, 0xFFA6B1BD};

QColor chartColor(size_t index)
{
    // The index wraps around the eight entries, so any row number is valid: index 9 gives entry 1
    // again.
    const auto &list = core::VeltoColors::isDark() ? kDarkChart : kLightChart;
    return QColor::fromRgba(list[index % list.size()]);
}

// Anything but a JSON number counts as 0, a number written as text included, so callers can
// calculate without checking first.
double numberOf(const Json &map, const char *key)
{
    const Json &v = core::memberOf(map, key);
    return v.is_number() ? v.get<double>() : 0;
}

// Rounds to a whole number and groups it the Indonesian way whatever the system's locale is:
// 1234567.4 becomes "1.234.567".
QString grouped(double value)
{
    return QLocale(u"id_ID"_s).toString(static_cast<qlonglong>(std::llround(value)));
}

// A kind without a label is shown under its own key; only an entry without a category text falls
// back to "Lainnya".
QString kindLabel(const Json &category)
{
    const auto key = core::memberText(category, "category");
    if (!key)
        return u"Lainnya"_s;
    static const QHash<QString, QString> labels{
        {u"document"_s, u"Dokumen"_s},  {u"image"_s, u"Gambar"_s},
        {u"spreadsheet"_s, u"Tabel"_s}, {u"presentation"_s, u"Presentasi"_s},
        {u"video"_s, u"Video"_s},       {u"audio"_s, u"Audio"_s},
        {u"archive"_s, u"Arsip"_s},     {u"other"_s, u"Lainnya"_s},
        {u"code"_s, u"Kode"_s},         {u"pdf"_s, u"PDF"_s},
    };
    return labels.value(*key, *key);
}

} // namespace

DriveOverviewScreenState::DriveOverviewScreenState(QObject *parent) : QObject(parent)
{
    // The chart colours follow the palette.
    connect(&core::VeltoColors::instance(), &core::VeltoColors::paletteChanged, this,
            &DriveOverviewScreenState::changed);
}

// The reference points into m_data, so it must not be kept across show, which replaces the answer.
// Before the first answer it refers to a static null value, which is no array, and the list
// getters therefore return empty lists.
const Json &DriveOverviewScreenState::part(const char *key) const
{
    static const Json none;
    return m_data ? core::memberOf(*m_data, key) : none;
}

QVariantMap DriveOverviewScreenState::summary() const
{
    const Json &stats = part("stats");
    const double files = numberOf(stats, "files");
    // No files means a share of 0 instead of a division by zero. With 150 searchable of 200 files
    // the share is 0.75 and percent 75; the clamp keeps a count of 250 of 200 at 1.
    const double share =
        files == 0 ? 0 : std::clamp(numberOf(stats, "searchable") / files, 0.0, 1.0);
    return {{u"total"_s, core::formatBytes(numberOf(stats, "bytes"))},
            {u"line"_s, grouped(files) + u" file · "_s + grouped(numberOf(stats, "recent")) +
                            u" diunggah 7 hari terakhir"_s},
            {u"share"_s, share},
            {u"percent"_s, static_cast<int>(std::round(share * 100))}};
}

QVariantList DriveOverviewScreenState::tiles() const
{
    const Json &stats = part("stats");
    const Json &transfer = part("transferStats");
    const auto tile = [](const QString &label, const QString &value, const QString &glyph) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, value}, {u"glyph"_s, glyph}};
    };
    return {
        tile(u"Terindeks"_s, grouped(numberOf(stats, "indexedCount")), u"search"_s),
        tile(u"Perlu OCR"_s, grouped(numberOf(stats, "needsOcr")), u"document_scanner"_s),
        tile(u"Total unduhan"_s, grouped(numberOf(transfer, "downloads")), u"download"_s),
        tile(u"Bandwidth"_s, core::formatBytes(numberOf(transfer, "totalBytes")), u"swap_vert"_s)};
}

// Colours go by position, not by kind, so a kind changes its colour when the service changes the
// order.
QVariantList DriveOverviewScreenState::categories() const
{
    QVariantList out;
    const Json &list = part("categories");
    if (!list.is_array())
        return out;
    const double total = numberOf(part("stats"), "bytes");
    size_t i = 0;
    for (const Json &c : list) {
        const double bytes = numberOf(c, "bytes");
        // The weight is the kind's share of all bytes in thousandths, rounded up: 300 of 1200
        // bytes give 250. Rounding up keeps at least 1 for a kind with very few bytes, since 0
        // means no bar segment. The weights can therefore add up to slightly more than 1000.
        const int weight =
            bytes > 0 ? static_cast<int>(std::ceil(bytes / (total > 0 ? total : 1) * 1000)) : 0;
        out << QVariantMap{
            {u"label"_s, kindLabel(c)},
            {u"detail"_s, grouped(numberOf(c, "files")) + u" · "_s + core::formatBytes(bytes)},
            {u"color"_s, chartColor(i)},
            {u"weight"_s, weight}};
        ++i;
    }
    return out;
}

QVariantList DriveOverviewScreenState::traffic() const
{
    QVariantList out;
    const Json &list = part("bandwidth");
    if (!list.is_array())
        return out;
    // The largest day must be known before any bar is built, hence two passes over the list.
    double max = 0;
    for (const Json &d : list)
        max = std::max(max, numberOf(d, "bytes"));
    for (const Json &d : list) {
        const double bytes = numberOf(d, "bytes");
        const QString day = core::memberText(d, "day", {});
        // Bars run from 3 to 93: half of the largest day gives 90 * 0.5 + 3 = 48. The 3 keeps a
        // day without traffic visible, and when all days are 0 the division is skipped. The label
        // is the text after the last hyphen of the day.
        out << QVariantMap{
            {u"height"_s, max == 0 ? 3.0 : 90 * bytes / max + 3},
            {u"label"_s, day.section(u'-', -1)},
            {u"tip"_s, day + u": "_s + core::formatBytes(bytes) + u" · "_s +
                           QString::number(static_cast<qlonglong>(numberOf(d, "downloads"))) +
                           u" unduhan"_s}};
    }
    return out;
}

QVariantList DriveOverviewScreenState::providers() const
{
    QVariantList out;
    const Json &list = part("providers");
    if (!list.is_array())
        return out;
    size_t i = 0;
    for (const Json &p : list) {
        // Starts three colours further than the categories, so the first rows of the two lists
        // differ. The index wraps here too: the sixth row (i = 5) takes colour 0.
        out << QVariantMap{{u"title"_s, core::memberText(p, "provider", u"-"_s)},
                           {u"subtitle"_s, grouped(numberOf(p, "files")) + u" file"_s},
                           {u"size"_s, core::formatBytes(numberOf(p, "bytes"))},
                           {u"color"_s, chartColor(i + 3)}};
        ++i;
    }
    return out;
}

QVariantList DriveOverviewScreenState::recent() const
{
    QVariantList out;
    const Json &list = part("recentFiles");
    if (!list.is_array())
        return out;
    const bool dark = core::VeltoColors::isDark();
    for (const Json &f : list) {
        // The id is needed for the thumbnail address, so a file without one gets an empty thumb,
        // with its glyph and tone still filled in.
        const QString id = core::memberText(f, "id", {});
        out << QVariantMap{
            {u"file"_s, core::toVariant(f)},
            {u"id"_s, id},
            {u"name"_s, core::memberText(f, "name", {})},
            {u"subtitle"_s, core::memberText(f, "ownerName", {}) + u" · "_s +
                                core::relativeTime(core::memberText(f, "createdAt", {}))},
            {u"thumb"_s,
             hasDriveThumb(f) && !id.isEmpty()
                 ? core::AuthImageProvider::sourceFor(DriveApi::instance().thumbnailUrl(id))
                 : QString()},
            {u"glyph"_s, driveFileIcon(f)},
            {u"tone"_s, driveFileColor(f, dark)}};
    }
    return out;
}

QVariantList DriveOverviewScreenState::activity() const
{
    QVariantList out;
    const Json &list = part("activity");
    if (!list.is_array())
        return out;
    for (const Json &a : list) {
        // An entry that names no file, or an empty one, is described by its entity type instead.
        QString what = core::memberText(a, "fileName", {});
        if (what.isEmpty())
            what = core::memberText(a, "entityType", {});
        out << QVariantMap{
            {u"title"_s, core::memberText(a, "actorName", u"Sistem"_s) + u' ' +
                             driveActionLabel(core::memberText(a, "action", {}))},
            {u"subtitle"_s,
             what + u" · "_s +
                 core::relativeTime(
                     driveIso(core::memberText(a, "createdAt")).value_or(QString()))}};
    }
    return out;
}

void DriveOverviewScreenState::show(Json data)
{
    // Replaces the whole answer, so figures of two answers never mix, and removes the message of
    // an earlier failed load.
    m_data = std::move(data);
    m_error.clear();
    Q_EMIT changed();
}

void DriveOverviewScreenState::load()
{
    core::detach(loadTask(), lcDrive(), "drive overview load");
}

QCoro::Task<> DriveOverviewScreenState::loadTask()
{
    // The screen can be destroyed while the answer is awaited. The pointer then turns null, and no
    // member may be touched after the await without testing it.
    QPointer<DriveOverviewScreenState> self(this);
    try {
        Json data = co_await DriveApi::instance().dashboard();
        if (self)
            show(std::move(data));
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // m_data stays as it was: after a failed repeat the earlier figures remain and loaded
        // stays true next to the error, while a failed first load leaves loaded false.
        m_error = core::friendlyError(e);
        Q_EMIT changed();
    }
}

} // namespace velto::drive

#include "moc_drive_overview_screen.cpp"
