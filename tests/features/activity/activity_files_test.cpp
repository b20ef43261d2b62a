#include "features/activity/activity_files.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

using namespace Qt::Literals::StringLiterals;
using namespace velto::activity;
using velto::core::Json;

namespace {

qint64 utcMs(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

QString errorOf(const std::function<void()> &parse)
{
    try {
        parse();
    } catch (const ActivityFileException &e) {
        return e.message();
    }
    return u"(no error)"_s;
}

const char kGpx[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="Pelacak &amp; Co" xmlns:gpxtpx="urn:ext">
  <metadata><name>Dokumen</name></metadata>
  <trk>
    <name>Lari pagi &amp;amp; santai</name>
    <type>Trail Running</type>
    <trkseg>
      <trkpt lat="-6.2001" lon="106.8001"><ele>12.5</ele><time>2026-03-01T10:30:00.900Z</time>
        <extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>0</gpxtpx:hr></gpxtpx:TrackPointExtension></extensions>
        <name>titik</name></trkpt>
      <trkpt lat='-6.2000' lon='106.8000'><time>2026-03-01T17:00:00+07:00</time>
        <extensions><gpxtpx:hr>141</gpxtpx:hr></extensions></trkpt>
      <trkpt lat="x" lon="106.8"><time>2026-03-01T10:10:00Z</time></trkpt>
      <trkpt lon="106.8"/>
      <trkpt lat="-6.2002" lon="106.8002"><time>2026-03-01T10:15:00Z</time><heartrate>150</heartrate></trkpt>
    </trkseg>
  </trk>
</gpx>)";

TEST(GpxReader, ReadsTrackSortedWithItsNamesAndTimes)
{
    const ParsedActivity gpx = parseGpx(QString::fromUtf8(kGpx));
    EXPECT_EQ(gpx.format, u"gpx"_s);
    EXPECT_EQ(gpx.title, u"Lari pagi &amp; santai"_s);
    EXPECT_EQ(gpx.device, u"Pelacak & Co"_s);
    EXPECT_EQ(gpx.sport, Sport::Run);
    ASSERT_EQ(gpx.points.size(), 3);
    EXPECT_EQ(gpx.points.at(0).t, utcMs("2026-03-01T10:00:00Z"));
    EXPECT_EQ(gpx.points.at(0).hr, 141);
    EXPECT_FALSE(gpx.points.at(0).alt);
    EXPECT_EQ(gpx.points.at(1).hr, 150);
    EXPECT_EQ(gpx.points.at(2).t, utcMs("2026-03-01T10:30:00.900Z"));
    EXPECT_EQ(gpx.points.at(2).alt, 12.5);
    EXPECT_FALSE(gpx.points.at(2).hr); // a rate of 0 is no reading
    EXPECT_EQ(gpx.points.at(2).lat, -6.2001);
    EXPECT_EQ(gpx.elapsedS, 1800);
    ASSERT_TRUE(gpx.startedAt);
    EXPECT_EQ(gpx.startedAt->toMSecsSinceEpoch(), utcMs("2026-03-01T10:00:00Z"));
    EXPECT_TRUE(gpx.hr.isEmpty());
    EXPECT_FALSE(gpx.movingS || gpx.distanceM || gpx.calories);
}

TEST(GpxReader, UntimedRoutesAndFirstPointsWithoutTime)
{
    const ParsedActivity route =
        parseGpx(u"<gpx><rte><name>Rute &lt;1&gt;</name><rtept lat=\"1\" lon=\"2\"/>"
                 u"<rtept lat=\"1.5\" lon=\"2.5\"></rtept></rte></gpx>"_s);
    ASSERT_EQ(route.points.size(), 2);
    EXPECT_EQ(route.points.at(0).t, 0);
    EXPECT_EQ(route.title, u"Rute <1>"_s);
    EXPECT_FALSE(route.startedAt);
    EXPECT_FALSE(route.elapsedS);
    EXPECT_FALSE(route.start());

    // The first point lacks a time: the start is the first point that has one, not 1970.
    const ParsedActivity partly =
        parseGpx(u"<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"></trkpt>"
                 u"<trkpt lat=\"1\" lon=\"2\"><time>2026-03-01T08:00:00Z</time></trkpt>"
                 u"<trkpt lat=\"1\" lon=\"2\"><time>2026-03-01T07:00:00Z</time></trkpt>"
                 u"</trkseg></trk></gpx>"_s);
    EXPECT_FALSE(partly.startedAt);
    EXPECT_EQ(partly.points.at(1).t, utcMs("2026-03-01T08:00:00Z")); // document order kept
    ASSERT_TRUE(partly.start());
    EXPECT_EQ(partly.start()->toMSecsSinceEpoch(), utcMs("2026-03-01T08:00:00Z"));
    EXPECT_EQ(partly.start()->timeSpec(), Qt::LocalTime);

    EXPECT_EQ(errorOf([] { (void)parseGpx(u"<gpx><trkpt lat=\"1\"/><rtept lon=\"2\"/></gpx>"_s); }),
              u"GPX tidak berisi titik rute."_s);
}

TEST(GpxReader, TimeTexts)
{
    const struct
    {
        const char16_t *time;
        qint64 want;
    } cases[] = {
        {u"2026-03-01T10:00:00Z", utcMs("2026-03-01T10:00:00Z")},
        {u"2026-03-01 10:00:00.1239Z", utcMs("2026-03-01T10:00:00.123Z")},
        {u"2026-03-01T12:30:00+02:30", utcMs("2026-03-01T10:00:00Z")},
        {u"2026-03-01T05:00:00-0500", utcMs("2026-03-01T10:00:00Z")},
        {u"2026-03-01", QDateTime(QDate(2026, 3, 1), QTime(0, 0)).toMSecsSinceEpoch()},
        {u"2026-03-01T10:00:00", QDateTime(QDate(2026, 3, 1), QTime(10, 0)).toMSecsSinceEpoch()},
        {u"kemarin", 0},
        {u"2026-02-30T10:00:00Z", 0},
    };
    for (const auto &c : cases) {
        const QString text = u"<gpx><trkpt lat=\"1\" lon=\"2\"><time>"_s +
                             QString::fromUtf16(c.time) + u"</time></trkpt></gpx>"_s;
        EXPECT_EQ(parseGpx(text).points.at(0).t, c.want)
            << QString::fromUtf16(c.time).toStdString();
    }
}

const char kTcx[] = R"(<?xml version="1.0"?>
<TrainingCenterDatabase xmlns="urn:tcx">
  <Activities>
    <Activity Sport="Biking">
      <Id>2026-03-02T06:00:00Z</Id>
      <Lap StartTime="2026-03-02T06:00:00Z">
        <TotalTimeSeconds>1000.25</TotalTimeSeconds><DistanceMeters>5000</DistanceMeters>
        <Calories>120</Calories>
        <Track>
          <Trackpoint><Time>2026-03-02T06:10:00Z</Time>
            <Position><LatitudeDegrees>-6.3</LatitudeDegrees><LongitudeDegrees>106.9</LongitudeDegrees></Position>
            <AltitudeMeters>40.5</AltitudeMeters><DistanceMeters>99999</DistanceMeters>
            <HeartRateBpm><Value>0</Value></HeartRateBpm></Trackpoint>
          <Trackpoint><Time>2026-03-02T06:05:00Z</Time>
            <Position><LatitudeDegrees>-6.2</LatitudeDegrees><LongitudeDegrees>106.8</LongitudeDegrees></Position></Trackpoint>
          <Trackpoint><Time>2026-03-02T06:06:00Z</Time><HeartRateBpm><Value>130</Value></HeartRateBpm></Trackpoint>
          <Trackpoint><Time>2026-03-02T06:07:00Z</Time></Trackpoint>
          <Trackpoint><HeartRateBpm><Value>131</Value></HeartRateBpm></Trackpoint>
        </Track>
      </Lap>
      <Lap><TotalTimeSeconds>800.25</TotalTimeSeconds><DistanceMeters>3000</DistanceMeters></Lap>
      <Creator><Name>Jam Sepeda &amp; GPS</Name></Creator>
    </Activity>
    <Activity Sport="Running"><Id>2020-01-01T00:00:00Z</Id></Activity>
  </Activities>
  <Author><Name>Penulis</Name></Author>
</TrainingCenterDatabase>)";

TEST(TcxReader, ReadsFirstActivityWithLapTotals)
{
    const ParsedActivity tcx = parseTcx(QString::fromUtf8(kTcx));
    EXPECT_EQ(tcx.format, u"tcx"_s);
    EXPECT_EQ(tcx.sport, Sport::Ride);
    EXPECT_EQ(tcx.device, u"Jam Sepeda & GPS"_s);
    EXPECT_TRUE(tcx.title.isEmpty());
    ASSERT_EQ(tcx.points.size(), 2);
    EXPECT_EQ(tcx.points.at(0).t, utcMs("2026-03-02T06:05:00Z"));
    EXPECT_EQ(tcx.points.at(1).alt, 40.5);
    EXPECT_EQ(tcx.points.at(1).hr, 0); // a positioned point keeps its rate of 0
    ASSERT_EQ(tcx.hr.size(), 1);
    EXPECT_EQ(tcx.hr.at(0), (HrSample{utcMs("2026-03-02T06:06:00Z"), 130}));
    EXPECT_EQ(tcx.startedAt->toMSecsSinceEpoch(), utcMs("2026-03-02T06:00:00Z"));
    EXPECT_EQ(tcx.movingS, 1801);     // 1800.5 rounded half away from zero
    EXPECT_EQ(tcx.distanceM, 8000.0); // the trackpoint's own distance is not the lap's
    EXPECT_EQ(tcx.calories, 120.0);
    EXPECT_FALSE(tcx.elapsedS);
}

TEST(TcxReader, LapsWithoutTrackAndFailures)
{
    const ParsedActivity laps = parseTcx(
        u"<TrainingCenterDatabase><Activity Sport='Other'><Id>2026-03-02T06:00:00Z</Id>"
        u"<Lap><TotalTimeSeconds>600</TotalTimeSeconds></Lap></Activity></TrainingCenterDatabase>"_s);
    EXPECT_TRUE(laps.points.isEmpty());
    EXPECT_EQ(laps.movingS, 600);
    EXPECT_FALSE(laps.distanceM);
    EXPECT_EQ(laps.startedAt->toMSecsSinceEpoch(), utcMs("2026-03-02T06:00:00Z"));
    EXPECT_EQ(laps.sport, Sport::Other);

    const ParsedActivity noId = parseTcx(
        u"<Activity><Trackpoint><Time>2026-03-02T07:00:00Z</Time><Position><LatitudeDegrees>1"
        u"</LatitudeDegrees><LongitudeDegrees>2</LongitudeDegrees></Position></Trackpoint>"
        u"</Activity>"_s);
    EXPECT_FALSE(noId.sport);
    EXPECT_EQ(noId.startedAt->toMSecsSinceEpoch(), utcMs("2026-03-02T07:00:00Z"));

    EXPECT_EQ(errorOf([] { (void)parseTcx(u"<TrainingCenterDatabase/>"_s); }),
              u"TCX tidak berisi aktivitas."_s);
    EXPECT_EQ(errorOf([] {
                  (void)parseTcx(u"<Activity Sport=\"Running\"><Lap><TotalTimeSeconds>0"
                                 u"</TotalTimeSeconds></Lap></Activity>"_s);
              }),
              u"TCX tidak berisi data."_s);
}

// Long files: the track, the activity and its laps span megabytes of points.
TEST(ActivityFiles, LongTracksKeepTheirNamesAndTotals)
{
    constexpr int kPoints = 100'000;
    QString gpx = u"<gpx><trk><name>Ultra</name><type>hiking</type><trkseg>"_s;
    QString tcx = u"<TrainingCenterDatabase><Activities><Activity Sport=\"Walking\"><Lap>"
                  u"<TotalTimeSeconds>36000</TotalTimeSeconds><Track>"_s;
    for (int i = 0; i < kPoints; ++i) {
        gpx += u"<trkpt lat=\"1.5\" lon=\"2.5\"><ele>10</ele></trkpt>\n"_s;
        tcx +=
            u"<Trackpoint><Time>2026-03-01T10:00:00Z</Time><Position><LatitudeDegrees>1"
            u"</LatitudeDegrees><LongitudeDegrees>2</LongitudeDegrees></Position></Trackpoint>\n"_s;
    }
    gpx += u"</trkseg></trk></gpx>"_s;
    tcx += u"</Track></Lap></Activity></Activities></TrainingCenterDatabase>"_s;
    const ParsedActivity longGpx = parseGpx(gpx);
    EXPECT_EQ(longGpx.points.size(), kPoints);
    EXPECT_EQ(longGpx.title, u"Ultra"_s);
    EXPECT_EQ(longGpx.sport, Sport::Hike);
    const ParsedActivity longTcx = parseTcx(tcx);
    EXPECT_EQ(longTcx.points.size(), kPoints);
    EXPECT_EQ(longTcx.sport, Sport::Walk);
    EXPECT_EQ(longTcx.movingS, 36000);

    // A lone surrogate in the text is no reason to fail or to read past it.
    const QString broken = u"<gpx><trk><name>A"_s + QChar(0xD800) +
                           u"</name><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>"_s;
    EXPECT_EQ(parseGpx(broken).points.size(), 1);
}

// A point left open in a huge hostile file is no point, and the points after it still count.
TEST(ActivityFiles, UnclosedPointDoesNotEndTheTrack)
{
    constexpr int kPoints = 1'500'000;
    QString gpx = u"<gpx><trk><trkseg><trkpt lat=\"9\" lon=\"9\"><ele>1</ele>\n"_s;
    for (int i = 0; i < kPoints; ++i)
        gpx += u"<trkpt lat=\"1.5\" lon=\"2.5\"/>\n"_s;
    gpx += u"</trkseg></trk></gpx>"_s;
    for (const ParsedActivity &parsed :
         {parseGpx(gpx), parseActivityFile(gpx.toLatin1(), u"a.gpx"_s)}) {
        ASSERT_EQ(parsed.points.size(), kPoints);
        EXPECT_EQ(parsed.points.front().lat, 1.5);
    }
}

TEST(ActivityFiles, RecognisesTheFormat)
{
    const QByteArray gpxPoint = "<trkpt lat=\"1\" lon=\"2\"/>";
    const QByteArray fitHead("\x0e\x10\x00\x00\x00\x00\x00\x00.FIT\x00", 13);
    const struct
    {
        QByteArray bytes;
        const char16_t *name;
        const char16_t *want; // the format read, or the error text
    } cases[] = {
        {"<gpx>" + gpxPoint + "</gpx>", u"catatan.txt", u"gpx"},
        {gpxPoint, u"RUTE.GPX", u"gpx"},
        {QByteArray(kTcx).replace("xmlns=\"urn:tcx\"", "<gpx"), u"x.gpx", u"tcx"},
        {QByteArray(kTcx), u"tanpa-nama", u"tcx"},
        {"Halo, ini catatan biasa.", u"catatan.txt",
         u"Format tidak dikenali. Gunakan berkas GPX, TCX, atau FIT."},
        {fitHead, u"lari.gpx", u"Berkas FIT rusak."},
        {"<gpx>\xff\xfe broken utf-8 " + gpxPoint, u"a.bin", u"gpx"},
    };
    for (const auto &c : cases) {
        QString got;
        try {
            got = parseActivityFile(c.bytes, QString::fromUtf16(c.name)).format;
        } catch (const ActivityFileException &e) {
            got = e.message();
        }
        EXPECT_EQ(got, QString::fromUtf16(c.want)) << QString::fromUtf16(c.name).toStdString();
    }
}

TEST(ActivityFiles, SportTexts)
{
    const struct
    {
        const char16_t *text;
        std::optional<Sport> want;
    } cases[] = {
        {u"Trail Running", Sport::Run},
        {u"Hiking", Sport::Hike},
        {u"E-Bike Ride", Sport::Ride},
        {u"Strength Training", Sport::Workout},
        {u"Treadmill", Sport::Other},
        {u"   ", std::nullopt},
        {u"Running then walking", Sport::Run},
        {u" 9 ", Sport::Run},
        {u"1", Sport::Ride},
        {u"JALAN santai", Sport::Walk},
        {u"renang", Sport::Swim},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sportFromText(QString::fromUtf16(c.text)), c.want)
            << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_FALSE(sportFromText(QString()));
}

TEST(ActivityFiles, ClientIdFollowsTheBytesOnly)
{
    EXPECT_EQ(fileClientId("abc"), u"file:a9993e364706816aba3e25717850c26c"_s);
    EXPECT_EQ(fileClientId(QByteArray(kGpx)), fileClientId(QByteArray(kGpx)));
    EXPECT_NE(fileClientId(QByteArray(kGpx)), fileClientId(QByteArray(kTcx)));
}

} // namespace

