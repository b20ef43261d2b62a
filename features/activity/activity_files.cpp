#include "features/activity/activity_files.h"

#include "core/clock.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

namespace {

constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

// The elements the readers look for, by their lower-case names.
enum class Tag {
    Name,
    Type,
    Time,
    Ele,
    Hr,
    HeartRate,
    HeartRateBpm,
    Value,
    LatitudeDegrees,
    LongitudeDegrees,
    AltitudeMeters,
    TotalTimeSeconds,
    DistanceMeters,
    Calories,
    Id,
    Creator
};

QStringView tagName(Tag tag)
{
    static constexpr std::array<QStringView, 16> names = {u"name",
                                                          u"type",
                                                          u"time",
                                                          u"ele",
                                                          u"hr",
                                                          u"heartrate",
                                                          u"heartratebpm",
                                                          u"value",
                                                          u"latitudedegrees",
                                                          u"longitudedegrees",
                                                          u"altitudemeters",
                                                          u"totaltimeseconds",
                                                          u"distancemeters",
                                                          u"calories",
                                                          u"id",
                                                          u"creator"};
    return names.at(static_cast<std::size_t>(tag));
}

// The word and blank characters of the element patterns (ASCII, as the pattern library reads
// "\w" and "\s" without Unicode properties).
bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
}

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

template <typename View>
qsizetype skipWord(View text, qsizetype i)
{
    while (i < text.size() && isWordChar(text.at(i))) {
        ++i;
    }
    return i;
}

template <typename View>
qsizetype skipBlanks(View text, qsizetype i)
{
    while (i < text.size() && isBlank(text.at(i))) {
        ++i;
    }
    return i;
}

// Where the element name starts after "<" or "</" at i: after a namespace prefix ("\w+:") when
// one is there. A prefix and a bare name can never both fit, so one answer is enough.
template <typename View>
qsizetype nameStart(View text, qsizetype i)
{
    const qsizetype word = skipWord(text, i);
    return word > i && word < text.size() && text.at(word) == u':' ? word + 1 : i;
}

