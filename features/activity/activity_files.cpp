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

// The pattern of an element of that name with any namespace prefix and attributes, up to the
// nearest closing tag of the same name; the content is the first capture.
QRegularExpression elementPattern(const QString &name)
{
    return QRegularExpression(u"<(?:\\w+:)?"_s + name +
                                  u"(?:\\s[^>]*)?>([\\s\\S]*?)</(?:\\w+:)?"_s + name + u'>',
                              kCaseless);
}

// The elements the readers look for; each pattern is made once and only read afterwards.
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

const QRegularExpression &tagPattern(Tag tag)
{
    static const std::array<QRegularExpression, 16> patterns = [] {
        const char16_t *names[] = {u"name",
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
        std::array<QRegularExpression, 16> table;
        for (std::size_t i = 0; i < table.size(); ++i) {
            table.at(i) = elementPattern(QString::fromUtf16(names[i]));
        }
        return table;
    }();
    return patterns.at(static_cast<std::size_t>(tag));
}

// The trimmed content of the first element of that name, or none.
std::optional<QStringView> tag(QStringView text, Tag name)
{
    const auto match =
        tagPattern(name).match(text, 0, QRegularExpression::NormalMatch,
                               QRegularExpression::DontCheckSubjectStringMatchOption);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.capturedView(1).trimmed();
}

QString unescape(QString text)
{
    text.replace(u"&lt;"_s, u"<"_s);
    text.replace(u"&gt;"_s, u">"_s);
    text.replace(u"&quot;"_s, u"\""_s);
    text.replace(u"&apos;"_s, u"'"_s);
    text.replace(u"&amp;"_s, u"&"_s);
    return text;
}

const QRegularExpression &attrPattern()
{
    static const QRegularExpression pattern(uR"((\w+)\s*=\s*["']([^"']*)["'])"_s);
    return pattern;
}

