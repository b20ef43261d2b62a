#include "features/activity/activity_files.h"

#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>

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
    const ParsedActivity parsed = parseGpx(gpx);
    ASSERT_EQ(parsed.points.size(), kPoints);
    EXPECT_EQ(parsed.points.front().lat, 1.5);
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
                        "movingS":12.9,"avgHr":140.0})"));
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->sport, Sport::Other);
    EXPECT_EQ(lenient->source, u"manual"_s);
    EXPECT_FALSE(lenient->endedAt);
    EXPECT_EQ(lenient->movingS, 12);
    EXPECT_EQ(lenient->avgHr, 140);
}

} // namespace
