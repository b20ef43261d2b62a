/*
 * Reads and writes the stored chat appearance as JSON, turns it into concrete colours and
 * wallpaper geometry, and holds the current settings in one shared store. On load, text from Prefs
 * goes through parseJson and ChatAppearance::fromJson into an immutable record; save swaps that
 * record, emits changed() and then writes toJson() back. ChatPalette::resolve takes such a record
 * plus the application's dark state and derives the colours from both. The revision counter rises
 * before each changed(), so a handler already sees the new number.
 */
#include "features/chat/chat_appearance.h"

#include "core/json_parse.h"
#include "core/prefs.h"
#include "core/qml_singleton.h"
#include "core/theme/velto_palette.h"
#include "features/chat/chat_log.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// Bounds that fromJson applies to a stored font size: 30 becomes 20 and 8 becomes 12.
constexpr double kMinFont = 12.0;
constexpr double kMaxFont = 20.0;

bool isOneOf(const QString &value, std::initializer_list<const char16_t *> choices)
{
    for (const auto *choice : choices) {
        if (value == QStringView(choice))
            return true;
    }
    return false;
}

// A missing key and a value of another type both give an empty string, which matches none of the
// accepted choices in fromJson, so the default stays.
QString textOf(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                              : QString();
}

// Undoes the sRGB gamma of one 0-255 channel, giving 0.0 to 1.0. Channels up to 10 take the
// straight segment near black, higher ones the power curve.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Moves a colour t of the way towards opaque black, channel by channel, dropping fractions.
QColor towardsBlack(const QColor &colour, double t)
{
    // Truncation, not rounding: with t = 0.62 a channel of 255 gives 96.9 and becomes 96. Alpha
    // moves towards 255 instead, so a translucent colour also grows more opaque.
    const auto lerp = [t](int from, int to) { return static_cast<int>(from * (1.0 - t) + to * t); };
    return QColor(lerp(colour.red(), 0), lerp(colour.green(), 0), lerp(colour.blue(), 0),
                  lerp(colour.alpha(), 255));
}

} // namespace

// Bad input is handled in two ways. An unknown mode or wallpaper, or an unusable bubble colour,
// leaves that field at its default; a wallpaperPath or fontSize of the wrong type throws and
// rejects the whole record.
ChatAppearance ChatAppearance::fromJson(const Json &map)
{
    if (!map.is_object())
        throw std::invalid_argument("appearance is not an object");
    ChatAppearance out;
    const QString mode = textOf(map, "mode");
    if (isOneOf(mode, {u"light", u"auto", u"dark"})) {
        const auto version = map.find("v");
        const bool versionOne = version == map.end() || version->is_null();
        // The first stored form had no "auto": its "light" was the untouched default.
        out.mode = versionOne && mode == u"light"_s ? u"auto"_s : mode;
    }
    const QString wallpaper = textOf(map, "wallpaper");
    if (isOneOf(wallpaper, {u"dots", u"soft", u"plain", u"custom"}))
        out.wallpaper = wallpaper;
    if (const auto path = map.find("wallpaperPath"); path != map.end() && !path->is_null()) {
        if (!path->is_string())
            throw std::invalid_argument("wallpaperPath is not text");
        out.wallpaperPath = QString::fromStdString(path->get<std::string>());
    }
    if (const auto size = map.find("fontSize"); size != map.end() && !size->is_null()) {
        if (!size->is_number())
            throw std::invalid_argument("fontSize is not a number");
        out.fontSize = std::clamp(size->get<double>(), kMinFont, kMaxFont);
    }
    if (const auto colour = map.find("bubbleColor");
        colour != map.end() && (colour->is_number_integer())) {
        // Read as 64 bits because an opaque ARGB value such as 0xFF242424 (4280558628) does not
        // fit a signed 32-bit integer.
        const auto value = colour->get<qint64>();
        if (value >= 0 && value <= 0xFFFFFFFFLL)
            out.bubbleColor = static_cast<quint32>(value);
    }
    return out;
}