// The next "<" at or after from, or -1. Inside a track the next tag is a few characters away,
// where looking at them here is quicker than a call into Qt's search; a longer stretch goes to
// Qt's search, which reads many characters at a time.
template <typename View>
qsizetype nextTagStart(View text, qsizetype from)
{
    const qsizetype near = std::min(text.size(), from + 32);
    for (qsizetype i = std::max<qsizetype>(from, 0); i < near; ++i) {
        if (text.at(i) == u'<') {
            return i;
        }
    }
    return near < text.size() ? text.indexOf(u'<', near) : -1;
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

// Whether the text at `at` holds the ASCII name in any letter case, as a comparison with
// Qt::CaseInsensitive decides. ASCII is compared here; a stretch that holds anything else goes to
// Qt's own comparison, since a character outside ASCII may fold to a Latin letter (the long s to
// "s", the Kelvin sign to "k"). Qt's comparison folds every character through its tables, and
// it was the largest cost of reading a long track.
template <typename View>
bool nameAt(View text, qsizetype at, QStringView name)
{
    if (at < 0 || at + name.size() > text.size()) {
        return false;
    }
    for (qsizetype k = 0; k < name.size(); ++k) {
        const char16_t c = text.at(at + k).unicode();
        if (c >= 0x80) {
            return text.mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0;
        }
        if (asciiLower(c) != asciiLower(name.at(k).unicode())) {
            return false;
        }
    }
    return true;
}

// The first occurrence at or after from of a tag text ("</Trackpoint>") in any letter case, or
// -1: what indexOf with Qt::CaseInsensitive answers. The text starts with "<", which no other
// character folds to, so only the places of a "<" are compared.
template <typename View>
qsizetype indexOfTag(View text, QStringView tagText, qsizetype from)
{
    Q_ASSERT(!tagText.isEmpty() && tagText.front() == u'<');
    while (from >= 0) {
        const qsizetype lt = nextTagStart(text, from);
        if (lt < 0 || lt + tagText.size() > text.size()) {
            return -1;
        }
        if (nameAt(text, lt, tagText)) {
            return lt;
        }
        from = lt + 1;
    }
    return -1;
}

// The position of the next occurrence of a character or a text at or after from, or -1; the last
// answer is kept, so that many openings before one far occurrence (or none) search the stretch
// between them once.
template <typename View>
class NextText
{
public:
    NextText(View text, QStringView needle, Qt::CaseSensitivity cs = Qt::CaseSensitive)
        : m_text(text), m_needle(needle), m_cs(cs)
    {}

    qsizetype at(qsizetype from)
    {
        if (!m_searched || (m_found >= 0 && m_found < from) || from < m_from) {
            m_searched = true;
            m_from = from;
            m_found = m_text.indexOf(m_needle, from, m_cs);
        }
        return m_found;
    }

private:
    View m_text;
    QStringView m_needle;
    Qt::CaseSensitivity m_cs;
    qsizetype m_from = 0;
    qsizetype m_found = -1;
    bool m_searched = false;
};

// The nearest closing tag "</(?:\w+:)?name>" that starts at or after from: its start and end.
template <typename View>
std::optional<std::pair<qsizetype, qsizetype>> closingTag(View text, QStringView name,
                                                          qsizetype from)
{
    while (true) {
        const qsizetype lt = nextTagStart(text, from);
        if (lt < 0) {
            return std::nullopt;
        }
        if (lt + 1 >= text.size() || text.at(lt + 1) != u'/') {
            from = lt + 1;
            continue;
        }
        const qsizetype at = nameStart(text, lt + 2);
        const qsizetype after = at + name.size();
        if (nameAt(text, at, name) && after < text.size() && text.at(after) == u'>') {
            return std::pair(lt, after + 1);
        }
        from = lt + 1;
    }
}

// The trimmed content of the first element of each name, or none: what the pattern
// "<(?:\w+:)?name(?:\s[^>]*)?>([\s\S]*?)</(?:\w+:)?name>" (any letter case) finds first, found in
// one pass. Every later opening ends at or after the first one's end, so when no closing tag
// follows the first opening none follows any, and the search for that name ends there: the
// pattern instead ran its content to the end of the text from every opening, quadratic in an
// unclosed file. The names are looked for side by side, in one pass over the text's tags: a
// point's few elements each searched from its start cost most of reading a long track.
template <typename View, std::size_t N>
std::array<std::optional<View>, N> tags(View text, const std::array<Tag, N> &which)
{
    std::array<std::optional<View>, N> found;
    std::array<bool, N> decided{};
    std::size_t open = N;
    NextText<View> gt(text, u">");
    qsizetype from = 0;
    while (open > 0) {
        const qsizetype lt = nextTagStart(text, from);
        if (lt < 0) {
            break;
        }
        from = lt + 1;
        const qsizetype at = nameStart(text, lt + 1);
        for (std::size_t k = 0; k < N; ++k) {
            if (decided.at(k)) {
                continue;
            }
            const QStringView name = tagName(which.at(k));
            const qsizetype after = at + name.size();
            if (!nameAt(text, at, name) || after >= text.size()) {
                continue;
            }
            qsizetype contentFrom = -1;
            if (text.at(after) == u'>') {
                contentFrom = after + 1;
            } else if (isBlank(text.at(after))) {
                const qsizetype end = gt.at(after + 1);
                contentFrom = end < 0 ? -1 : end + 1;
            } else {
                continue;
            }
            decided.at(k) = true;
            --open;
            if (contentFrom < 0) {
                continue;
            }
            if (const auto closing = closingTag(text, name, contentFrom)) {
                found.at(k) = text.mid(contentFrom, closing->first - contentFrom).trimmed();
            }
        }
    }
    return found;
}

template <typename View>
std::optional<View> tag(View text, Tag which)
{
    return tags(text, std::array{which}).front();
}

// The value of the first key followed by "=" and a quoted value in text:
// "key\s*=\s*(?:"([^"]*)"|'([^']*)')", with the key in the finder's letter case, starting at or
// after from and before limit (-1: anywhere). Read by hand, with the finders' answers kept, so that
// many keys with an unclosed quote do not each search to the end of the text.
template <typename View>
struct QuotedValueFinder
{
    QuotedValueFinder(View text, QStringView key, Qt::CaseSensitivity cs)
        : text(text), keyLength(key.size()), key(text, key, cs)
    {}

    std::optional<QString> find(qsizetype from = 0, qsizetype limit = -1)
    {
        while (true) {
            const qsizetype k = key.at(from);
            if (k < 0 || (limit >= 0 && k >= limit)) {
                return std::nullopt;
            }
            from = k + 1;
            qsizetype i = skipBlanks(text, k + keyLength);
            if (i >= text.size() || text.at(i) != u'=') {
                continue;
            }
            i = skipBlanks(text, i + 1);
            if (i >= text.size() || (text.at(i) != u'"' && text.at(i) != u'\'')) {
                continue;
            }
            const qsizetype close = (text.at(i) == u'"' ? doubleQuote : singleQuote).at(i + 1);
            if (close < 0) {
                continue;
            }
            return text.mid(i + 1, close - i - 1).toString();
        }
    }

    View text;
    qsizetype keyLength;
    NextText<View> key;
    NextText<View> doubleQuote{text, u"\""};
    NextText<View> singleQuote{text, u"'"};
};

QString unescape(QString text)
{
    text.replace(u"&lt;"_s, u"<"_s);
    text.replace(u"&gt;"_s, u">"_s);
    text.replace(u"&quot;"_s, u"\""_s);
    text.replace(u"&apos;"_s, u"'"_s);
    text.replace(u"&amp;"_s, u"&"_s);
    return text;
}

// The attributes of an opening tag: every "(\w+)\s*=\s*["']([^"']*)["']" in turn (names in the
// case written, lower-cased afterwards), read in one pass.
template <typename View>
QHash<QString, QString> attributes(View text)
{
    QHash<QString, QString> result;
    NextText<View> quote(text, u"\"");
    NextText<View> apostrophe(text, u"'");
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isWordChar(text.at(i))) {
            ++i;
            continue;
        }
        // A start inside the same word would fail the same way, so a failure skips the word.
        const qsizetype word = skipWord(text, i);
        qsizetype at = skipBlanks(text, word);
        if (at >= text.size() || text.at(at) != u'=') {
            i = word;
            continue;
        }
        at = skipBlanks(text, at + 1);
        if (at >= text.size() || (text.at(at) != u'"' && text.at(at) != u'\'')) {
            i = word;
            continue;
        }
        const qsizetype a = quote.at(at + 1);
        const qsizetype b = apostrophe.at(at + 1);
        const qsizetype close = a < 0 ? b : b < 0 ? a : std::min(a, b);
        if (close < 0) {
            break;
        }
        result.insert(text.mid(i, word - i).toString().toLower(),
                      text.mid(at + 1, close - at - 1).toString());
        i = close + 1;
    }
    return result;
}

