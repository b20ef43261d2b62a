/*
 * Reads the packaged emoji table once, when the singleton is built, and groups it into the
 * categories the pickers show. If the resource cannot be opened, the list stays empty. The two
 * static helpers, for skin tones and for stepping back one character, work on the text they are
 * given and do not need the table.
 */
#include "features/chat/chat_emoji.h"

#include "core/qml_singleton.h"

#include <QFile>
#include <QTextBoundaryFinder>
#include <QVariantMap>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {
namespace {

// The characters that take a skin tone (Unicode's Emoji_Modifier_Base, emoji 14.0), as ranges.
constexpr std::array<std::pair<char32_t, char32_t>, 40> kToneBases = {{
    {0x261D, 0x261D},   {0x26F9, 0x26F9},   {0x270A, 0x270D},   {0x1F385, 0x1F385},
    {0x1F3C2, 0x1F3C4}, {0x1F3C7, 0x1F3C7}, {0x1F3CA, 0x1F3CC}, {0x1F442, 0x1F443},
    {0x1F446, 0x1F450}, {0x1F466, 0x1F478}, {0x1F47C, 0x1F47C}, {0x1F481, 0x1F483},
    {0x1F485, 0x1F487}, {0x1F48F, 0x1F48F}, {0x1F491, 0x1F491}, {0x1F4AA, 0x1F4AA},
    {0x1F574, 0x1F575}, {0x1F57A, 0x1F57A}, {0x1F590, 0x1F590}, {0x1F595, 0x1F596},
    {0x1F645, 0x1F647}, {0x1F64B, 0x1F64F}, {0x1F6A3, 0x1F6A3}, {0x1F6B4, 0x1F6B6},
    {0x1F6C0, 0x1F6C0}, {0x1F6CC, 0x1F6CC}, {0x1F90C, 0x1F90C}, {0x1F90F, 0x1F90F},
    {0x1F918, 0x1F91F}, {0x1F926, 0x1F926}, {0x1F930, 0x1F939}, {0x1F93C, 0x1F93E},
    {0x1F977, 0x1F977}, {0x1F9B5, 0x1F9B6}, {0x1F9B8, 0x1F9B9}, {0x1F9BB, 0x1F9BB},
    {0x1F9CD, 0x1F9CF}, {0x1F9D1, 0x1F9DD}, {0x1FAC3, 0x1FAC5}, {0x1FAF0, 0x1FAF8},
}};

bool takesTone(char32_t c)
{
    return std::any_of(kToneBases.begin(), kToneBases.end(),
                       [c](const auto &range) { return c >= range.first && c <= range.second; });
}

} // namespace

QStringList ChatEmoji::skinTones(const QString &emoji)
{
    // Working in code points makes index 1 the second character of the sequence, not half of a
    // surrogate pair.
    QList<uint> points = emoji.toUcs4();
    if (points.isEmpty() || !takesTone(points.front()))
        return {};
    // A tone already chosen is replaced, not added to.
    if (points.size() > 1 &&
        (points[1] == 0xFE0F || (points[1] >= 0x1F3FB && points[1] <= 0x1F3FF)))
        points.remove(1);
    QStringList forms;
    for (uint tone = 0x1F3FB; tone <= 0x1F3FF; ++tone) {
        // Each form starts from the toneless sequence, and whatever follows the first character
        // stays behind the tone. U+1F44D U+1F3FD is first cut to U+1F44D, and the first form is
        // then U+1F44D U+1F3FB.
        QList<uint> form = points;
        form.insert(1, tone);
        forms << QString::fromUcs4(reinterpret_cast<const char32_t *>(form.constData()),
                                   form.size());
    }
    return forms;
}

int ChatEmoji::previousCharacter(const QString &text, int position)
{
    position = std::clamp(position, 0, int(text.size()));
    if (position == 0)
        return 0;
    // Positions count UTF-16 units: U+1F44D U+1F3FD fills four of them, so stepping back from 4
    // gives 0, not 2.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? 0 : int(previous);
}

ChatEmoji::ChatEmoji()
{
    QFile file(u":/qt/qml/Velto/Chat/chat_emoji.txt"_s);
    if (file.open(QIODevice::ReadOnly))
        m_categories = parse(QString::fromUtf8(file.readAll()));
}

QVariantList ChatEmoji::parse(const QString &table)
{
    QVariantList out;
    QString name;
    QString icon;
    QStringList emoji;
    // Closes the category being collected; a heading without emoji adds nothing to the result.
    const auto flush = [&] {
        if (!emoji.isEmpty())
            out.append(QVariantMap{{u"name"_s, name}, {u"icon"_s, icon}, {u"emoji"_s, emoji}});
        emoji.clear();
    };
    for (const QString &raw : table.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u"# "_s)) {
            // Must run before name and icon are overwritten, since they still belong to the
            // category above.
            flush();
            const QStringList parts = line.mid(2).split(u'\t');
            // value() gives an empty string for a missing part, so a heading without a tab just
            // has no icon.
            name = parts.value(0).trimmed();
            icon = parts.value(1).trimmed();
        } else {
            emoji.append(line);
        }
    }
    // No heading follows the last category, so it is added here.
    flush();
    return out;
}

ChatEmoji &ChatEmoji::instance()
{
    static ChatEmoji emoji;
    return emoji;
}

ChatEmoji *ChatEmoji::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<ChatEmoji>();
}

} // namespace velto::chat
