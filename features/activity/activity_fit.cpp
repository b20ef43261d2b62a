// The FIT reader: only the maker, the sport, the session totals and the track of record
// messages; everything else is skipped by the sizes the file declares. Every byte access is
// checked against the file's length.
#include "features/activity/activity_files.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

namespace {

// Seconds from the Unix epoch to the FIT epoch, 1989-12-31 00:00:00 UTC.
constexpr qint64 kFitEpochS = 631065600;

// Has to be listed in kUsedFields as well: without a slot, get(253) would be empty and parseFit
// would drop each record that has a normal header.
constexpr int kFieldTimestamp = 253;
constexpr int kMsgFileId = 0;
constexpr int kMsgSport = 12;
constexpr int kMsgSession = 18;
constexpr int kMsgRecord = 20;

struct FitField
{
    quint8 number;
    quint8 size;
    quint8 baseType;
};

// The field numbers any message is read for; all others are skipped by their size.
constexpr std::array<quint8, 13> kUsedFields{0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 73, 78, 253};

// The slot of each field number in kUsedFields; -1 for any other.
constexpr std::array<int, 256> kSlots = [] {
    std::array<int, 256> slots{};
    // Slot 0 is a real slot, so entries left at zero would send unused fields into the slot of
    // field 0.
    slots.fill(-1);
    for (std::size_t i = 0; i < kUsedFields.size(); ++i) {
        // The numbers have gaps, so slot and number drift apart: field 5 gets slot 4 and field 253
        // gets slot 12.
        slots[kUsedFields[i]] = static_cast<int>(i);
    }
    return slots;
}();

constexpr int usedSlot(int field)
{
    return field >= 0 && field < 256 ? kSlots[static_cast<std::size_t>(field)] : -1;
}

// A field that is read: the first of its number in the definition.
struct UsedField
{
    quint8 number;
    quint8 size;
    // True for a 4-byte field whose base type has 5 in its low five bits; readData then
    // sign-extends it and uses another "no value" marker.
    bool isSigned;
    qsizetype at; // from the start of the message's values
};

// The layout that a definition message gives to the data messages after it. used, size and
// readableEnd are derived from fields, so layOut must run again whenever fields changes.
struct FitDef
{
    quint16 global = 0;
    bool bigEndian = false;
    std::vector<FitField> fields;
    // Bytes that follow the ordinary fields in each message. They are never decoded and are not
    // part of size, so readData adds them separately.
    int developerSize = 0;
    // Worked out once per definition, so that a message costs the same however many fields its
    // definition lists (a hostile file may declare 255 fields of no size for one-byte messages).
    std::vector<UsedField> used;
    qsizetype size = 0;        // the values of all fields
    qsizetype readableEnd = 0; // the end of the last field of a size that is read (1, 2 or 4)
};

bool isReadable(const FitField &field)
{
    return field.size == 1 || field.size == 2 || field.size == 4;
}

// Walks the fields in file order with size as the running offset. Fields 253 (4 bytes), 0 (4
// bytes) and 3 (1 byte) get the offsets 0, 4 and 8, and both size and readableEnd end at 9.
void layOut(FitDef &def)
{
    def.used.clear();
    def.size = 0;
    def.readableEnd = 0;
    for (const FitField &field : def.fields) {
        const bool wanted = kSlots[field.number] >= 0;
        // A repeated number is skipped here but still takes up its bytes below. This also caps
        // used at 13 entries, which keeps the search short.
        const bool seen = std::ranges::any_of(
            def.used, [&](const UsedField &u) { return u.number == field.number; });
        if (wanted && !seen)
            def.used.push_back({field.number, field.size,
                                (field.baseType & 0x1F) == 5 && field.size == 4, def.size});
        // Counts unused fields too, so a message cut off inside a field that is not needed still
        // fails. A last field of 8 bytes, say, raises size but not readableEnd.
        if (isReadable(field))
            def.readableEnd = def.size + field.size;
        def.size += field.size;
    }
}

// The values of one data message, one slot per used field: nothing to allocate per message.
class FitValues
{
public:
    void set(int field, std::optional<qint64> value)
    {
        if (const int slot = usedSlot(field); slot >= 0) {
            m_values[static_cast<std::size_t>(slot)] = value;
        }
    }
    // Empty has several causes that callers cannot tell apart: the field is not in the definition,
    // it held the "no value" marker, its size is not decoded, or its number has no slot.
    [[nodiscard]] std::optional<qint64> get(int field) const
    {
        const int slot = usedSlot(field);
        return slot < 0 ? std::nullopt : m_values[static_cast<std::size_t>(slot)];
    }

private:
    std::array<std::optional<qint64>, kUsedFields.size()> m_values{};
};

// Shown to the user inside the import's "cannot be read" text: a device that stopped while
// writing leaves its last record cut short.
constexpr const char *kCutShort = "berkas berakhir di tengah sebuah rekaman";

// Keeps a bare pointer into the byte array without owning it, so the array must outlive this
// object and stay unchanged meanwhile.
class FitBytes
{
public:
    explicit FitBytes(const QByteArray &bytes)
        : m_data(reinterpret_cast<const quint8 *>(bytes.constData())), m_size(bytes.size())
    {}