std::optional<QString> attribute(const QHash<QString, QString> &attrs, const QString &name)
{
    const auto it = attrs.constFind(name);
    return it == attrs.constEnd() ? std::nullopt : std::optional(*it);
}

// A decimal number of the whole text (blanks around it allowed). Read through from_chars:
// QString::toDouble was the largest single cost of reading a long track.
template <typename T, typename View>
std::optional<T> toNumber(std::optional<View> text)
{
    if (!text) {
        return std::nullopt;
    }
    View view = text->trimmed();
    if (view.startsWith(u'+')) {
        view = view.mid(1);
    }
    std::array<char, 64> buffer{};
    if (view.isEmpty() || view.size() >= static_cast<qsizetype>(buffer.size())) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t c = view.at(i).unicode();
        if (c > 0x7F) {
            return std::nullopt;
        }
        buffer.at(static_cast<std::size_t>(i)) = static_cast<char>(c);
    }
    const char *end = buffer.data() + view.size();
    T value{};
    const auto [ptr, error] = std::from_chars(buffer.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> toDouble(std::optional<QStringView> text)
{
    return toNumber<double>(text);
}

std::optional<double> toDouble(std::optional<QLatin1StringView> text)
{
    return toNumber<double>(text);
}

std::optional<int> toInt(std::optional<QStringView> text)
{
    return toNumber<int>(text);
}

std::optional<int> toInt(std::optional<QLatin1StringView> text)
{
    return toNumber<int>(text);
}

// An ISO 8601 date-time in milliseconds since the Unix epoch: a zone gives that instant, no
// zone reads the device's local time; a date alone means its midnight.
template <typename View>
std::optional<qint64> parseTime(std::optional<View> text)
{
    if (!text) {
        return std::nullopt;
    }
    // Read by hand: a pattern per point was a large share of reading a long track.
    const View t = text->trimmed();
    qsizetype i = 0;
    const auto digits = [&t, &i](int count) -> std::optional<int> {
        int value = 0;
        for (int k = 0; k < count; ++k, ++i) {
            if (i >= t.size() || !QChar(t.at(i)).isDigit() || t.at(i).unicode() > '9') {
                return std::nullopt;
            }
            value = value * 10 + (t.at(i).unicode() - '0');
        }
        return value;
    };
    const auto next = [&t, &i](char16_t c) {
        if (i < t.size() && t.at(i) == c) {
            ++i;
            return true;
        }
        return false;
    };
    const auto year = digits(4);
    if (!year || !next(u'-')) {
        return std::nullopt;
    }
    const auto month = digits(2);
    if (!month || !next(u'-')) {
        return std::nullopt;
    }
    const auto day = digits(2);
    if (!day) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milli = 0;
    if (next(u'T') || next(u't') || next(u' ')) {
        const auto h = digits(2);
        if (!h || !next(u':')) {
            return std::nullopt;
        }
        const auto m = digits(2);
        if (!m) {
            return std::nullopt;
        }
        hour = *h;
        minute = *m;
        if (next(u':')) {
            const auto sec = digits(2);
            if (!sec) {
                return std::nullopt;
            }
            second = *sec;
            if (next(u'.') || next(u',')) {
                int count = 0;
                while (i < t.size() && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9') {
                    if (count < 3) {
                        milli = milli * 10 + (t.at(i).unicode() - '0');
                    }
                    ++count;
                    ++i;
                }
                if (count == 0) {
                    return std::nullopt;
                }
                for (; count < 3; ++count) {
                    milli *= 10;
                }
            }
        }
    }
    while (i < t.size() && QChar(t.at(i)).isSpace()) {
        ++i;
    }
    const QDate date(*year, *month, *day);
    const QTime time(hour, minute, second, milli);
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    const qint64 wallMs = (date.toJulianDay() - 2440588) * 86400000LL + time.msecsSinceStartOfDay();
    if (i == t.size()) {
        return QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
    }
    if (next(u'Z') || next(u'z')) {
        return i == t.size() ? std::optional(wallMs) : std::nullopt;
    }
    const bool minus = t.at(i) == u'-';
    if (!next(u'+') && !next(u'-')) {
        return std::nullopt;
    }
    const auto offsetH = digits(2);
    if (!offsetH) {
        return std::nullopt;
    }
    int offsetM = 0;
    if (i < t.size()) {
        next(u':');
        const auto m = digits(2);
        if (!m || i != t.size()) {
            return std::nullopt;
        }
        offsetM = *m;
    }
    const qint64 offsetMs = (*offsetH * 60LL + offsetM) * 60000;
    return wallMs - (minus ? -offsetMs : offsetMs);
}

// The element that opens with the first match of `open` at or after `from` and closes at the
// nearest following `close` (any letter case): what a non-greedy pattern across the content
// would match, found without one, because a pattern spanning a whole long track gives up.
// The first "<" at or after from that opens one of names followed by a word boundary, as the
// pattern "<(name|…)\b" (any letter case) finds it: its position and the index of the name, or
// none. Only for text in ASCII, where the letter case of a character is plain; the pattern
// itself runs over other text.
std::optional<std::pair<qsizetype, std::size_t>>
asciiOpening(QLatin1StringView text, std::initializer_list<QStringView> names, qsizetype from)
{
    while (true) {
        const qsizetype lt = nextTagStart(text, from);
        if (lt < 0) {
            return std::nullopt;
        }
        std::size_t index = 0;
        for (const QStringView name : names) {
            const qsizetype after = lt + 1 + name.size();
            if (nameAt(text, lt + 1, name) &&
                (after >= text.size() || !isWordChar(text.at(after)))) {
                return std::pair(lt, index);
            }
            ++index;
        }
        from = lt + 1;
    }
}

struct Span
{
    qsizetype openEnd = -1;
    QStringView content;
    QStringView whole;
    qsizetype end = -1;
};

std::optional<Span> findSpan(QStringView text, const QRegularExpression &open, QStringView close,
                             qsizetype from = 0)
{
    auto match = open.match(text, from, QRegularExpression::NormalMatch,
                            QRegularExpression::DontCheckSubjectStringMatchOption);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const qsizetype start = match.capturedEnd(0);
    const qsizetype closing = indexOfTag(text, close, start);
    if (closing < 0) {
        return std::nullopt;
    }
    Span span;
    span.content = text.mid(start, closing - start);
    span.whole = text.mid(match.capturedStart(0), closing + close.size() - match.capturedStart(0));
    span.end = closing + close.size();
    span.openEnd = start;
    return span;
}

// The first track's element of an ASCII text, "<trk\b" up to the nearest "</trk>", or none.
std::optional<QLatin1StringView> firstTrack(QLatin1StringView text)
{
    const auto opening = asciiOpening(text, {u"trk"}, 0);
    if (!opening) {
        return std::nullopt;
    }
    const qsizetype closing = indexOfTag(text, u"</trk>", opening->first + 4);
    if (closing < 0) {
        return std::nullopt;
    }
    return text.mid(opening->first, closing + 6 - opening->first);
}

std::optional<QStringView> firstTrack(QStringView text)
{
    static const QRegularExpression trackPattern(uR"(<trk\b)"_s, kCaseless);
    const auto span = findSpan(text, trackPattern, u"</trk>");
    return span ? std::optional(span->whole) : std::nullopt;
}

// The text with any lone surrogate replaced, so that the element searches inside it can skip
// the pattern library's own check of the whole subject (which, per point, cost the most).
QString validUtf16(const QString &text)
{
    if (QStringView(text).isValidUtf16()) {
        return text;
    }
    return QString::fromUtf8(text.toUtf8());
}

QDateTime localTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

void sortByTime(QList<ActPt> &points)
{
    std::stable_sort(points.begin(), points.end(),
                     [](const ActPt &a, const ActPt &b) { return a.t < b.t; });
}

} // namespace