namespace {

TEST(ActivityDraftForm, DraftFromAFileAndItsUploadForm)
{
    ParsedActivity parsed;
    parsed.format = u"gpx"_s;
    parsed.title = u"Pagi"_s;
    parsed.device = u"Jam"_s;
    parsed.distanceM = 5000.4;
    parsed.calories = 210.6;
    ActPt untimed;
    untimed.lat = 1;
    untimed.lng = 2;
    ActPt timed = untimed;
    timed.t = utcMs("2026-03-01T10:00:00Z");
    parsed.points = {untimed};

    // One point: the file's distance stands; the start skips nothing it can use.
    const ActivityDraft single = draftFromParsed(parsed, u"file:ab"_s, Sport::Walk);
    EXPECT_EQ(single.distanceM, 5000.4);
    EXPECT_TRUE(single.points.isEmpty());

    parsed.points = {untimed, timed};
    const ActivityDraft draft = draftFromParsed(parsed, u"file:ab"_s, Sport::Walk);
    EXPECT_FALSE(draft.distanceM);
    ASSERT_EQ(draft.points.size(), 1);
    EXPECT_EQ(draft.points.at(0).t, timed.t);
    EXPECT_EQ(draft.toJson().dump(),
              R"({"clientId":"file:ab","sport":"walk","title":"Pagi","source":"import",)"
              R"("sourceApp":"GPX","device":"Jam","startedAt":"2026-03-01T10:00:00.000Z",)"
              R"("calories":211,"points":[{"t":1772359200000,"lat":1.0,"lng":2.0}]})");

    const auto back = ActivityDraft::fromJson(draft.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJson(), draft.toJson());
    EXPECT_EQ(back->startedAt.toMSecsSinceEpoch(), timed.t);
    EXPECT_FALSE(ActivityDraft::fromJson(Json{{"clientId", "x"}, {"startedAt", "kemarin"}}));
    const auto lenient = ActivityDraft::fromJson(
        Json::parse(R"({"startedAt":"2026-03-01T10:00:00Z","sport":"RUN","endedAt":"?",
                        "movingS":12.9,"avgHr":140.0,"elapsedS":1e300,
                        "steps":18446744073709551615})"));
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->sport, Sport::Other);
    EXPECT_EQ(lenient->source, u"manual"_s);
    EXPECT_FALSE(lenient->endedAt);
    EXPECT_EQ(lenient->movingS, 12);
    EXPECT_EQ(lenient->avgHr, 140);
    // Figures beyond any activity read as missing, not as a wrapped or undefined number.
    EXPECT_FALSE(lenient->elapsedS);
    EXPECT_FALSE(lenient->steps);
}