    [[nodiscard]] qsizetype size() const { return m_size; }

    [[nodiscard]] quint8 byte(qsizetype offset) const
    {
        if (offset < 0 || offset >= m_size) {
            throw std::out_of_range(kCutShort);
        }
        return m_data[offset];
    }

    // Builds the value from its most significant byte down. The bytes 34 12 (hex) give 0x1234 in
    // little-endian order, where the last byte is taken first, and 0x3412 in big-endian order.
    [[nodiscard]] quint64 readUint(qsizetype offset, int size, bool bigEndian) const
    {
        // Compares by subtraction so that a large offset cannot overflow a sum; testing size
        // against m_size first keeps the difference from going negative.
        if (offset < 0 || size > m_size || offset > m_size - size) {
            throw std::out_of_range(kCutShort);
        }
        quint64 value = 0;
        for (int i = 0; i < size; ++i) {
            const quint8 b = m_data[offset + (bigEndian ? i : size - 1 - i)];
            value = (value << 8) | b;
        }
        return value;
    }

    [[nodiscard]] qint32 readSint32(qsizetype offset, bool bigEndian) const
    {
        // Narrowing to 32 bits before the sign change matters: 0xFFFFFFFF becomes -1 instead of
        // 4294967295.
        return static_cast<qint32>(static_cast<quint32>(readUint(offset, 4, bigEndian)));
    }

private:
    const quint8 *m_data;
    qsizetype m_size;
};

// Reads one data message starting just after its header byte; gives the offset after it. Only
// the used fields are decoded; a readable field that runs past the end fails as it would when
// read.
qsizetype readData(const FitDef &def, qsizetype offset, const FitBytes &bytes, FitValues &values)
{
    // Checked once before any field is decoded, so a cut message leaves no partial values behind.
    // An offset already past the end makes the right side negative and fails here too.
    if (def.readableEnd > 0 && def.readableEnd > bytes.size() - offset) {
        throw std::out_of_range(kCutShort);
    }
    for (const UsedField &field : def.used) {
        std::optional<qint64> value;
        const qsizetype at = offset + field.at;
        if (field.isSigned) {
            const qint32 v = bytes.readSint32(at, def.bigEndian);
            if (v != 0x7FFFFFFF) {
                value = v;
            }
        } else if (field.size == 1 || field.size == 2 || field.size == 4) {
            const quint64 v = bytes.readUint(at, field.size, def.bigEndian);
            // All bits set at the field's own width means "no value": 0xFF is empty for a 1-byte
            // field but an ordinary 255 in a 2-byte one.
            const quint64 invalid = field.size == 1 ? 0xFF : field.size == 2 ? 0xFFFF : 0xFFFFFFFF;
            if (v != invalid) {
                value = static_cast<qint64>(v);
            }
        }
        values.set(field.number, value);
    }
    // The result may lie beyond the file when the skipped bytes are cut short; the loop in
    // parseFit then simply ends.
    return offset + def.size + def.developerSize;
}

// An absent value gives none, which leaves the choice to a later message. A number not listed
// gives Sport::Other, which counts as an answer and settles the sport.
std::optional<Sport> fitSport(std::optional<qint64> value)
{
    if (!value) {
        return std::nullopt;
    }
    switch (*value) {
    case 1:
        return Sport::Run;
    case 2:
        return Sport::Ride;
    case 4:
    case 10:
        return Sport::Workout;
    case 5:
        return Sport::Swim;
    case 11:
        return Sport::Walk;
    case 17:
        return Sport::Hike;
    default:
        return Sport::Other;
    }
}

QString makerName(qint64 value)
{
    static const std::array<std::pair<qint64, const char16_t *>, 12> kMakers{{
        {1, u"Garmin"},
        {23, u"Suunto"},
        {32, u"Wahoo"},
        {70, u"Sigma"},
        {123, u"Polar"},
        {255, u"Development"},
        {260, u"Zwift"},
        {265, u"Strava"},
        {289, u"Hammerhead"},
        {294, u"Coros"},
        {307, u"Huawei"},
        {326, u"Amazfit (Zepp)"},
    }};
    for (const auto &[number, name] : kMakers) {
        if (number == value) {
            return QString::fromUtf16(name);
        }
    }
    // An unknown maker stays empty, so parseFit tries again if another file-id message follows.
    return {};
}

// Turns one record message into a point, or into a heart-rate sample when it has no position.
void addRecord(const FitValues &values, qint64 timestamp, ParsedActivity &result)
{
    // From seconds since the FIT epoch to Unix milliseconds: 1000000000 becomes 1631065600000.
    const qint64 t = (timestamp + kFitEpochS) * 1000;
    std::optional<double> alt;
    // Field 78 wins over field 2, and both use the same scale: a raw 2600 gives 2600 / 5 - 500 =
    // 20. The test is for presence, so a raw 0 is still used.
    if (const auto raw = values.get(78) ? values.get(78) : values.get(2)) {
        alt = static_cast<double>(*raw) / 5 - 500;
    }
    std::optional<double> spd;
    if (const auto raw = values.get(73) ? values.get(73) : values.get(6)) {
        spd = static_cast<double>(*raw) / 1000;
    }
    const auto hr = values.get(3);
    const auto lat = values.get(0);
    const auto lng = values.get(1);
    if (lat && lng) {
        // Positions are signed 32-bit fractions of a half turn, with 2^31 units to 180 degrees:
        // 536870912 becomes 45 degrees.
        constexpr double kSemicircle = 180.0 / 2147483648.0;
        ActPt point;
        point.t = t;
        point.lat = static_cast<double>(*lat) * kSemicircle;
        point.lng = static_cast<double>(*lng) * kSemicircle;
        point.alt = alt;
        point.spd = spd;
        if (hr) {
            point.hr = static_cast<int>(*hr);
        }
        result.points.append(point);
    } else if (hr && *hr > 0) {
        result.hr.append(HrSample{t, static_cast<int>(*hr)});
    }
}

// Raw values gathered while the messages are read: start still counts from the FIT epoch and the
// two times are in milliseconds. parseFit converts them after its loop.
struct SessionTotals
{
    std::optional<qint64> start;
    std::optional<qint64> elapsedMs;
    std::optional<qint64> timerMs;
    std::optional<double> distanceM;
    std::optional<double> calories;
};

// An empty value leaves the slot open, so a session without the field does not block a later one
// that has it.
void takeFirst(std::optional<qint64> &slot, std::optional<qint64> value)
{
    if (!slot) {
        slot = value;
    }
}

// Expects the offset just after the header byte and returns the one after the definition. The byte
// order at +1 must be known before the two-byte message number at +2 is read; the field count is
// at +4 and the three-byte field entries start at +5.
qsizetype readDefinition(const FitBytes &bytes, qsizetype offset, bool developer, FitDef &def)
{
    def.bigEndian = bytes.byte(offset + 1) == 1;
    def.global = static_cast<quint16>(bytes.readUint(offset + 2, 2, def.bigEndian));
    const int count = bytes.byte(offset + 4);
    def.fields.clear();
    def.fields.reserve(count);
    offset += 5;
    for (int i = 0; i < count; ++i, offset += 3) {
        def.fields.push_back({bytes.byte(offset), bytes.byte(offset + 1), bytes.byte(offset + 2)});
    }
    def.developerSize = 0;
    if (developer) {
        const int devCount = bytes.byte(offset);
        ++offset;
        for (int i = 0; i < devCount; ++i, offset += 3) {
            // Of each three-byte developer entry only the second byte, its size, is needed to step
            // over the data.
            def.developerSize += bytes.byte(offset + 1);
        }
    }
    layOut(def);
    return offset;
}

} // namespace

