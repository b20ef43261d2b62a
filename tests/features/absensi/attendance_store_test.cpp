/*
 * Checks how offline clock-ins are kept on disk, from the inside out: the JSON form of one entry,
 * the sealed blob around it, the device key in the secure store, and the queue's folder of one
 * file per entry. The queue tests write through add(), call restart() and then ensureLoaded(), so
 * what they find has come from the files and the stored key, not from memory. Several change the
 * files, their age or the key store before the restart, since loading is where old and damaged
 * files are sorted out.
 */
#include "features/absensi/attendance_vault.h"
#include "tests/features/absensi/absensi_fixture.h"

#include <QCoroTimer>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;
using velto::absensi::AttendanceQueue;
using velto::absensi::AttendanceVault;
using velto::absensi::OfflineClockEntry;
using velto::core::Json;

namespace velto::test {
namespace {

constexpr qint64 kHour = 3'600'000;
// In milliseconds, as setAge() takes it; the age given to entry() is in minutes.
constexpr qint64 kDay = 24 * kHour;

TEST(OfflineClockEntryTest, WritesAllKeysInOrderAndReadsThemBack)
{
    const Json stored =
        Json::parse(R"({"id":"cap_1-A","sub":"u1","phase":"pulang","intent":"pulang",
        "exception":{"early_leave":{"reason":"x"},"attachment":"a"},"capturedMs":1709600292345,
        "token":"tok","elapsedSinceAnchorMs":1200,
        "mono":{"elapsed":5,"wall":1709600292000,"boot":3,"autoTime":false,"native":true,"proc":"p"},
        "lat":-6.5,"lng":106.0,"accuracy":12.0,"photo":"ph","keterangan":"k","integrity":{"root":false},
        "createdAt":"2024-03-05T07:58:12.345","state":"rejected","error":"e","code":"c","attempts":3,
        "nextAttemptMs":99,"result":{"message":"m"}})");
    const Json written = OfflineClockEntry::fromJson(stored).toJson();
    EXPECT_EQ(written, stored);
    // The comparison above treats 106 and 106.0 as equal numbers, so only the text shows a changed
    // number type.
    EXPECT_EQ(written.dump(), stored.dump()); // same order, "lng" stays a real
    EXPECT_EQ(written.size(), 22u);
}

TEST(OfflineClockEntryTest, DefaultsAndRefusals)
{
    // The smallest entry that is accepted. Fractions of a millisecond are cut off, so 1.9 becomes
    // 1, and whole-number coordinates are taken but written back as reals.
    const OfflineClockEntry e =
        OfflineClockEntry::fromJson(Json::parse(R"({"id":"a","capturedMs":1.9,"lat":1,"lng":2})"));
    EXPECT_EQ(e.phase, u"masuk"_s);
    EXPECT_EQ(e.state, u"pending"_s);
    EXPECT_EQ(e.capturedMs, 1);
    EXPECT_EQ(e.mono.boot, -1);
    EXPECT_TRUE(e.mono.autoTime);
    EXPECT_FALSE(e.createdAt.isEmpty());
    const Json minimal = e.toJson();
    EXPECT_TRUE(minimal["lat"].is_number_float());
    // Absent values are written, not left out: an unset result as null, a missing integrity as an
    // empty object.
    EXPECT_TRUE(minimal["result"].is_null());
    EXPECT_EQ(minimal["integrity"], Json::object());

    // In order: no id, an id that is a number, no capture time, no latitude, latitude as text, two
    // ids with characters that are not allowed, and an array instead of an object. The id becomes
    // part of a file name, so "../x" must be refused on reading as well as on adding.
    for (const char *bad :
         {R"({"capturedMs":1,"lat":1,"lng":2})", R"({"id":5,"capturedMs":1,"lat":1,"lng":2})",
          R"({"id":"a","lat":1,"lng":2})", R"({"id":"a","capturedMs":1,"lng":2})",
          R"({"id":"a","capturedMs":1,"lat":"1","lng":2})",
          R"({"id":"../x","capturedMs":1,"lat":1,"lng":2})",
          R"({"id":"a b","capturedMs":1,"lat":1,"lng":2})", R"([1])"}) {
        // The JSON library's own exceptions do not derive from std::runtime_error, so one that
        // slipped through unconverted would fail here.
        EXPECT_THROW((void)OfflineClockEntry::fromJson(Json::parse(bad)), std::runtime_error)
            << bad;
    }
}

TEST(OfflineClockEntryTest, WesternIndonesianTimeAndPhaseLabels)
{
    OfflineClockEntry e;
    e.capturedMs = QDateTime(QDate(2024, 3, 5), QTime(0, 30), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(e.wibTime(), u"07:30"_s);
    // Western Indonesian time is UTC+7, so 17:00 UTC is midnight of the next day: the date moves
    // on to 6 March along with the hour.
    e.capturedMs = QDateTime(QDate(2024, 3, 5), QTime(17, 0), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(e.wibTime(), u"00:00"_s);
    EXPECT_EQ(e.capturedWib().date(), QDate(2024, 3, 6));

    // A key counts when it is there and not null, whatever it holds: {} and 1 both count, while
    // "missed_in": null does not. The phase itself is left at its default, so "pulang" here comes
    // from the exception alone.
    const struct
    {
        const char *exception;
        const char16_t *label;
    } rows[] = {
        {"null", u"masuk"},
        {R"({"early_leave":{},"missed_in":{}})", u"pulang (tanpa absen masuk, lebih awal)"},
        {R"({"missed_in":"08:00"})", u"pulang (lupa absen masuk)"},
        {R"({"early_leave":1,"missed_in":null})", u"pulang lebih awal"},
        {R"({"other":1})", u"masuk"},
    };
    for (const auto &row : rows) {
        Json json = Json::parse(R"({"id":"a","capturedMs":1,"lat":1,"lng":2})");
        json["exception"] = Json::parse(row.exception);
        EXPECT_EQ(OfflineClockEntry::fromJson(json).phaseLabel(), QString::fromUtf16(row.label))
            << row.exception;
    }
}

// The NIST AES-256-GCM vector (zero key, zero nonce, one zero block) in our blob layout.
TEST(AttendanceVaultTest, BlobLayoutMatchesTheStandardCipher)
{
    const QByteArray key(32, '\0');
    const QByteArray nonce(12, '\0');
    // The nonce is passed in so that the result can be repeated. Under GCM a nonce must not be
    // used twice with the same key, so fixed ones belong in tests.
    const QByteArray blob = AttendanceVault::sealWith(key, nonce, QByteArray(16, '\0'));
    // The 29 bytes are 1 for the version, 12 for the nonce and 16 for the tag; GCM adds no
    // padding, so 16 bytes of text stay 16.
    EXPECT_EQ(blob.size(), 29 + 16);
    EXPECT_EQ(blob.at(0), '\x01');
    // Skips the version and nonce (1 + 12 = 13). The rest is the sealed text followed by the tag,
    // 16 bytes each.
    EXPECT_EQ(blob.mid(13).toHex(),
              "cea7403d4d606b6e074ec5d3baf39d18d0d1c8a799996bf0265b98b5d48ab919");
    EXPECT_EQ(AttendanceVault::openWith(key, blob), QByteArray(16, '\0'));
}

TEST(AttendanceVaultTest, RefusesForeignShortAndChangedBlobs)
{
    const QByteArray key(32, 'k');
    const QByteArray one = AttendanceVault::sealWith(key, QByteArray(12, 'n'), "x");
    ASSERT_EQ(one.size(), 30);
    EXPECT_EQ(AttendanceVault::openWith(key, one), "x");
    // Catches VaultDamaged alone, so a refusal of any other type escapes and fails the test.
    const auto message = [&key](const QByteArray &blob) -> std::string {
        try {
            (void)AttendanceVault::openWith(key, blob);
        } catch (const velto::absensi::VaultDamaged &e) {
            return e.what();
        }
        return "opened";
    };
    // 29 bytes is the overhead with no sealed text in it, and that already counts as an unknown
    // format.
    EXPECT_EQ(message(one.left(29)), "format data tersegel tidak dikenal");
    QByteArray foreign = one;
    foreign[0] = '\x02';
    EXPECT_EQ(message(foreign), "format data tersegel tidak dikenal");
    // Byte 0 is the version, tested just above. Bytes 1 to 12 are the nonce, 13 the single sealed
    // byte and 14 to 29 the tag, so a change in each part must be noticed.
    for (qsizetype i = 1; i < one.size(); ++i) {
        QByteArray changed = one;
        changed[i] = static_cast<char>(changed[i] ^ 0x40);
        EXPECT_NE(message(changed), "opened") << "byte " << i;
    }
}

// A key store that answers later, as the system's credential store does.
class SlowSecureStore final : public velto::core::SecureStore
{
public:
    // The key is taken by value because the coroutine pauses before using it; a reference could
    // outlive the caller's string.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_return co_await memory.read(std::move(key));
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        // Counted before the pause and before the write can fail, so failed attempts are counted
        // as well.
        ++writes;
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        co_await memory.write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) override { co_await memory.remove(std::move(key)); }

    velto::core::MemorySecureStore memory;
    int writes = 0;
};

// Two first sealed clock-ins at the same moment on a device without a key: one key is made, and
// both entries open with the key the store kept.
TEST(AttendanceVaultTest, TwoFirstSealsAtOnceMakeOneKey)
{
    SlowSecureStore store;
    velto::core::SecureStore::setInstance(&store);
    AttendanceVault vault([] { return false; });
    // Both calls run up to their first pause before either is awaited, so the second arrives while
    // the first is still busy with the store.
    auto first = vault.seal("satu");
    auto second = vault.seal("dua");
    const QByteArray one = await(std::move(first));
    const QByteArray two = await(std::move(second));
    // The instance is a plain pointer to a local object, so it is cleared before that object goes
    // away.
    velto::core::SecureStore::setInstance(nullptr);

    EXPECT_EQ(store.writes, 1);
    const auto stored = store.memory.entries().at(u"attq_key_v1"_s);
    const QByteArray key = QByteArray::fromBase64(stored.toLatin1());
    // Had each call made its own key, the later write would have replaced the earlier one and one
    // of these blobs would not open.
    EXPECT_EQ(AttendanceVault::openWith(key, one), "satu");
    EXPECT_EQ(AttendanceVault::openWith(key, two), "dua");

    // A failure reaches every waiting caller, and the next call tries again.
    SlowSecureStore failing;
    failing.memory.setFailWrites(true);
    velto::core::SecureStore::setInstance(&failing);
    AttendanceVault again([] { return false; });
    auto a = again.key();
    auto b = again.key();
    EXPECT_THROW(await(std::move(a)), velto::absensi::VaultKeyUnavailable);
    EXPECT_THROW(await(std::move(b)), velto::absensi::VaultKeyUnavailable);
    // Both callers shared a single attempt, so the store was asked to write once, not twice.
    EXPECT_EQ(failing.writes, 1);
    failing.memory.setFailWrites(false);
    EXPECT_EQ(await(again.key()).size(), AttendanceVault::kKeySize);
    velto::core::SecureStore::setInstance(nullptr);
}

TEST_F(QueueTest, KeyIsMadeOnceAndKeptInTheSecureStore)
{
    await(queue->add(entry(u"a"_s)));
    const QString stored = env.secure.entries().at(u"attq_key_v1"_s);
    // Base64 turns each started group of 3 bytes into 4 characters: 32 bytes make 11 groups, so
    // 44.
    EXPECT_EQ(stored.size(), 44);
    EXPECT_EQ(QByteArray::fromBase64(stored.toLatin1()).size(), 32);
    restart();
    await(queue->ensureLoaded());
    ASSERT_NE(queue->find(u"a"_s), nullptr);
    EXPECT_EQ(env.secure.entries().at(u"attq_key_v1"_s), stored);
    // The file on disk is the blob of the entry's JSON: 29 bytes more than the text.
    QFile file(queue->filePath(u"a"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 29 + static_cast<qint64>(entry(u"a"_s).toJson().dump().size()));
}

TEST_F(QueueTest, EmptyFolderLoadsEmptyAndIsCreated)
{
    await(queue->ensureLoaded());
    EXPECT_TRUE(QDir(env.path(u"attq"_s)).exists());
    // Entry names are ids: nobody else may list them.
    EXPECT_EQ(QFileInfo(env.path(u"attq"_s)).permissions() &
                  (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(queue->entriesFor(u"u1"_s).empty());
}

TEST_F(QueueTest, LoadResetsSendingAndPurgesOnlyOldDoneEntries)
{
    auto sending = entry(u"s"_s);
    // An entry stored as "sending" belongs to a run that ended before the answer was recorded.
    // Nobody can tell whether it arrived, so it goes back to pending and is sent again.
    sending.state = u"sending"_s;
    // 25 * 60 minutes is 25 hours; with the 23-hour entry below it brackets a limit of one day for
    // done entries. The rejected one is 90 days old and must still survive.
    auto oldDone = entry(u"d25"_s, u"u1"_s, 25 * 60);
    oldDone.state = u"done"_s;
    auto recentDone = entry(u"d23"_s, u"u1"_s, 23 * 60);
    recentDone.state = u"done"_s;
    auto oldRejected = entry(u"r"_s, u"u1"_s, 90 * 24 * 60);
    oldRejected.state = u"rejected"_s;
    for (const auto &e : {sending, oldDone, recentDone, oldRejected})
        await(queue->add(e));
    restart();
    await(queue->ensureLoaded());
    EXPECT_EQ(queue->find(u"s"_s)->state, u"pending"_s);
    EXPECT_EQ(queue->find(u"d25"_s), nullptr);
    EXPECT_FALSE(QFile::exists(queue->filePath(u"d25"_s)));
    EXPECT_NE(queue->find(u"d23"_s), nullptr);
    EXPECT_NE(queue->find(u"r"_s), nullptr);
}

TEST_F(QueueTest, DamagedFilesAreKeptForAWeekThenDeleted)
{
    await(queue->add(entry(u"fresh"_s)));
    await(queue->add(entry(u"old"_s)));
    await(queue->add(entry(u"good"_s)));
    for (const QString &id : {u"fresh"_s, u"old"_s}) {
        QFile file(queue->filePath(id));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray blob = file.readAll();
        // The sealed text starts at byte 13, so byte 20 lies inside it and one flipped bit makes
        // the tag check fail.
        blob[20] = static_cast<char>(blob[20] ^ 1);
        // Reading has moved the position to the end; without going back, the changed blob would be
        // appended instead of replacing the old one.
        file.seek(0);
        file.write(blob);
    }
    // Ages are set after the damage is done and the files are closed, because writing renews a
    // file's modification time.
    setAge(u"fresh"_s, kDay);
    setAge(u"old"_s, 8 * kDay);
    // A write cut off before its rename leaves only a temporary file, never read.
    QFile torn(queue->filePath(u"good"_s) + u".tmp"_s);
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
    torn.write("\x01partial");
    torn.close();
    restart();
    await(queue->ensureLoaded());
    EXPECT_EQ(queue->find(u"fresh"_s), nullptr);
    EXPECT_TRUE(QFile::exists(queue->filePath(u"fresh"_s)));
    EXPECT_FALSE(QFile::exists(queue->filePath(u"old"_s)));
    EXPECT_NE(queue->find(u"good"_s), nullptr);
    EXPECT_TRUE(torn.exists());
}

// Files that could not be read because the key store failed, or because it answered without a
// key, are the users' clock-ins: never deleted, and the key is never replaced under them.
TEST_F(QueueTest, AnUnavailableOrMissingKeyNeverCostsSealedEntries)
{
    await(queue->add(entry(u"a"_s)));
    const QString key = env.secure.entries().at(u"attq_key_v1"_s);
    // Far beyond the week that damaged files are kept, so the file survives only if a key failure
    // is not taken for damage.
    setAge(u"a"_s, 30 * kDay);

    env.secure.setFailReads(true);
    restart();
    await(queue->ensureLoaded());
    EXPECT_EQ(queue->find(u"a"_s), nullptr);
    EXPECT_TRUE(QFile::exists(queue->filePath(u"a"_s)));

    env.secure.setFailReads(false);
    env.secure.set(u"attq_key_v1"_s, QString());
    restart();
    await(queue->ensureLoaded());
    EXPECT_TRUE(QFile::exists(queue->filePath(u"a"_s)));
    EXPECT_EQ(env.secure.entries().at(u"attq_key_v1"_s), QString());
    // Adding fails rather than making a new key: a new one would be stored over the old and leave
    // "a" sealed for good.
    EXPECT_THROW(await(queue->add(entry(u"b"_s))), velto::absensi::VaultKeyUnavailable);

    env.secure.set(u"attq_key_v1"_s, key);
    restart();
    await(queue->ensureLoaded());
    // With the original key back the entry opens again, which shows that neither failed load had
    // touched its file.
    EXPECT_NE(queue->find(u"a"_s), nullptr);
}

TEST_F(QueueTest, TwentyOpenEntriesPerUser)
{
    for (int i = 0; i < 20; ++i)
        await(queue->add(entry(u"e"_s + QString::number(i))));
    try {
        await(queue->add(entry(u"e20"_s)));
        ADD_FAILURE() << "21st open entry accepted";
    } catch (const core::ApiException &e) {
        EXPECT_EQ(e.status(), 0);
        EXPECT_EQ(e.message(), u"Antrean presensi offline penuh (20). Sambungkan internet untuk "
                               u"menyinkronkan."_s);
    }
    // The limit is checked before the entry is taken in, so a refused one leaves no trace in the
    // queue.
    EXPECT_EQ(queue->find(u"e20"_s), nullptr);
    await(queue->add(entry(u"other"_s, u"u2"_s)));
    // Works on a copy and hands it back through add(), which replaces the entry of the same id.
    // That leaves 19 open entries for u1, so "e20" now fits.
    auto done = *queue->find(u"e3"_s);
    done.state = u"done"_s;
    await(queue->add(done));
    await(queue->add(entry(u"e20"_s)));
    EXPECT_NE(queue->find(u"e20"_s), nullptr);
}

TEST_F(QueueTest, EntriesForOneUserNewestFirstAndDismiss)
{
    await(queue->add(entry(u"old"_s, u"u1"_s, 50)));
    await(queue->add(entry(u"new"_s, u"u1"_s, 5)));
    await(queue->add(entry(u"theirs"_s, u"u2"_s, 1)));
    // An entry without a user is kept apart: it shows up when asking for the empty user and in
    // nobody else's list.
    await(queue->add(entry(u"nobody"_s, QString(), 1)));
    const auto mine = queue->entriesFor(u"u1"_s);
    ASSERT_EQ(mine.size(), 2u);
    // The list runs newest first, the opposite of the order in which a pass sends.
    EXPECT_EQ(mine[0].id, u"new"_s);
    EXPECT_EQ(mine[1].id, u"old"_s);
    ASSERT_EQ(queue->entriesFor(QString()).size(), 1u);
    EXPECT_EQ(queue->entriesFor(QString())[0].id, u"nobody"_s);

    // The id is used to build the file's path, so one that could lead out of the folder is refused
    // before anything is written.
    EXPECT_THROW(await(queue->add(entry(u"../escape"_s))), std::invalid_argument);
    await(queue->dismiss(u"new"_s));
    EXPECT_FALSE(QFile::exists(queue->filePath(u"new"_s)));
    EXPECT_EQ(queue->entriesFor(u"u1"_s).size(), 1u);
    await(queue->dismiss(u"missing"_s)); // never fails
}

} // namespace
} // namespace velto::test
