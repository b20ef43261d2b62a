/*
 * Turns the colour key stored with a note into a display name, an accent dot and card backgrounds,
 * all read from one fixed table. The lookups share rowOf(), whose null answer stands for both the
 * empty key and an unknown one; each caller then picks its own fallback. Nothing here changes
 * after the table is built, so calls may come in any order.
 */
#include "features/notes/note_colors.h"

#include "core/qml_singleton.h"
#include "core/theme/velto_palette.h"

using namespace Qt::Literals::StringLiterals;
using velto::core::VeltoColors;

namespace velto::notes {
namespace {

// The colours are 0xAARRGGBB: 0xFFD9B26F is opaque, with red D9, green B2 and blue 6F. The alpha
// byte must be given, since fromRgba() keeps it.
struct ColourRow
{
    QString key;
    QString name;
    QRgb dot;
    QRgb light;
    QRgb dark;
};

// Built on the first call and constant afterwards, so the row pointers rowOf() hands out stay
// valid. The row order is the order keys() offers.
const std::vector<ColourRow> &rows()
{
    static const std::vector<ColourRow> table{
        {u"sand"_s, u"Pasir"_s, 0xFFD9B26F, 0xFFFBF3E4, 0xFF342C1F},
        {u"peach"_s, u"Persik"_s, 0xFFF08A5D, 0xFFFFEDE4, 0xFF3A2820},
        {u"mint"_s, u"Mint"_s, 0xFF4DB38A, 0xFFE6F5EE, 0xFF1B3128},
        {u"sky"_s, u"Langit"_s, 0xFF5B8FD6, 0xFFE7F0FB, 0xFF1C2A3E},
        {u"lilac"_s, u"Lila"_s, 0xFF9473C9, 0xFFF0EAFA, 0xFF2B2440},
        {u"rose"_s, u"Mawar"_s, 0xFFD9668A, 0xFFFCE9EF, 0xFF38212D},
        {u"slate"_s, u"Batu"_s, 0xFF7D8896, 0xFFEDF0F4, 0xFF252E39},
    };
    return table;
}

// Matches exactly, upper and lower case included; no row has an empty key, so "" gives null too.
const ColourRow *rowOf(const QString &key)
{
    for (const ColourRow &row : rows())
        if (row.key == key)
            return &row;
    return nullptr;
}

} // namespace

NoteColors &NoteColors::instance()
{
    static NoteColors colors;
    return colors;
}

NoteColors *NoteColors::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<NoteColors>();
}

QStringList NoteColors::keys()
{
    // The list starts with one empty string, so seven rows give eight keys.
    QStringList out{QString()};
    for (const ColourRow &row : rows())
        out.append(row.key);
    return out;
}

QString NoteColors::name(const QString &key)
{
    if (key.isEmpty())
        return u"Polos"_s;
    const ColourRow *row = rowOf(key);
    return row ? row->name : key;
}

QColor NoteColors::dot(const QString &key)
{
    const ColourRow *row = rowOf(key);
    return row ? QColor::fromRgba(row->dot) : VeltoColors::line();
}

QColor NoteColors::bgLight(const QString &key)
{
    if (key.isEmpty())
        return QColor::fromRgba(core::VeltoPalette::light.surface);
    const ColourRow *row = rowOf(key);
    return QColor::fromRgba(row ? row->light : 0xFFFFFFFF);
}

QColor NoteColors::bgDark(const QString &key)
{
    if (key.isEmpty())
        return QColor::fromRgba(core::VeltoPalette::dark.surface);
    const ColourRow *row = rowOf(key);
    return QColor::fromRgba(row ? row->dark : 0xFF1B1B1A);
}

QColor NoteColors::bg(const QString &key)
{
    // Testing the key first makes an unknown one follow the theme: bg("gold") is the surface
    // colour, while bgLight("gold") called directly is white.
    if (!isColour(key))
        return VeltoColors::surface();
    return VeltoColors::isDark() ? bgDark(key) : bgLight(key);
}

bool NoteColors::isColour(const QString &key)
{
    return rowOf(key) != nullptr;
}

} // namespace velto::notes

#include "moc_note_colors.cpp"