ActivityFileException::ActivityFileException(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{}

std::optional<QDateTime> ParsedActivity::start() const
{
    if (startedAt) {
        return startedAt;
    }
    for (const auto &point : points) {
        if (point.t > 0) {
            return localTime(point.t);
        }
    }
    for (const auto &sample : hr) {
        if (sample.t > 0) {
            return localTime(sample.t);
        }
    }
    return std::nullopt;
}

namespace {

// The "creator" attribute of the "gpx" element: what
// "<gpx[^>]*?creator\s*=\s*(?:"([^"]*)"|'([^']*)')" (any letter case) finds first. A "<gpx" inside
// the opening tag of an earlier one sees a part of the same tag, so the search goes on after the
// tag's end.
template <typename View>
std::optional<QString> gpxCreator(View text)
{
    QuotedValueFinder creator(text, u"creator", Qt::CaseInsensitive);
    NextText gt(text, u">");
    qsizetype from = 0;
    while (true) {
        const qsizetype lt = indexOfTag(text, u"<gpx", from);
        if (lt < 0) {
            return std::nullopt;
        }
        const qsizetype end = gt.at(lt + 4);
        if (auto value = creator.find(lt + 4, end)) {
            return value;
        }
        if (end < 0) {
            return std::nullopt;
        }
        from = end + 1;
    }
}

} // namespace

// The track and route points of a GPX text in document order, as the pattern
// "<(trkpt|rtept)\b([^>]*?)(/>|>([\s\S]*?)</\1>)" matches them one after another, found without
// running it: over a huge file a point left open sends its non-greedy content to the end of the
// text, where the pattern library gives up and every later point would be lost. A point whose
// closing tag never comes is no point, and the search goes on after its opening.
template <typename View>
class GpxPoints
{
public:
    struct Point
    {
        View attrs;
        View content;
    };

    explicit GpxPoints(View text) : m_text(text) {}

    std::optional<Point> next()
    {
        while (m_from < m_text.size()) {
            const auto match = opening();
            if (!match) {
                m_from = m_text.size();
                return std::nullopt;
            }
            m_from = match->first + 1;
            const qsizetype attrsFrom = match->first + 6; // "<trkpt" and "<rtept" alike
            const qsizetype gt = m_gt.at(attrsFrom);
            if (gt < 0) {
                m_from = m_text.size();
                return std::nullopt;
            }
            if (gt > attrsFrom && m_text.at(gt - 1) == u'/') {
                m_from = gt + 1;
                return Point{m_text.mid(attrsFrom, gt - 1 - attrsFrom), {}};
            }
            const bool route = match->second;
            const qsizetype closing = closingAfter(route, gt + 1);
            if (closing < 0) {
                continue;
            }
            m_from = closing + 8; // "</trkpt>" and "</rtept>" alike
            return Point{m_text.mid(attrsFrom, gt - attrsFrom),
                         m_text.mid(gt + 1, closing - gt - 1)};
        }
        return std::nullopt;
    }

private:
    // The next opening of a point at or after m_from: its position and whether it is a route's.
    std::optional<std::pair<qsizetype, bool>> opening() const
    {
        if constexpr (std::is_same_v<View, QLatin1StringView>) {
            const auto found = asciiOpening(m_text, {u"trkpt", u"rtept"}, m_from);
            return found ? std::optional(std::pair(found->first, found->second == 1))
                         : std::nullopt;
        } else {
            static const QRegularExpression pattern(uR"(<(trkpt|rtept)\b)"_s, kCaseless);
            const auto match = pattern.match(m_text, m_from, QRegularExpression::NormalMatch,
                                             QRegularExpression::DontCheckSubjectStringMatchOption);
            if (!match.hasMatch()) {
                return std::nullopt;
            }
            return std::pair(match.capturedStart(0),
                             match.capturedView(1).compare(u"rtept", Qt::CaseInsensitive) == 0);
        }
    }

    // The nearest closing tag at or after from, or -1. The last answer is kept: an open point
    // followed by many others would otherwise search the same long stretch again and again.
    qsizetype closingAfter(bool route, qsizetype from)
    {
        qsizetype &known = route ? m_routeClose : m_trackClose;
        bool &searched = route ? m_routeSearched : m_trackSearched;
        if (searched && (known < 0 || known >= from)) {
            return known;
        }
        searched = true;
        known = indexOfTag(m_text, route ? u"</rtept>" : u"</trkpt>", from);
        return known;
    }

    View m_text;
    NextText<View> m_gt{m_text, u">"};
    qsizetype m_from = 0;
    qsizetype m_trackClose = -1;
    qsizetype m_routeClose = -1;
    bool m_trackSearched = false;
    bool m_routeSearched = false;
};

namespace {

// What parseGpx() reads, over UTF-16 text or over text in ASCII as the file's own bytes (half the
// memory of a long track's text).
template <typename View>
ParsedActivity readGpx(View text)
{
    ParsedActivity result;
    result.format = u"gpx"_s;
    bool allTimed = true;
    GpxPoints<View> points(text);
    while (const auto found = points.next()) {
        const auto attrs = attributes(found->attrs);
        const auto lat = toDouble(attribute(attrs, u"lat"_s));
        const auto lng = toDouble(attribute(attrs, u"lon"_s));
        if (!lat || !lng) {
            continue;
        }
        const View content = found->content;
        ActPt point;
        point.lat = *lat;
        point.lng = *lng;
        const auto [timeText, eleText, hrTag, heartRateTag] =
            tags(content, std::array{Tag::Time, Tag::Ele, Tag::Hr, Tag::HeartRate});
        point.t = parseTime(timeText).value_or(0);
        point.alt = toDouble(eleText);
        const auto hrText = hrTag ? hrTag : heartRateTag;
        if (const auto hr = toInt(hrText); hr && *hr > 0) {
            point.hr = hr;
        }
        allTimed = allTimed && point.t > 0;
        result.points.append(point);
    }
    if (result.points.isEmpty()) {
        throw ActivityFileException(u"GPX tidak berisi titik rute."_s);
    }

    const View track = firstTrack(text).value_or(text);
    const qsizetype segment = track.indexOf(u"<trkseg");
    auto title = tag(segment < 0 ? track : track.left(segment), Tag::Name);
    if (!title) {
        title = tag(text, Tag::Name);
    }
    result.title = title ? unescape(title->toString()) : QString();

    if (const auto creator = gpxCreator(text)) {
        result.device = unescape(*creator);
    }
    if (const auto type = tag(track, Tag::Type)) {
        result.sport = sportFromText(type->toString());
    }
    if (allTimed) {
        sortByTime(result.points);
        result.startedAt = localTime(result.points.first().t);
        result.elapsedS = (result.points.last().t - result.points.first().t) / 1000;
    }
    return result;
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

ParsedActivity parseGpx(const QString &input)
{
    const QString text = validUtf16(input);
    return readGpx(QStringView(text));
}

ParsedActivity parseTcx(const QString &input)
{
    const QString text = validUtf16(input);
    // "<Activity\b([^>]*)>" and its content up to the nearest "</Activity>": the opening's end is
    // the first ">" after its name, and when nothing closes the first opening, nothing closes a
    // later one either.
    static const QRegularExpression activityPattern(uR"(<Activity\b)"_s, kCaseless);
    const auto opening = activityPattern.match(text);
    const qsizetype nameEnd = opening.hasMatch() ? opening.capturedEnd(0) : -1;
    const qsizetype openingEnd = nameEnd < 0 ? -1 : text.indexOf(u'>', nameEnd);
    const qsizetype closing =
        openingEnd < 0 ? -1 : indexOfTag(text, u"</Activity>", openingEnd + 1);
    if (closing < 0) {
        throw ActivityFileException(u"TCX tidak berisi aktivitas."_s);
    }
    const QStringView activity = QStringView(text).mid(openingEnd + 1, closing - openingEnd - 1);
    const QStringView activityAttrs = QStringView(text).mid(nameEnd, openingEnd - nameEnd);
    ParsedActivity result;
    result.format = u"tcx"_s;

    if (const auto sport = QuotedValueFinder(activityAttrs, u"Sport", Qt::CaseSensitive).find()) {
        result.sport = sportFromText(*sport);
    }

    // Every "<Trackpoint>([\s\S]*?)</Trackpoint>" in turn (any letter case); once an opening has
    // no closing after it, no later one has.
    qsizetype pointFrom = 0;
    while (true) {
        const qsizetype open = indexOfTag(activity, u"<Trackpoint>", pointFrom);
        const qsizetype close = open < 0 ? -1 : indexOfTag(activity, u"</Trackpoint>", open + 12);
        if (close < 0) {
            break;
        }
        pointFrom = close + 13;
        const QStringView content = activity.mid(open + 12, close - open - 12);
        const auto [timeText, bpm, latText, lngText, altText] =
            tags(content, std::array{Tag::Time, Tag::HeartRateBpm, Tag::LatitudeDegrees,
                                     Tag::LongitudeDegrees, Tag::AltitudeMeters});
        const auto t = parseTime(timeText);
        if (!t) {
            continue;
        }
        std::optional<int> hr;
        if (bpm) {
            hr = toInt(tag(*bpm, Tag::Value));
        }
        const auto lat = toDouble(latText);
        const auto lng = toDouble(lngText);
        if (lat && lng) {
            ActPt point;
            point.t = *t;
            point.lat = *lat;
            point.lng = *lng;
            point.alt = toDouble(altText);
            point.hr = hr;
            result.points.append(point);
        } else if (hr && *hr > 0) {
            result.hr.append(HrSample{*t, *hr});
        }
    }

    static const QRegularExpression lapPattern(uR"(<Lap\b)"_s, kCaseless);
    double totalTime = 0;
    double distance = 0;
    double calories = 0;
    qsizetype from = 0;
    while (const auto lapSpan = findSpan(activity, lapPattern, u"</Lap>", from)) {
        from = lapSpan->end;
        QStringView lap = lapSpan->whole;
        if (const qsizetype track = lap.indexOf(u"<Track>"); track >= 0) {
            lap = lap.left(track);
        }
        totalTime += toDouble(tag(lap, Tag::TotalTimeSeconds)).value_or(0);
        distance += toDouble(tag(lap, Tag::DistanceMeters)).value_or(0);
        calories += toDouble(tag(lap, Tag::Calories)).value_or(0);
    }

    const auto id = parseTime(tag(activity, Tag::Id));
    if (const auto creator = tag(activity, Tag::Creator)) {
        if (const auto name = tag(*creator, Tag::Name)) {
            result.device = unescape(name->toString());
        }
    }
    if (result.points.isEmpty() && result.hr.isEmpty() && totalTime <= 0) {
        throw ActivityFileException(u"TCX tidak berisi data."_s);
    }
    sortByTime(result.points);
    if (id) {
        result.startedAt = localTime(*id);
    } else if (!result.points.isEmpty()) {
        result.startedAt = localTime(result.points.first().t);
    }
    if (totalTime > 0) {
        result.movingS = static_cast<qint64>(std::round(totalTime));
    }
    if (distance > 0) {
        result.distanceM = distance;
    }
    if (calories > 0) {
        result.calories = calories;
    }
    return result;
}

ParsedActivity parseActivityFile(const QByteArray &bytes, const QString &name)
{
    if (bytes.size() >= 12 && bytes.mid(8, 4) == ".FIT") {
        return parseFit(bytes);
    }
    const QString head = QString::fromUtf8(bytes.left(4096));
    const QString lowerName = name.toLower();
    if (head.contains(u"<TrainingCenterDatabase") || lowerName.endsWith(u".tcx")) {
        return parseTcx(QString::fromUtf8(bytes));
    }
    if (head.contains(u"<gpx") || lowerName.endsWith(u".gpx")) {
        // A file in ASCII reads the same as its decoded text: it is read as it stands. A mark of
        // the byte order before the first tag is in no element and no value.
        const QByteArrayView body = bytes.startsWith("\xEF\xBB\xBF")
                                        ? QByteArrayView(bytes).sliced(3)
                                        : QByteArrayView(bytes);
        return isAscii(body) ? readGpx(QLatin1StringView(body.data(), body.size()))
                             : parseGpx(QString::fromUtf8(bytes));
    }
    throw ActivityFileException(u"Format tidak dikenali. Gunakan berkas GPX, TCX, atau FIT."_s);
}

std::optional<Sport> sportFromText(const QString &text)
{
    const QString t = text.toLower().trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    if (t == u"9") {
        return Sport::Run;
    }
    if (t == u"1") {
        return Sport::Ride;
    }
    struct Rule
    {
        QStringList words;
        Sport sport;
    };
    static const Rule rules[] = {
        {{u"run"_s, u"lari"_s, u"jog"_s}, Sport::Run},
        {{u"hik"_s, u"trek"_s, u"mountaineer"_s}, Sport::Hike},
        {{u"walk"_s, u"jalan"_s}, Sport::Walk},
        {{u"bik"_s, u"cycl"_s, u"ride"_s, u"sepeda"_s}, Sport::Ride},
        {{u"swim"_s, u"renang"_s}, Sport::Swim},
        {{u"train"_s, u"workout"_s, u"fitness"_s, u"strength"_s}, Sport::Workout},
    };
    for (const auto &rule : rules) {
        for (const auto &word : rule.words) {
            if (t.contains(word)) {
                return rule.sport;
            }
        }
    }
    return Sport::Other;
}

ActivityDraft draftFromParsed(const ParsedActivity &parsed, const QString &clientId, Sport sport)
{
    ActivityDraft draft;
    draft.clientId = clientId;
    draft.sport = sport;
    draft.title = parsed.title;
    draft.source = u"import"_s;
    draft.sourceApp = parsed.format.toUpper();
    draft.device = parsed.device;
    draft.startedAt = parsed.start().value_or(core::Clock::instance().now());
    draft.movingS = parsed.movingS;
    draft.elapsedS = parsed.elapsedS;
    // With a track the server measures the distance itself.
    if (parsed.points.size() < 2) {
        draft.distanceM = parsed.distanceM;
    }
    draft.calories = parsed.calories;
    // A track whose points all have a time (the usual one) shares its list instead of copying
    // hundreds of thousands of points.
    const bool allTimed = std::all_of(parsed.points.cbegin(), parsed.points.cend(),
                                      [](const ActPt &point) { return point.t > 0; });
    if (allTimed) {
        draft.points = parsed.points;
    } else {
        for (const auto &point : parsed.points) {
            if (point.t > 0) {
                draft.points.append(point);
            }
        }
    }
    draft.hr = parsed.hr;
    return draft;
}

QString fileClientId(const QByteArray &bytes)
{
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    return u"file:"_s + QString::fromLatin1(digest.left(32));
}

} // namespace velto::activity