ParsedActivity parseFit(const QByteArray &data)
{
    // Makes sure that the header bytes read below, up to offset 7, exist.
    if (data.size() < 14) {
        throw ActivityFileException(u"Berkas FIT rusak."_s);
    }
    const FitBytes bytes(data);
    const qsizetype headerSize = bytes.byte(0);
    const auto dataSize = static_cast<qsizetype>(bytes.readUint(4, 4, false));
    // A declared length beyond the file is cut to the file, and bytes after the declared data are
    // not parsed: with a header of 14, data of 100 and a file of 116 bytes, reading stops at 114.
    const qsizetype end = std::clamp<qsizetype>(headerSize + dataSize, 0, bytes.size());

    // Indexed by the local number in a message's header, at most four bits. A new definition for
    // the same number replaces the old one from there on.
    std::array<std::optional<FitDef>, 16> defs;
    qint64 lastTimestamp = 0;
    std::optional<Sport> sport;
    QString device;
    SessionTotals totals;
    ParsedActivity result;
    result.format = u"fit"_s;

    const auto definition = [&defs](int local) -> const FitDef & {
        if (!defs.at(local)) {
            throw ActivityFileException(u"Berkas FIT rusak (definisi hilang)."_s);
        }
        return *defs.at(local);
    };

    qsizetype offset = headerSize;
    while (offset < end) {
        const quint8 header = bytes.byte(offset++);
        // Must be tested before 0x40: in this compact form that bit belongs to the local number,
        // taken from bits 5 and 6.
        if (header & 0x80) {
            const qint64 timeOffset = header & 0x1F;
            // The header carries just the low five bits of the time, and a smaller value than last
            // time means they wrapped. After 1000 (low bits 8), an offset of 10 gives 1002, while
            // 5 gives 997 + 32 = 1029.
            qint64 timestamp = (lastTimestamp & ~qint64(0x1F)) | timeOffset;
            if (timeOffset < (lastTimestamp & 0x1F)) {
                timestamp += 32;
            }
            lastTimestamp = timestamp;
            const FitDef &def = definition((header >> 5) & 3);
            FitValues values;
            offset = readData(def, offset, bytes, values);
            // Other messages in this form are still read, since that moves the offset to the next
            // header.
            if (def.global == kMsgRecord) {
                addRecord(values, timestamp, result);
            }
        } else if (header & 0x40) {
            FitDef def;
            offset = readDefinition(bytes, offset, header & 0x20, def);
            // Stored after the whole definition has been read, with its layout already worked out.
            defs.at(header & 0x0F) = std::move(def);
        } else {
            const FitDef &def = definition(header & 0x0F);
            FitValues values;
            offset = readData(def, offset, bytes, values);
            const auto timestamp = values.get(kFieldTimestamp);
            if (timestamp) {
                // Taken from any message type, not just records, because compact headers count on
                // from the latest time seen.
                lastTimestamp = *timestamp;
            }
            switch (def.global) {
            case kMsgFileId:
                if (device.isEmpty()) {
                    if (const auto maker = values.get(1)) {
                        device = makerName(*maker);
                    }
                }
                break;
            case kMsgSport:
                // Sport and session messages share this variable, so whichever names a sport first
                // in the file decides it.
                if (!sport) {
                    sport = fitSport(values.get(0));
                }
                break;
            case kMsgSession:
                if (!sport) {
                    sport = fitSport(values.get(5));
                }
                takeFirst(totals.start, values.get(2));
                takeFirst(totals.elapsedMs, values.get(7));
                takeFirst(totals.timerMs, values.get(8));
                if (!totals.calories) {
                    if (const auto calories = values.get(11)) {
                        totals.calories = static_cast<double>(*calories);
                    }
                }
                if (const auto distance = values.get(9)) {
                    // The total stays empty, not 0, until a session states a distance; a raw
                    // 500000 adds 5000.
                    totals.distanceM =
                        totals.distanceM.value_or(0) + static_cast<double>(*distance) / 100;
                }
                break;
            case kMsgRecord:
                // A record without a time of its own is dropped here, as it would otherwise have
                // no place on the track.
                if (timestamp) {
                    addRecord(values, *timestamp, result);
                }
                break;
            default:
                break;
            }
        }
    }

    // A session's elapsed time alone is enough, so an activity with neither positions nor heart
    // rate is still accepted.
    if (result.points.isEmpty() && result.hr.isEmpty() && !totals.elapsedMs) {
        throw ActivityFileException(u"Berkas FIT tidak berisi aktivitas."_s);
    }
    result.sport = sport;
    result.device = device;
    if (totals.start) {
        result.startedAt = QDateTime::fromSecsSinceEpoch(*totals.start + kFitEpochS, Qt::LocalTime);
    }
    if (totals.elapsedMs) {
        // Whole seconds, rounded down: 90999 ms becomes 90.
        result.elapsedS = *totals.elapsedMs / 1000;
    }
    if (totals.timerMs) {
        result.movingS = *totals.timerMs / 1000;
    }
    result.distanceM = totals.distanceM;
    result.calories = totals.calories;
    return result;
}

} // namespace velto::activity