// The text form is the upload form to the byte, and reading it back, a point at a time, gives
// what reading the whole value gives, for odd texts as well.
TEST(ActivityDraftForm, TextFormIsTheUploadFormAndReadsBackTheSame)
{
    ActivityDraft full;
    full.clientId = u"rec_1/2"_s;
    full.sport = Sport::Ride;
    full.title = u"Gowes \"pagi\" – Monas"_s;
    full.description = u"baris\nbaru"_s;
    full.source = u"gps"_s;
    full.startedAt = QDateTime::fromMSecsSinceEpoch(utcMs("2026-03-01T10:00:00Z"), Qt::UTC);
    full.endedAt = full.startedAt.addSecs(600);
    full.movingS = 590;
    full.elapsedS = 600;
    full.distanceM = 4000.6;
    full.steps = 12;
    full.avgHr = 130;
    full.maxHr = 170;
    full.visibility = u"private"_s;
    ActPt point;
    point.t = utcMs("2026-03-01T10:00:01Z");
    point.lat = -6.1754123456;
    point.lng = 106.8271;
    point.alt = 12.34;
    point.acc = 4.56;
    point.spd = 3.219;
    point.hr = 131;
    point.mock = true;
    ActPt bare;
    bare.t = point.t + 1000;
    bare.lat = 1e-7;
    bare.lng = -0.0;
    full.points = {point, bare};
    full.hr = {HrSample{point.t, 140}};
    ActivityDraft manual;
    manual.clientId = u"manual_1"_s;
    manual.startedAt = full.startedAt;
    for (const ActivityDraft &draft : {full, manual}) {
        const QByteArray text = draft.toJsonText();
        EXPECT_EQ(text.toStdString(), draft.toJson().dump());
        const auto back = ActivityDraft::fromJsonText(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->toJson(), draft.toJson());
    }

    const std::string start = R"({"clientId":"x","startedAt":"2026-03-01T10:00:00Z")";
    const char *const texts[] = {
        // A key given twice: the last value counts, a list or not.
        R"(,"points":[{"t":1,"lat":1,"lng":2}],"points":[{"t":2,"lat":3,"lng":4}]})",
        R"(,"points":[{"t":1,"lat":1,"lng":2}],"points":5})",
        // Values that are no point, nested lists, and a list that is not at the top.
        R"(,"points":[7,null,[1,2],{"t":"x","lat":1,"lng":2},{"t":3,"lat":1,"lng":2,"x":[[]]}],)"
        R"("hr":[{"t":1,"bpm":90},{"bpm":1},[]],"extra":{"points":[{"t":1,"lat":1,"lng":2}]}})",
        R"(,"points":{"t":1,"lat":1,"lng":2}})",
    };
    for (const char *rest : texts) {
        const std::string text = start + rest;
        const auto streamed = ActivityDraft::fromJsonText(QByteArrayView(text));
        const auto whole = ActivityDraft::fromJson(Json::parse(text));
        ASSERT_TRUE(streamed && whole) << rest;
        EXPECT_EQ(streamed->toJson(), whole->toJson()) << rest;
    }
    // What is not one JSON value, or nests too deeply, is no draft.
    const std::string deep = start + R"(,"points":[{"t":1,"lat":1,"lng":2,"x":)" +
                             std::string(300, '[') + std::string(300, ']') + "}]}";
    for (const std::string &bad : {start, start + "}x", std::string("[1]"), deep})
        EXPECT_FALSE(ActivityDraft::fromJsonText(QByteArrayView(bad))) << bad.substr(0, 80);
}

} // namespace

