#include "features/activity/activity_files.h"
#include "features/activity/activity_import_state.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <map>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace velto::activity;

namespace {

constexpr qint64 kFitEpochMs = 631065600LL * 1000;

struct Field
{
    quint8 number;
    quint8 size;
    quint8 baseType;
};

// Writes FIT files field by field, with the byte order and sizes each definition declares.
class FitWriter
{
public:
    void define(int local, int global, std::vector<Field> fields, bool bigEndian = false,
                std::vector<quint8> developerSizes = {})
    {
        m_records.append(char(0x40 | (developerSizes.empty() ? 0 : 0x20) | local));
        m_records.append('\0');
        m_records.append(char(bigEndian ? 1 : 0));
        putUint(global, 2, bigEndian);
        m_records.append(char(fields.size()));
        for (const auto &f : fields) {
            m_records.append(char(f.number)).append(char(f.size)).append(char(f.baseType));
        }
        if (!developerSizes.empty()) {
            m_records.append(char(developerSizes.size()));
            for (const quint8 size : developerSizes) {
                m_records.append('\0').append(char(size)).append('\0');
            }
        }
        m_defs[local] = {fields, bigEndian};
    }

    void data(int local, std::vector<qint64> values) { write(char(local), local, values); }

    void compressed(int local, int timeOffset, std::vector<qint64> values)
    {
        write(char(0x80 | (local << 5) | timeOffset), local, values);
    }

    void raw(const QByteArray &bytes) { m_records.append(bytes); }

    [[nodiscard]] QByteArray file(int headerSize = 14) const
    {
        QByteArray out;
        out.append(char(headerSize)).append('\x10').append("\x00\x00", 2);
        const auto size = static_cast<quint32>(m_records.size());
        for (int i = 0; i < 4; ++i) {
            out.append(char((size >> (8 * i)) & 0xFF));
        }
        out.append(".FIT").append("\x00\x00", 2);
        return out + m_records + QByteArray("\x00\x00", 2);
    }

private:
    struct Def
    {
        std::vector<Field> fields;
        bool bigEndian = false;
    };

    void putUint(quint64 value, int size, bool bigEndian)
    {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (bigEndian ? size - 1 - i : i);
            // A field wider than the value (a string) has zeros beyond its eight bytes.
            m_records.append(shift < 64 ? char((value >> shift) & 0xFF) : '\0');
        }
    }

    void write(char header, int local, const std::vector<qint64> &values)
    {
        m_records.append(header);
        const Def &def = m_defs.at(local);
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            putUint(static_cast<quint64>(values.at(i)), def.fields.at(i).size, def.bigEndian);
        }
    }

    QByteArray m_records;
    std::map<int, Def> m_defs;
};

constexpr quint8 kUint8 = 0x02;
constexpr quint8 kUint16 = 0x84;
constexpr quint8 kSint32 = 0x85;
constexpr quint8 kUint32 = 0x86;

qint64 semicircles(double degrees)
{
    return static_cast<qint64>(degrees / 180.0 * 2147483648.0) & 0xFFFFFFFF;
}

QString errorOf(const QByteArray &bytes)
{
    try {
        (void)parseFit(bytes);
    } catch (const ActivityFileException &e) {
        return e.message();
    }
    return u"(no error)"_s;
}