QHash<QString, QString> attributes(QStringView text)
{
    QHash<QString, QString> result;
    auto it = attrPattern().globalMatch(text, 0, QRegularExpression::NormalMatch,
                                        QRegularExpression::DontCheckSubjectStringMatchOption);
    while (it.hasNext()) {
        const auto match = it.next();
        result.insert(match.capturedView(1).toString().toLower(), match.captured(2));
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
template <typename T>
std::optional<T> toNumber(std::optional<QStringView> text)
{
    if (!text) {
        return std::nullopt;
    }
    QStringView view = text->trimmed();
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

std::optional<int> toInt(std::optional<QStringView> text)
{
    return toNumber<int>(text);
}

// An ISO 8601 date-time in milliseconds since the Unix epoch: a zone gives that instant, no
// zone reads the device's local time; a date alone means its midnight.
std::optional<qint64> parseTime(std::optional<QStringView> text)
{
    if (!text) {
        return std::nullopt;
    }
    // Read by hand: a pattern per point was a large share of reading a long track.
    const QStringView t = text->trimmed();
    qsizetype i = 0;
    const auto digits = [&t, &i](int count) -> std::optional<int> {
        int value = 0;
        for (int k = 0; k < count; ++k, ++i) {
            if (i >= t.size() || !t.at(i).isDigit() || t.at(i).unicode() > '9') {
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
    while (i < t.size() && t.at(i).isSpace()) {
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
struct Span
{
    QRegularExpressionMatch open;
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
    const qsizetype closing = text.indexOf(close, start, Qt::CaseInsensitive);
    if (closing < 0) {
        return std::nullopt;
    }
    Span span;
    span.content = text.mid(start, closing - start);
    span.whole = text.mid(match.capturedStart(0), closing + close.size() - match.capturedStart(0));
    span.end = closing + close.size();
    span.open = std::move(match);
    return span;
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

// The track and route points of a GPX text in document order, as the pattern
// "<(trkpt|rtept)\b([^>]*?)(/>|>([\s\S]*?)</\1>)" matches them one after another, found without
// running it: over a huge file a point left open sends its non-greedy content to the end of the
// text, where the pattern library gives up and every later point would be lost. A point whose
// closing tag never comes is no point, and the search goes on after its opening.
class GpxPoints
{
public:
    struct Point
    {
        QStringView attrs;
        QStringView content;
    };

    explicit GpxPoints(QStringView text) : m_text(text) {}

    std::optional<Point> next()
    {
        static const QRegularExpression opening(uR"(<(trkpt|rtept)\b)"_s, kCaseless);
        while (m_from < m_text.size()) {
            const auto match = opening.match(m_text, m_from, QRegularExpression::NormalMatch,
                                             QRegularExpression::DontCheckSubjectStringMatchOption);
            if (!match.hasMatch()) {
                m_from = m_text.size();
                return std::nullopt;
            }
            m_from = match.capturedStart(0) + 1;
            const qsizetype attrsFrom = match.capturedEnd(0);
            const qsizetype gt = m_text.indexOf(u'>', attrsFrom);
            if (gt < 0) {
                m_from = m_text.size();
                return std::nullopt;
            }
            if (gt > attrsFrom && m_text.at(gt - 1) == u'/') {
                m_from = gt + 1;
                return Point{m_text.mid(attrsFrom, gt - 1 - attrsFrom), {}};
            }
            const bool route = match.capturedView(1).compare(u"rtept", Qt::CaseInsensitive) == 0;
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
        known = m_text.indexOf(route ? u"</rtept>" : u"</trkpt>", from, Qt::CaseInsensitive);
        return known;
    }

    QStringView m_text;
    qsizetype m_from = 0;
    qsizetype m_trackClose = -1;
    qsizetype m_routeClose = -1;
    bool m_trackSearched = false;
    bool m_routeSearched = false;
};

ParsedActivity parseGpx(const QString &input)
{
    const QString text = validUtf16(input);
    ParsedActivity result;
    result.format = u"gpx"_s;
    bool allTimed = true;
    GpxPoints points(text);
    while (const auto found = points.next()) {
        const auto attrs = attributes(found->attrs);
        const auto lat = toDouble(attribute(attrs, u"lat"_s));
        const auto lng = toDouble(attribute(attrs, u"lon"_s));
        if (!lat || !lng) {
            continue;
        }
        const QStringView content = found->content;
        ActPt point;
        point.lat = *lat;
        point.lng = *lng;
        point.t = parseTime(tag(content, Tag::Time)).value_or(0);
        point.alt = toDouble(tag(content, Tag::Ele));
        auto hrText = tag(content, Tag::Hr);
        if (!hrText) {
            hrText = tag(content, Tag::HeartRate);
        }
        if (const auto hr = toInt(hrText); hr && *hr > 0) {
            point.hr = hr;
        }
        allTimed = allTimed && point.t > 0;
        result.points.append(point);
    }
    if (result.points.isEmpty()) {
        throw ActivityFileException(u"GPX tidak berisi titik rute."_s);
    }

    static const QRegularExpression trackPattern(uR"(<trk\b)"_s, kCaseless);
    const auto trackSpan = findSpan(text, trackPattern, u"</trk>");
    const QStringView track = trackSpan ? trackSpan->whole : QStringView(text);
    const qsizetype segment = track.indexOf(u"<trkseg");
    auto title = tag(segment < 0 ? track : track.left(segment), Tag::Name);
    if (!title) {
        title = tag(text, Tag::Name);
    }
    result.title = title ? unescape(title->toString()) : QString();

    static const QRegularExpression creatorPattern(
        uR"re(<gpx[^>]*?creator\s*=\s*(?:"([^"]*)"|'([^']*)'))re"_s, kCaseless);
    if (const auto creator = creatorPattern.match(QStringView(text)); creator.hasMatch()) {
        result.device =
            unescape(creator.capturedLength(1) > 0 ? creator.captured(1) : creator.captured(2));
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

ParsedActivity parseTcx(const QString &input)
{
    const QString text = validUtf16(input);
    static const QRegularExpression activityPattern(uR"(<Activity\b([^>]*)>)"_s, kCaseless);
    const auto activitySpan = findSpan(text, activityPattern, u"</Activity>");
    if (!activitySpan) {
        throw ActivityFileException(u"TCX tidak berisi aktivitas."_s);
    }
    const QStringView activity = activitySpan->content;
    ParsedActivity result;
    result.format = u"tcx"_s;

    static const QRegularExpression sportPattern(uR"re(Sport\s*=\s*(?:"([^"]*)"|'([^']*)'))re"_s);
    if (const auto sport = sportPattern.match(activitySpan->open.capturedView(1));
        sport.hasMatch()) {
        result.sport =
            sportFromText(sport.capturedLength(1) > 0 ? sport.captured(1) : sport.captured(2));
    }

    static const QRegularExpression trackpointPattern(uR"(<Trackpoint>([\s\S]*?)</Trackpoint>)"_s,
                                                      kCaseless);
    auto points = trackpointPattern.globalMatch(activity);
    while (points.hasNext()) {
        const QStringView content = points.next().capturedView(1);
        const auto t = parseTime(tag(content, Tag::Time));
        if (!t) {
            continue;
        }
        std::optional<int> hr;
        if (const auto bpm = tag(content, Tag::HeartRateBpm)) {
            hr = toInt(tag(*bpm, Tag::Value));
        }
        const auto lat = toDouble(tag(content, Tag::LatitudeDegrees));
        const auto lng = toDouble(tag(content, Tag::LongitudeDegrees));
        if (lat && lng) {
            ActPt point;
            point.t = *t;
            point.lat = *lat;
            point.lng = *lng;
            point.alt = toDouble(tag(content, Tag::AltitudeMeters));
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
        return parseGpx(QString::fromUtf8(bytes));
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
    for (const auto &point : parsed.points) {
        if (point.t > 0) {
            draft.points.append(point);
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
