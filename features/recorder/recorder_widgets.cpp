/*
 * Turns raw recorder values into what the pages show: failure texts into sentences, durations into
 * short times, role names into colours. The free functions hold the wording rules, and the QML
 * singleton forwards to them, so views and C++ code give the same texts. Speaker colours take the
 * same path as other colours: a slot number picks a role, and the role is looked up in the light
 * or dark table.
 */
#include "features/recorder/recorder_widgets.h"

#include "core/format/friendly_error.h"
#include "core/qml_singleton.h"
#include "features/recorder/recorder_models.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {

QString recorderError(const QString &raw, const QString &fallback)
{
    QString text = raw.trimmed();
    if (text.startsWith(u"Exception: "_s))
        text = text.mid(11).trimmed();
    const QString friendly = core::friendlyError(text);
    // A changed text means the shared helper recognised the failure; an unchanged one still has to
    // pass the technical test below.
    if (friendly != text)
        return friendly;
    // The word boundary stands only at the end, so "FormatException" matches while "Errors" does
    // not.
    static const QRegularExpression technical(u"(Exception|Error)\\b|OS Error|errno"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    if (technical.match(text).hasMatch())
        return fallback;
    return text;
}

QString recorderError(const std::exception &error, const QString &fallback)
{
    return recorderError(core::errorText(error), fallback);
}

QString etaText(qint64 seconds)
{
    // The limits are tested before rounding: 90 seconds is 1.5 minutes and gives "2 mnt", 5399
    // gives "90 mnt", and 5400 gives "1.5 jam".
    if (seconds < 90)
        return QString::number(seconds) + u" dtk"_s;
    if (seconds < 5400)
        return QString::number(roundHalfAway(static_cast<double>(seconds) / 60.0)) + u" mnt"_s;
    return QString::number(static_cast<double>(seconds) / 3600.0, 'f', 1) + u" jam"_s;
}

RecorderUi &RecorderUi::instance()
{
    static RecorderUi ui;
    return ui;
}

RecorderUi *RecorderUi::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<RecorderUi>();
}

QString RecorderUi::clock(double ms) const
{
    return formatClock(static_cast<qint64>(ms));
}

QString RecorderUi::error(const QString &text, const QString &fallback) const
{
    return recorderError(text,
                         fallback.isEmpty() ? QString::fromUtf16(kRecorderFallback) : fallback);
}

QColor RecorderUi::tone(const QString &role, bool dark) const
{
    struct Pair
    {
        const char16_t *role;
        QRgb light;
        QRgb dark;
    };
    static constexpr Pair kTones[] = {
        {u"accent", 0xFFFF451A, 0xFFFF451A},     {u"accentEnd", 0xFFFF6A3D, 0xFFFF6A3D},
        {u"raspberry", 0xFFB2365F, 0xFFEA82A3},  {u"green", 0xFF1B744C, 0xFF4CB884},
        {u"brown", 0xFF85602F, 0xFFD6AE7B},      {u"error", 0xFFC0341F, 0xFFF5826F},
        {u"warning", 0xFF8F5C0E, 0xFFE2A746},    {u"info", 0xFF2F5A9E, 0xFF7FA6E6},
        {u"onAccent", 0xFF141414, 0xFF141414},   {u"wave", 0xFFC9D0D9, 0xFF3B4858},
        {u"livePage", 0xFF141414, 0xFF141414},   {u"liveText", 0xFFF5F3EF, 0xFFF5F3EF},
        {u"liveMuted", 0xFFB4AEA6, 0xFFB4AEA6},  {u"liveRecord", 0xFFFF5A3C, 0xFFFF5A3C},
        {u"livePaused", 0xFFE2A746, 0xFFE2A746}, {u"livePlace", 0xFFD6AE7B, 0xFFD6AE7B},
        {u"liveChip", 0xFF1C344F, 0xFF1C344F},   {u"livePanel", 0xFF242424, 0xFF242424},
        {u"liveMarker", 0xFF7FA6E6, 0xFF7FA6E6}, {u"white", 0xFFFFFFFF, 0xFFFFFFFF},
        {u"liveWave", 0xD9FFFFFF, 0xD9FFFFFF},   {u"speaker5", 0xFFE23C12, 0xFFFF6A3D},
        {u"kraft", 0xFFB98A55, 0xFFD6AE7B},      {u"playFill", 0xFF242424, 0xFFF2F0EC},
        {u"playInk", 0xFFFFFFFF, 0xFF1A1A1A},
    };
    // fromRgba keeps the alpha byte, which the half-transparent "liveWave" needs.
    for (const Pair &pair : kTones)
        if (role == QStringView(pair.role))
            return QColor::fromRgba(dark ? pair.dark : pair.light);
    // An unknown role ends here, and so does the empty one that speakerTone passes for a negative
    // slot.
    return QColor::fromRgba(dark ? 0xFFB4AEA6 : 0xFF5C5852);
}

QColor RecorderUi::speakerTone(int slot, bool dark) const
{
    static constexpr const char16_t *kRoles[] = {u"accent", u"info",     u"raspberry", u"brown",
                                                 u"green",  u"speaker5", u"kraft",     u"warning"};
    // Tested before the modulo, since -1 % 8 is -1 in C++ and would index before the table. Slot 9
    // wraps to 1, "info".
    if (slot < 0)
        return tone(QString(), dark);
    return tone(QString::fromUtf16(kRoles[slot % 8]), dark);
}

} // namespace velto::recorder

#include "moc_recorder_widgets.cpp"