TEST(FitReader, ReadsMakerSportSessionsAndTrack)
{
    FitWriter fit;
    fit.define(0, 0, {{1, 2, kUint16}});
    fit.data(0, {1});  // Garmin
    fit.data(0, {23}); // a later maker does not replace the first
    fit.define(1, 12, {{0, 1, kUint8}});
    fit.data(1, {1}); // run, before a session that says ride
    fit.define(2, 20,
               {{253, 4, kUint32},
                {0, 4, kSint32},
                {1, 4, kSint32},
                {2, 2, kUint16},
                {78, 4, kUint32},
                {3, 1, kUint8},
                {6, 2, kUint16},
                {73, 4, kUint32},
                {7, 16, 0x07}}, // a string field, skipped by its size
               false, {3});
    const qint64 ts = 1000000030; // low five bits 30
    fit.data(2, {ts, semicircles(-6.2), semicircles(106.8), 3000, 2500, 120, 2500, 0xFFFFFFFF, 0});
    // Developer bytes follow the fields; the writer does not know them, so add them by hand.
    fit.raw(QByteArray("\x01\x02\x03", 3));
    // Compressed timestamps: offset 2 after low bits 30 rolls over to 4 s later.
    fit.define(3, 20, {{0, 4, kSint32}, {1, 4, kSint32}, {3, 1, kUint8}});
    fit.compressed(3, 2, {semicircles(-6.3), semicircles(106.9), 0xFF});
    fit.compressed(3, 5, {0x7FFFFFFF, semicircles(1), 130}); // no position: a rate sample
    fit.compressed(3, 6, {0x7FFFFFFF, 0x7FFFFFFF, 0xFF});    // nothing at all
    fit.define(0, 18,
               {{2, 4, kUint32},
                {5, 1, kUint8},
                {7, 4, kUint32},
                {8, 4, kUint32},
                {9, 4, kUint32},
                {11, 2, kUint16}});
    fit.data(0, {999999000, 2, 3600500, 3000999, 500000, 450});
    fit.data(0, {5, 2, 10, 20, 250000, 99});
    const ParsedActivity parsed = parseFit(fit.file());

    EXPECT_EQ(parsed.format, u"fit"_s);
    EXPECT_EQ(parsed.device, u"Garmin"_s);
    EXPECT_EQ(parsed.sport, Sport::Run);
    ASSERT_EQ(parsed.points.size(), 2);
    const ActPt &first = parsed.points.at(0);
    EXPECT_EQ(first.t, (ts * 1000) + kFitEpochMs);
    EXPECT_NEAR(first.lat, -6.2, 1e-7);
    EXPECT_NEAR(first.lng, 106.8, 1e-7);
    EXPECT_EQ(first.alt, 0.0); // field 78 wins over 2; 2500 / 5 - 500
    EXPECT_EQ(first.spd, 2.5); // field 73 invalid, so field 6
    EXPECT_EQ(first.hr, 120);
    EXPECT_FALSE(first.acc);
    const ActPt &second = parsed.points.at(1);
    EXPECT_EQ(second.t, (ts + 4) * 1000 + kFitEpochMs);
    EXPECT_FALSE(second.hr);
    EXPECT_FALSE(second.alt);
    ASSERT_EQ(parsed.hr.size(), 1);
    EXPECT_EQ(parsed.hr.at(0), (HrSample{(ts + 7) * 1000 + kFitEpochMs, 130}));
    EXPECT_EQ(parsed.startedAt->toSecsSinceEpoch(), 999999000 + 631065600);
    EXPECT_EQ(parsed.elapsedS, 3600);
    EXPECT_EQ(parsed.movingS, 3000);
    EXPECT_EQ(parsed.distanceM, 7500.0);
    EXPECT_EQ(parsed.calories, 450.0);
    EXPECT_TRUE(parsed.title.isEmpty());
}

TEST(FitReader, ByteOrderAndRedefinition)
{
    FitWriter fit;
    fit.define(0, 20, {{253, 4, kUint32}, {3, 1, kUint8}}, true);
    fit.data(0, {0x01020304, 101});
    fit.define(0, 20, {{253, 4, kUint32}, {3, 2, kUint16}, {0, 4, kSint32}}, false);
    fit.data(0, {0x01020310, 0x0102, 0x7FFFFFFF});
    fit.define(1, 0, {{1, 2, kUint16}}, true);
    fit.data(1, {500}); // not in the table: no device
    const ParsedActivity parsed = parseFit(fit.file());
    ASSERT_EQ(parsed.hr.size(), 2);
    EXPECT_EQ(parsed.hr.at(0), (HrSample{0x01020304LL * 1000 + kFitEpochMs, 101}));
    EXPECT_EQ(parsed.hr.at(1), (HrSample{0x01020310LL * 1000 + kFitEpochMs, 0x0102}));
    EXPECT_TRUE(parsed.device.isEmpty());
    EXPECT_FALSE(parsed.sport);
    EXPECT_FALSE(parsed.startedAt);
}

TEST(FitReader, IndoorSessionWithoutTrack)
{
    FitWriter fit;
    fit.define(0, 18, {{5, 1, kUint8}, {7, 4, kUint32}});
    fit.data(0, {4, 1800000});
    const ParsedActivity parsed = parseFit(fit.file());
    EXPECT_TRUE(parsed.points.isEmpty());
    EXPECT_EQ(parsed.sport, Sport::Workout);
    EXPECT_EQ(parsed.elapsedS, 1800);
    EXPECT_FALSE(parsed.movingS);
    EXPECT_FALSE(parsed.distanceM);
}