namespace {

// The readers as the plain patterns would read a small file, to hold the hand-written search to
// the same answers.
struct PatternReading
{
    QString title;
    QString device;
    std::optional<Sport> sport;
    QList<std::pair<double, double>> points;
};

std::optional<QString> patternTag(const QString &text, const QString &name)
{
    const QRegularExpression pattern(u"<(?:\\w+:)?"_s + name +
                                         u"(?:\\s[^>]*)?>([\\s\\S]*?)</(?:\\w+:)?"_s + name + u'>',
                                     QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text);
    return match.hasMatch() ? std::optional(match.captured(1).trimmed()) : std::nullopt;
}

QString patternUnescape(QString text)
{
    return text.replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&quot;"_s, u"\""_s)
        .replace(u"&apos;"_s, u"'"_s)
        .replace(u"&amp;"_s, u"&"_s);
}

PatternReading patternGpx(const QString &text)
{
    constexpr auto caseless = QRegularExpression::CaseInsensitiveOption;
    PatternReading out;
    const QRegularExpression point(uR"(<(trkpt|rtept)\b([^>]*?)(/>|>([\s\S]*?)</\1>))"_s, caseless);
    const QRegularExpression attr(uR"((\w+)\s*=\s*["']([^"']*)["'])"_s);
    for (auto it = point.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QHash<QString, QString> attrs;
        for (auto a = attr.globalMatch(m.captured(2)); a.hasNext();) {
            const auto am = a.next();
            attrs.insert(am.captured(1).toLower(), am.captured(2));
        }
        bool latOk = false;
        bool lonOk = false;
        const double lat = attrs.value(u"lat"_s).toDouble(&latOk);
        const double lon = attrs.value(u"lon"_s).toDouble(&lonOk);
        if (latOk && lonOk)
            out.points.append({lat, lon});
    }
    const auto track = QRegularExpression(uR"(<trk\b[\s\S]*?</trk>)"_s, caseless).match(text);
    const QString first = track.hasMatch() ? track.captured(0) : text;
    const qsizetype segment = first.indexOf(u"<trkseg"_s);
    auto title = patternTag(segment < 0 ? first : first.left(segment), u"name"_s);
    if (!title)
        title = patternTag(text, u"name"_s);
    out.title = title ? patternUnescape(*title) : QString();
    const auto creator =
        QRegularExpression(uR"re(<gpx[^>]*?creator\s*=\s*(?:"([^"]*)"|'([^']*)'))re"_s, caseless)
            .match(text);
    if (creator.hasMatch())
        out.device = patternUnescape(creator.capturedLength(1) > 0 ? creator.captured(1)
                                                                   : creator.captured(2));
    if (const auto type = patternTag(first, u"type"_s))
        out.sport = sportFromText(*type);
    return out;
}