Json ChatAppearance::toJson() const
{
    Json out = Json::object();
    // Without this marker fromJson would take the record for the first form and turn a chosen
    // "light" into "auto".
    out["v"] = 2;
    out["mode"] = mode.toStdString();
    out["wallpaper"] = wallpaper.toStdString();
    out["wallpaperPath"] = wallpaperPath ? Json(wallpaperPath->toStdString()) : Json();
    out["fontSize"] = fontSize;
    out["bubbleColor"] = bubbleColor ? Json(static_cast<qint64>(*bubbleColor)) : Json();
    return out;
}

// An unset field in the change means "keep", so returning to the default bubble colour needs the
// separate resetBubble flag.
ChatAppearance ChatAppearance::copyWith(const Change &change) const
{
    ChatAppearance out = *this;
    if (change.mode)
        out.mode = *change.mode;
    if (change.wallpaper)
        out.wallpaper = *change.wallpaper;
    if (change.wallpaperPath)
        out.wallpaperPath = change.wallpaperPath;
    if (change.fontSize)
        out.fontSize = *change.fontSize;
    if (change.bubbleColor)
        out.bubbleColor = change.bubbleColor;
    // Comes last, so a reset wins over a bubbleColor given in the same change.
    if (change.resetBubble)
        out.bubbleColor.reset();
    return out;
}

ChatPalette ChatPalette::resolve(const ChatAppearance &appearance)
{
    return resolve(appearance, core::VeltoColors::isDark());
}

ChatPalette ChatPalette::resolve(const ChatAppearance &appearance, bool appDark)
{
    ChatPalette p;
    p.dark = appearance.mode == u"dark"_s || (appearance.mode == u"auto"_s && appDark);
    p.fontSize = appearance.fontSize;
    const auto c = [](quint32 argb) { return QColor::fromRgba(argb); };
    if (p.dark) {
        p.background = c(0xFF121212);
        p.surface = c(0xFF1B1B1A);
        p.text = c(0xFFF2F0EC);
        p.muted = c(0xFFB4AEA6);
        p.field = c(0xFF262523);
        p.bubbleOther = c(0xFF222220);
        p.chip = c(0xFF222220);
        p.line = c(0xFF34322F);
    } else {
        p.background = c(0xFFECE9E2);
        p.surface = c(0xFFFFFFFF);
        p.text = c(0xFF242424);
        p.muted = c(0xFF5C5852);
        p.field = c(0xFFF6F5F2);
        p.bubbleOther = c(0xFFFFFFFF);
        p.chip = QColor(255, 255, 255, qRound(0.92 * 255));
        p.line = c(0xFFE0DDD8);
    }
    if (!appearance.bubbleColor) {
        p.bubbleMine = c(p.dark ? 0xFF3A3836 : 0xFF242424);
    } else {
        // Example: white has luminance 1.0, so on the dark set each of its colour channels drops
        // from 255 to 96.
        p.bubbleMine = c(*appearance.bubbleColor);
        // A light own-bubble colour would glare on the dark set: it is darkened there.
        if (p.dark && luminance(p.bubbleMine) > 0.5)
            p.bubbleMine = towardsBlack(p.bubbleMine, 0.62);
    }
    return p;
}

// The weights add up to 1, so black gives 0 and white 1. Alpha plays no part.
double ChatPalette::luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

// Mid grey (128, 128, 128) has a luminance of about 0.22, counts as dark and so gets the light
// text from fgOn.
bool ChatPalette::isDarkColor(const QColor &colour)
{
    return luminance(colour) < 0.33;
}

QColor ChatPalette::fgOn(const QColor &colour)
{
    return QColor::fromRgba(isDarkColor(colour) ? 0xFFF5F3EF : 0xFF242424);
}