TEST(FitReader, BrokenFiles)
{
    FitWriter noDefinition;
    noDefinition.raw(QByteArray("\x05\x00\x00", 3));
    FitWriter compressedFirst;
    compressedFirst.raw(QByteArray("\xA1\x00", 2));
    FitWriter nothing;
    nothing.define(0, 21, {{0, 1, kUint8}});
    nothing.data(0, {1});
    const struct
    {
        QByteArray bytes;
        const char16_t *want;
    } cases[] = {
        {QByteArray("\x0e\x10\x00\x00\x00\x00\x00\x00.FIT\x00", 13), u"Berkas FIT rusak."},
        {nothing.file(200), u"Berkas FIT tidak berisi aktivitas."},
        {nothing.file(), u"Berkas FIT tidak berisi aktivitas."},
        {noDefinition.file(), u"Berkas FIT rusak (definisi hilang)."},
        {compressedFirst.file(), u"Berkas FIT rusak (definisi hilang)."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(errorOf(c.bytes), QString::fromUtf16(c.want));
    }

    // A record cut short inside its fields, and a definition cut short inside its field list.
    FitWriter record;
    record.define(0, 20, {{253, 4, kUint32}, {0, 4, kSint32}, {1, 4, kSint32}});
    record.data(0, {1, 2, 3});
    QByteArray cut = record.file();
    cut.chop(2 + 5); // the checksum and most of the last field
    EXPECT_THROW((void)parseFit(cut), std::out_of_range);
    // A device that stopped while writing: the import says so in words a person reads.
    EXPECT_EQ(ActivityImportState::parsedItem(u"jam.fit"_s, cut).error,
              u"Berkas tidak dapat dibaca (berkas berakhir di tengah sebuah rekaman)"_s);
    FitWriter definition;
    definition.raw(QByteArray("\x40\x00\x00\x14\x00\x09\x00\x04", 8));
    EXPECT_THROW((void)parseFit(definition.file()), std::out_of_range);
    // The declared data size runs past the end: reading stops at the file's last byte (the
    // checksum happens to read as one more message of local type 0).
    QByteArray oversized = nothing.file();
    oversized[4] = '\xFF';
    oversized[5] = '\xFF';
    EXPECT_EQ(errorOf(oversized), u"Berkas FIT tidak berisi aktivitas."_s);
}

} // namespace

namespace {

// A hostile file declares 255 fields of no size and follows with one-byte messages: each must
// cost about what a message of no fields costs, not 255 times as much (64 MB of them took minutes).
TEST(FitReader, AWideDefinitionCostsNoMorePerMessage)
{
    const auto timeOf = [](const std::vector<Field> &fields) {
        FitWriter w;
        w.define(0, 20, fields);
        w.raw(QByteArray(256 << 10, '\x80'));
        const QByteArray file = w.file();
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(errorOf(file), u"Berkas FIT tidak berisi aktivitas."_s);
        return timer.elapsed();
    };
    std::vector<Field> wide;
    for (int i = 0; i < 255; ++i)
        wide.push_back({static_cast<quint8>(i), 0, kUint8});
    (void)timeOf({}); // warm
    const qint64 narrowMs = timeOf({});
    const qint64 wideMs = timeOf(wide);
    EXPECT_LE(wideMs, 25 * std::max<qint64>(narrowMs, 2) + 50)
        << "narrow " << narrowMs << " ms, wide " << wideMs << " ms";

    // Only the first field of a number counts; a field of a size that is not read may run past
    // the end, a read one may not.
    FitWriter twice;
    twice.define(0, 20, {{253, 4, kUint32}, {3, 1, kUint8}, {3, 1, kUint8}, {7, 3, kUint8}});
    twice.data(0, {10, 120, 90, 0});
    QByteArray file = twice.file();
    file.chop(2 + 2); // the checksum and two bytes of the unread last field
    const ParsedActivity parsed = parseFit(file);
    ASSERT_EQ(parsed.hr.size(), 1);
    EXPECT_EQ(parsed.hr[0].bpm, 120);
    file.chop(2); // into the second heart rate
    EXPECT_THROW((void)parseFit(file), std::out_of_range);
}

} // namespace