QString randomText(std::mt19937 &random, const std::vector<const char16_t *> &pieces, int count)
{
    QString text;
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    for (int i = 0; i < count; ++i)
        text += QString::fromUtf16(pieces[pick(random)]);
    return text;
}

} // namespace

// Thousands of small scrambled files read the same as the patterns read them.
TEST(ActivityFiles, ElementSearchAnswersAsThePatterns)
{
    // The last pieces hold letters outside ASCII that fold to the Latin ones of a tag's name (the
    // Kelvin sign to "k", the long s to "s").
    const std::vector<const char16_t *> pieces = {u"<name>",
                                                  u"</name>",
                                                  u"<g:NAME a='1'>",
                                                  u"</x:name>",
                                                  u"<name",
                                                  u">",
                                                  u"<",
                                                  u"</",
                                                  u"<trk>",
                                                  u"</trk>",
                                                  u"<trk a>",
                                                  u"<trkseg>",
                                                  u"<type>",
                                                  u"</type>",
                                                  u"Run",
                                                  u"hike",
                                                  u"<gpx",
                                                  u" creator=\"A\"",
                                                  u" CREATOR = 'B'",
                                                  u"creator=",
                                                  u"\"",
                                                  u"'",
                                                  u"<gpx creator='",
                                                  u"<trkpt lat=\"1\" lon=\"2\">",
                                                  u"</trkpt>",
                                                  u"<trkpt lat='3' lon='4'/>",
                                                  u"<rtept lon=\"6\" lat=\"5\">",
                                                  u"</rtept>",
                                                  u"<trkpt lat=\"7",
                                                  u" lon=\"8\"",
                                                  u"/>",
                                                  u" ",
                                                  u"\n",
                                                  u"x",
                                                  u"&amp;",
                                                  u"<namex>",
                                                  u"</name >",
                                                  u"<n:n:name>",
                                                  u"_:",
                                                  u"<name\t>",
                                                  u"</TR\u212APT>",
                                                  u"<tr\u212A>",
                                                  u"</tr\u212A>",
                                                  u"<gp\u017Fx",
                                                  u"\u00E9"};
    std::mt19937 random(116);
    for (int round = 0; round < 4000; ++round) {
        const QString text = randomText(random, pieces, 1 + static_cast<int>(random() % 30)) +
                             u"<trkpt lat=\"9\" lon=\"9\"/>"_s;
        SCOPED_TRACE(text.toStdString());
        const PatternReading want = patternGpx(text);
        // A file in ASCII is read from its bytes as they stand, after a mark of the byte order as
        // well: the same answers again.
        const bool ascii =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        for (const QByteArray &bytesBefore :
             {QByteArray(), QByteArray(""), QByteArray("\xEF\xBB\xBF")}) {
            const bool fromBytes = !bytesBefore.isNull();
            if (fromBytes && !ascii)
                continue;
            const auto read = [&] {
                return fromBytes ? parseActivityFile(bytesBefore + text.toLatin1(), u"a.gpx"_s)
                                 : parseGpx(text);
            };
            if (want.points.isEmpty()) {
                ASSERT_EQ(errorOf([&] { (void)read(); }), u"GPX tidak berisi titik rute."_s);
                continue;
            }
            const ParsedActivity got = read();
            ASSERT_EQ(got.title, want.title);
            ASSERT_EQ(got.device, want.device);
            ASSERT_EQ(got.sport, want.sport);
            ASSERT_EQ(got.points.size(), want.points.size());
            for (qsizetype i = 0; i < got.points.size(); ++i) {
                ASSERT_EQ(got.points[i].lat, want.points[i].first);
                ASSERT_EQ(got.points[i].lng, want.points[i].second);
            }
        }
    }

    // TCX: the activity's sport and maker, its trackpoints and laps; the last pieces with letters
    // outside ASCII again.
    const std::vector<const char16_t *> tcxPieces = {
        u"<Activity Sport=\"Biking\">",
        u"<Activity Sport='Running' x>",
        u"</Activity>",
        u"<Trackpoint>",
        u"</Trackpoint>",
        u"<Time>2026-01-01T00:00:00Z</Time>",
        u"<LatitudeDegrees>1</LatitudeDegrees><LongitudeDegrees>2</LongitudeDegrees>",
        u"<HeartRateBpm><Value>120</Value></HeartRateBpm>",
        u"<Id>2026-02-02T00:00:00Z</Id>",
        u"<Id>",
        u"<Creator><Name>Jam</Name></Creator>",
        u"<Lap>",
        u"</Lap>",
        u"<TotalTimeSeconds>60</TotalTimeSeconds>",
        u"<Track>",
        u" ",
        u"<",
        u">",
        u"<AltitudeMeters>7.5</AltitudeMeters>",
        u"<AltitudeMeters a='1'>",
        u"<TRAC\u212APOINT>",
        u"</Trac\u212Apoint>",
        u"<LatitudeDegree\u017F>1</LATITUDEDEGREES>"};
    for (int round = 0; round < 2000; ++round) {
        const QString body = randomText(random, tcxPieces, 1 + static_cast<int>(random() % 25));
        const QString text = u"<Activity Sport=\"Walking\">"_s + body +
                             u"<Lap><TotalTimeSeconds>1</TotalTimeSeconds></Lap></Activity>"_s;
        SCOPED_TRACE(text.toStdString());
        const auto activity = QRegularExpression(uR"(<Activity\b([^>]*)>([\s\S]*?)</Activity>)"_s,
                                                 QRegularExpression::CaseInsensitiveOption)
                                  .match(text);
        ASSERT_TRUE(activity.hasMatch());
        ParsedActivity got;
        try {
            got = parseTcx(text);
        } catch (const ActivityFileException &) {
            // Cut before its laps by a closing in the scramble: then its laps hold no time.
            double total = 0;
            for (auto it = QRegularExpression(uR"(<Lap\b[\s\S]*?</Lap>)"_s,
                                              QRegularExpression::CaseInsensitiveOption)
                               .globalMatch(activity.captured(2));
                 it.hasNext();) {
                QString lap = it.next().captured(0);
                lap = lap.left(lap.indexOf(u"<Track>"_s));
                total += patternTag(lap, u"totaltimeseconds"_s).value_or(QString()).toDouble();
            }
            ASSERT_EQ(total, 0);
            continue;
        }
        const auto sport = QRegularExpression(uR"re(Sport\s*=\s*(?:"([^"]*)"|'([^']*)'))re"_s)
                               .match(activity.captured(1));
        ASSERT_EQ(got.sport, sportFromText(sport.captured(1) + sport.captured(2)));
        const QString inside = activity.captured(2);
        int points = 0;
        int samples = 0;
        QList<std::pair<std::optional<double>, std::optional<int>>> placedValues;
        for (auto it = QRegularExpression(uR"(<Trackpoint>([\s\S]*?)</Trackpoint>)"_s,
                                          QRegularExpression::CaseInsensitiveOption)
                           .globalMatch(inside);
             it.hasNext();) {
            const QString content = it.next().captured(1);
            if (!patternTag(content, u"time"_s))
                continue;
            const bool placed = patternTag(content, u"latitudedegrees"_s) &&
                                patternTag(content, u"longitudedegrees"_s);
            points += placed ? 1 : 0;
            samples += !placed && patternTag(content, u"heartratebpm"_s) ? 1 : 0;
            if (placed) {
                const auto alt = patternTag(content, u"altitudemeters"_s);
                const auto bpm = patternTag(content, u"heartratebpm"_s);
                const auto value = bpm ? patternTag(*bpm, u"value"_s) : std::nullopt;
                placedValues.append(
                    {alt && !alt->isEmpty() ? std::optional(alt->toDouble()) : std::nullopt,
                     value ? std::optional(value->toInt()) : std::nullopt});
            }
        }
        ASSERT_EQ(got.points.size(), points);
        ASSERT_EQ(got.hr.size(), samples);
        // Every time is the same, so the points keep the order of the file.
        for (qsizetype i = 0; i < got.points.size(); ++i) {
            ASSERT_EQ(got.points[i].alt, placedValues[i].first);
            ASSERT_EQ(got.points[i].hr, placedValues[i].second);
        }
        const auto creator = patternTag(inside, u"creator"_s);
        const auto maker = creator ? patternTag(*creator, u"name"_s) : std::nullopt;
        ASSERT_EQ(got.device, maker.value_or(QString()));
        ASSERT_EQ(got.startedAt.has_value(),
                  patternTag(inside, u"id"_s).value_or(QString()).startsWith(u"2026"_s) ||
                      points > 0);
    }
}

// Files made to be slow: elements, points, attributes and quotes opened and never closed, each
// megabytes long. Each is read in a moment (the patterns took minutes on the larger ones).
TEST(ActivityFiles, UnclosedElementsAreReadInLinearTime)
{
    const auto repeat = [](const QString &piece, int times) { return piece.repeated(times); };
    const QString point = u"<trkpt lat=\"1\" lon=\"2\"/>"_s;
    const struct
    {
        const char *what;
        QString text;
        bool tcx;
    } cases[] = {
        {"names never closed", u"<gpx><trk>"_s + repeat(u"<name>x "_s, 300'000) + point, false},
        {"types never closed", u"<gpx><trk>"_s + repeat(u"<type a>"_s, 300'000) + point, false},
        {"point times never closed",
         u"<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\">"_s + repeat(u"<time>"_s, 300'000) +
             u"</trkpt>"_s,
         false},
        {"openings without an end", u"<gpx>"_s + repeat(u"<trkpt "_s, 300'000) + u">"_s + point,
         false},
        {"attributes never quoted shut",
         u"<gpx><trkpt lat=\"1\" lon=\"2\" "_s + repeat(u"a=\"b "_s, 300'000) + u"/>"_s, false},
        {"creators never quoted shut", repeat(u"<gpx creator=\"a>"_s, 200'000) + point, false},
        {"ids never closed",
         u"<Activity Sport=\"Running\">"_s + repeat(u"<Id>"_s, 300'000) + u"</Activity>"_s, true},
        {"trackpoints never closed",
         u"<Activity><Lap><TotalTimeSeconds>5</TotalTimeSeconds></Lap>"_s +
             repeat(u"<Trackpoint>"_s, 200'000) + u"</Activity>"_s,
         true},
        {"sports never quoted shut",
         u"<Activity "_s + repeat(u"Sport=\""_s, 300'000) +
             u"><Lap><TotalTimeSeconds>5</TotalTimeSeconds></Lap></Activity>"_s,
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer timer;
        timer.start();
        try {
            (void)(c.tcx ? parseTcx(c.text) : parseGpx(c.text));
        } catch (const ActivityFileException &) {
            // Refusing is as good an answer as any, as long as it comes soon.
        }
        EXPECT_LT(timer.elapsed(), 2000);
        if (!c.tcx) {
            // The same file read from its bytes, as an ASCII file is.
            timer.restart();
            try {
                (void)parseActivityFile(c.text.toLatin1(), u"a.gpx"_s);
            } catch (const ActivityFileException &) {
            }
            EXPECT_LT(timer.elapsed(), 2000);
        }
    }
}