// Dots sit 22 apart, with odd rows shifted by half a step and every third row, from the first,
// drawn larger. For 50 by 30, row 0 has x = 6 and 28, row 1 has x = 17 and 39: four dots. A zero
// size gives none.
std::vector<WallpaperDot> wallpaperDots(double width, double height)
{
    std::vector<WallpaperDot> dots;
    for (int row = 0;; ++row) {
        const double y = 6.0 + 22.0 * row;
        if (y >= height)
            break;
        const double radius = row % 3 == 0 ? 1.6 : 1.1;
        for (int k = 0;; ++k) {
            const double x = 6.0 + 22.0 * k + (row % 2 == 1 ? 11.0 : 0.0);
            if (x >= width)
                break;
            dots.push_back({x, y, radius});
        }
    }
    return dots;
}

std::vector<QColor> softWallpaperColors(bool dark)
{
    if (dark)
        return {QColor::fromRgba(0xFF121212), QColor::fromRgba(0xFF181715),
                QColor::fromRgba(0xFF1B1916)};
    return {QColor::fromRgba(0xFFF6EFE6), QColor::fromRgba(0xFFE9F0EF),
            QColor::fromRgba(0xFFF1E9F1)};
}

QColor plainWallpaperColor(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF151514 : 0xFFF2F1EE);
}

// A "data:" address carries its own content, so there is no file to look for. A directory does not
// count as a wallpaper.
bool wallpaperExists(const QString &path)
{
    if (path.startsWith(u"data:"_s))
        return true;
    return !path.isEmpty() && QFileInfo(path).isFile();
}

ChatAppearanceStore::ChatAppearanceStore() : m_current(defaults()) {}

ChatAppearanceStore &ChatAppearanceStore::instance()
{
    static ChatAppearanceStore store;
    return store;
}

ChatAppearanceStore *ChatAppearanceStore::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<ChatAppearanceStore>();
}

std::shared_ptr<const ChatAppearance> ChatAppearanceStore::defaults()
{
    static const auto record = std::make_shared<const ChatAppearance>();
    return record;
}

void ChatAppearanceStore::load()
{
    if (m_loadStarted)
        return;
    // Set before reading, so a failed or empty load is not repeated by later calls.
    m_loadStarted = true;
    try {
        const auto stored = core::Prefs::instance().text(QString::fromLatin1(kKey));
        if (!stored)
            return;
        const QByteArray utf8 = stored->toUtf8();
        const Json map = core::parseJson(utf8);
        if (!map.is_object())
            return;
        // fromJson may throw, but it does so before the assignment, so the previous record stays
        // whole and no signal goes out.
        m_current = std::make_shared<const ChatAppearance>(ChatAppearance::fromJson(map));
        ++m_revision;
        Q_EMIT changed();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "appearance: the stored settings are not usable:" << e.what();
    }
}

void ChatAppearanceStore::save(ChatAppearance appearance)
{
    save(std::make_shared<const ChatAppearance>(std::move(appearance)));
}

// The record must not be null, as it is dereferenced for writing. Listeners are told before the
// write, so a failure to store is logged while the new look stays in use for this run.
void ChatAppearanceStore::save(std::shared_ptr<const ChatAppearance> appearance)
{
    m_current = std::move(appearance);
    ++m_revision;
    Q_EMIT changed();
    try {
        core::Prefs::instance().setText(QString::fromLatin1(kKey),
                                        QString::fromStdString(m_current->toJson().dump()));
    } catch (const std::exception &e) {
        qCWarning(lcChat) << "appearance: saving failed:" << e.what();
    }
}

// Leaves the stored text in Prefs alone; clearing the flag lets the next load() read it again.
void ChatAppearanceStore::resetForTest()
{
    m_current = defaults();
    m_loadStarted = false;
    ++m_revision;
    Q_EMIT changed();
}

} // namespace velto::chat

#include "moc_chat_appearance.cpp"
