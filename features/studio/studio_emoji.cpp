/*
 * Serves an emoji picker from a text table that the constructor reads from the application's
 * resources. parse() turns it into ordered categories, and the lookups walk these, passing entries
 * marked for tones through withTone(). Category 0 is the in-memory list kept by use(), so category
 * n of emoji() is table category n - 1. If the resource cannot be opened, the table stays empty
 * and the recent list still works.
 */
#include "features/studio/studio_emoji.h"

#include <QFile>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace velto::studio {
namespace {

constexpr int kRecentMax = 32;
constexpr int kSearchMax = 200;

// The caller must have checked that tone is 1 to 5; 3 gives U+1F3FD.
QString toneOf(int tone)
{
    // The five Fitzpatrick modifiers, U+1F3FB to U+1F3FF.
    return QString::fromUcs4(std::u32string(1, char32_t(0x1F3FB + tone - 1)).data(), 1);
}

} // namespace

std::vector<StudioEmoji::Category> StudioEmoji::parse(const QString &table)
{
    std::vector<Category> out;
    for (const QString &raw : table.split(u'\n')) {
        // Also removes a carriage return, which would otherwise stick to the last field and keep
        // "+" from matching.
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u'\t');
        if (line.startsWith(u"# "_s)) {
            out.push_back({fields.value(0).mid(2).trimmed(), fields.value(1).trimmed(), {}});
            continue;
        }
        // Entries ahead of the first heading have no category to go to and are dropped.
        if (out.empty())
            continue;
        out.back().entries.push_back(
            {fields.value(0), fields.value(1).toLower(), fields.value(2) == u"+"_s});
    }
    return out;
}

QString StudioEmoji::withTone(const QString &emoji, int tone)
{
    if (tone < 1 || tone > 5 || emoji.isEmpty())
        return emoji;
    // The tone follows the first character, in place of its emoji presentation selector.
    const QList<uint> codes = emoji.toUcs4();
    QString out = QString::fromUcs4(reinterpret_cast<const char32_t *>(codes.constData()), 1);
    out += toneOf(tone);
    for (qsizetype i = 1; i < codes.size(); ++i) {
        // Only a selector right after the first character goes; later code points, joiners
        // included, are kept. U+270C U+FE0F with tone 1 becomes U+270C U+1F3FB.
        if (i == 1 && codes[i] == 0xFE0F)
            continue;
        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&codes[i]), 1);
    }
    return out;
}

StudioEmoji::StudioEmoji(QObject *parent) : QObject(parent)
{
    QFile file(u":/qt/qml/Velto/Studio/studio_emoji.txt"_s);
    if (file.open(QIODevice::ReadOnly))
        m_categories = parse(QString::fromUtf8(file.readAll()));
}

QVariantList StudioEmoji::categories() const
{
    QVariantList out{QVariantMap{{u"name"_s, u"Terakhir"_s}, {u"icon"_s, u"schedule"_s}}};
    for (const Category &c : m_categories)
        out << QVariantMap{{u"name"_s, c.name}, {u"icon"_s, c.icon}};
    return out;
}

// Compares with the table's own spelling, so an emoji that already carries a tone is not found
// unless the table lists it that way.
bool StudioEmoji::takesTone(const QString &emoji) const
{
    for (const Category &c : m_categories) {
        for (const Entry &e : c.entries) {
            if (e.emoji == emoji)
                return e.tones;
        }
    }
    return false;
}

QStringList StudioEmoji::emoji(int category, int tone) const
{
    // Recent emoji come back as they were handed to use(); the tone argument does not apply to
    // them.
    if (category == 0)
        return m_recent;
    QStringList out;
    if (category < 1 || category > static_cast<int>(m_categories.size()))
        return out;
    for (const Entry &e : m_categories[static_cast<size_t>(category - 1)].entries)
        out << (e.tones ? withTone(e.emoji, tone) : e.emoji);
    return out;
}

QStringList StudioEmoji::search(const QString &query, int tone) const
{
    const QStringList words = query.toLower().split(u' ', Qt::SkipEmptyParts);
    QStringList out;
    if (words.isEmpty())
        return out;
    for (const Category &c : m_categories) {
        for (const Entry &e : c.entries) {
            // Words match in any order and also inside longer words: "cat" finds "education".
            const bool all = std::all_of(words.begin(), words.end(),
                                         [&](const QString &w) { return e.keywords.contains(w); });
            if (!all)
                continue;
            out << (e.tones ? withTone(e.emoji, tone) : e.emoji);
            if (out.size() >= kSearchMax)
                return out;
        }
    }
    return out;
}

QStringList StudioEmoji::toneSamples() const
{
    QStringList out{u"\u270B"_s};
    for (int tone = 1; tone <= 5; ++tone)
        out << withTone(u"\u270B"_s, tone);
    return out;
}

void StudioEmoji::use(const QString &emoji)
{
    if (emoji.isEmpty())
        return;
    // Removed before it is put in front, so a repeated emoji moves up instead of appearing twice.
    m_recent.removeAll(emoji);
    m_recent.prepend(emoji);
    while (m_recent.size() > kRecentMax)
        m_recent.removeLast();
    Q_EMIT recentChanged();
}

} // namespace velto::studio
