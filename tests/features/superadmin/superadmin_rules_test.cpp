/*
 * Checks the rules behind the superadmin console: how feature flags are worded, grouped, filtered
 * and saved, and how roles, locations, audit entries and gateway values are read. Inputs are
 * mostly written as Json literals, which two helpers turn into the QVariant maps and lists that
 * the static SuperadminUi functions take. Many tests walk a table of inputs and expected results
 * and print the failing input. The one stateful object is a FlagListModel, whose search and filter
 * carry over from step to step. Expected texts are the literal Indonesian wording, so a change of
 * wording must be made here as well.
 */
#include "core/json_variant.h"
#include "features/superadmin/flag_list_model.h"
#include "features/superadmin/superadmin_ui.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::superadmin::SuperadminUi;

namespace {

// QVariant::toMap gives an empty map when the variant holds no map, so a literal mistyped as an
// array would reach the tested function as empty input instead of failing here.
QVariantMap map(const Json &json)
{
    return velto::core::toVariant(json).toMap();
}

QVariantList list(const Json &json)
{
    return velto::core::toVariant(json).toList();
}

TEST(SuperadminRulesTest, AudienceInWords)
{
    // A true "all" hides every narrower key, so the third case yields one phrase although internal
    // and roles are set. Otherwise the parts follow a fixed order, with lists given as counts: two
    // roles and one user become "2 peran, 1 orang". An empty list adds no part, and the string
    // "ya" does not count as true.
    const std::vector<std::pair<Json, QString>> cases{
        {Json("x"), QString()},
        {Json::object(), QString()},
        {{{"all", true}, {"internal", true}, {"roles", {"a"}}}, u"semua pengguna"_s},
        {{{"internal", true}, {"roles", {"a", "b"}}, {"users", {"u1"}}},
         u"internal, 2 peran, 1 orang"_s},
        {{{"projectStaff", true}, {"projects", {"P"}}, {"roles", Json::array()}},
         u"karyawan projek, 1 projek"_s},
        {{{"all", false}, {"internal", "ya"}}, QString()},
    };
    for (const auto &[audience, words] : cases)
        EXPECT_EQ(SuperadminUi::audienceSummary(velto::core::toVariant(audience)), words)
            << audience.dump();
}

TEST(SuperadminRulesTest, FlagListSearchFiltersAndCounters)
{
    // The first flag has no state on purpose: it must be treated as on, which is why it is missing
    // from the "restricted" results and from the beta and off counts.
    const QVariantList flags = list(Json::array({
        {{"key", "chat"}, {"label", "Pesan"}, {"categoryLabel", "Komunikasi"}},
        {{"key", "meet"}, {"label", "Meeting"}, {"categoryLabel", "Komunikasi"}, {"state", "beta"}},
        {{"key", "crm"},
         {"label", "CRM"},
         {"description", "Prospek penjualan"},
         {"categoryLabel", "Center"},
         {"state", "off"}},
        {{"key", "drive"}, {"label", "Drive"}, {"categoryLabel", "Berkas"}, {"state", "on"}},
    }));
    // Flattens the sections back into one comma-joined string, so a comparison covers which flags
    // survive and also their order across sections.
    const auto keysOf = [](const QVariantList &sections) {
        QStringList keys;
        for (const QVariant &section : sections)
            for (const QVariant &flag : section.toMap().value(u"flags"_s).toList())
                keys.append(flag.toMap().value(u"key"_s).toString());
        return keys.join(u',');
    };
    // Search is trimmed and ignores case, as "  PESAN  " finds the label "Pesan". Search and
    // filter must both hold: "komunikasi" matches chat and meet, but neither is off, so nothing
    // remains.
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {u""_s, u"all"_s, u"chat,meet,crm,drive"_s},
        {u"  PESAN  "_s, u"all"_s, u"chat"_s},
        {u"prospek center"_s, u"all"_s, u"crm"_s},  // description and category, both words
        {u"prospek komunikasi"_s, u"all"_s, u""_s}, // one flag must hold every word
        {u""_s, u"restricted"_s, u"meet,crm"_s},    // beta and off together
        {u""_s, u"beta"_s, u"meet"_s},
        {u"komunikasi"_s, u"off"_s, u""_s},
    };
    for (const auto &[search, filter, keys] : cases)
        EXPECT_EQ(keysOf(SuperadminUi::flagSections(flags, search, filter)), keys)
            << search.toStdString() << " / " << filter.toStdString();

    // Categories in first-seen order; rows numbered across them.
    const QVariantList sections = SuperadminUi::flagSections(flags, {}, u"all"_s);
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run if
    // it is shorter.
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[0].toMap()[u"title"_s], u"Komunikasi"_s);
    // The index does not restart in each section: chat 0, meet 1, crm 2, so drive is 3 although it
    // is the first row of its own section.
    EXPECT_EQ(sections[2].toMap()[u"flags"_s].toList()[0].toMap()[u"index"_s], 3);

    // The counters are over the whole list, whatever hides it.
    const QVariantMap counts = SuperadminUi::flagCounts(flags);
    EXPECT_EQ(counts[u"total"_s], 4);
    EXPECT_EQ(counts[u"beta"_s], 1);
    EXPECT_EQ(counts[u"off"_s], 1);
}

// The tab's model: grouped by category, filtered, each row told its place in its category's card
// among the rows shown, and the counters over the whole list.
TEST(SuperadminRulesTest, FlagListModelFiltersAndPlacesRows)
{
    using velto::superadmin::FlagListModel;
    using velto::superadmin::FlagSourceModel;
    FlagListModel model;
    // Here crm stands between the two "Komunikasi" flags, so the rows come out as chat, meet, crm
    // only if the model itself brings a category's flags together.
    model.setFlags(list(Json::array({
        {{"key", "chat"}, {"label", "Pesan"}, {"categoryLabel", "Komunikasi"}},
        {{"key", "crm"}, {"label", "CRM"}, {"categoryLabel", "Center"}, {"state", "off"}},
        {{"key", "meet"}, {"label", "Meeting"}, {"categoryLabel", "Komunikasi"}, {"state", "beta"}},
        {{"key", "drive"},
         {"label", "Drive"},
         {"categoryLabel", "Berkas"},
         {"impact", {{"active", 3}}}},
    })));
    // Each shown row as key, then "<" when it opens its card and ">" when it closes it.
    const auto shown = [&model] {
        // Reads through index and data with roles, the same way a view would, so the model's row
        // mapping is tested along with its contents.
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex at = model.index(row, 0);
            rows.append(at.data(FlagSourceModel::FlagRole).toMap().value(u"key"_s).toString() +
                        (at.data(FlagListModel::FirstRole).toBool() ? u"<"_s : u""_s) +
                        (at.data(FlagListModel::LastRole).toBool() ? u">"_s : u""_s));
        }
        return rows.join(u',');
    };
    // The marks depend on the shown rows alone. Under "restricted" chat is hidden, so meet both
    // opens and closes its card and changes from "meet>" to "meet<>".
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {u""_s, u"all"_s, u"chat<,meet>,crm<>,drive<>"_s}, {u"  PESAN "_s, u"all"_s, u"chat<>"_s},
        {u"m"_s, u"all"_s, u"chat<,meet>,crm<>"_s}, // "komunikasi" and "crm" hold an m
        {u""_s, u"restricted"_s, u"meet<>,crm<>"_s},       {u"komunikasi"_s, u"off"_s, u""_s},
    };
    // One model serves all cases, so each also tests the change from the previous search and
    // filter, not just a fresh start.
    for (const auto &[search, filter, rows] : cases) {
        model.setSearch(search);
        model.setFilter(filter);
        EXPECT_EQ(shown(), rows) << search.toStdString() << " / " << filter.toStdString();
        // The row count is the number of commas plus one, which holds because no key has a comma.
        // An empty string needs its own branch, or it would count as one row.
        EXPECT_EQ(model.count(), rows.isEmpty() ? 0 : rows.count(u',') + 1);
    }
    // The last case above leaves no row shown, so these totals prove that the counters ignore the
    // search and the filter.
    EXPECT_EQ(model.total(), 4);
    EXPECT_EQ(model.beta(), 1);
    EXPECT_EQ(model.off(), 1);

    // A row whose neighbour went is told its new place, so its card closes where it now ends.
    model.setSearch({});
    model.setFilter(u"all"_s);
    // The spy is attached only after search and filter are reset, so it records just the signals
    // caused by the next filter change.
    QSignalSpy places(&model, &QAbstractItemModel::dataChanged);
    model.setFilter(u"restricted"_s);
    // Guards the call to last(), which must not be made on an empty list.
    ASSERT_FALSE(places.isEmpty());
    // Argument 2 of dataChanged is the list of changed roles. Qt lets an empty list mean that all
    // roles changed, but that would fail here: the model has to name LastRole.
    EXPECT_TRUE(places.last().at(2).value<QList<int>>().contains(FlagListModel::LastRole));

    // What a row shows is the console's own wording of the flag.
    model.setFilter(u"all"_s);
    // With every flag shown the order is chat, meet, crm, drive, so row 3 is the one flag that
    // carries an impact.
    const QModelIndex drive = model.index(3, 0);
    EXPECT_EQ(drive.data(FlagSourceModel::DetailRole).toString(), u"3 org aktif 14 hr"_s);
    EXPECT_EQ(drive.data(FlagSourceModel::StateRole).toString(), u"on"_s);
}

TEST(SuperadminRulesTest, FlagRowDetailLine)
{
    // The parts come in a fixed order: usage, eligible people, audience, schedule. The active
    // count is cut, not rounded, so 12.9 reads as 12. The schedule note appears when "effective"
    // differs from "state" and names the effective one: state beta with effective off ends in
    // "kini Nonaktif". The audience is read from inside "flag", not from the top level.
    const std::vector<std::pair<Json, QString>> cases{
        {Json::object(), u"belum dipakai 14 hr"_s},
        {{{"impact", {{"active", 12.9}, {"eligible", 40}}}}, u"12 org aktif 14 hr · 40 berhak"_s},
        {{{"state", "beta"},
          {"flag", {{"audience", {{"internal", true}, {"roles", {"r"}}}}}},
          {"effective", "off"}},
         u"belum dipakai 14 hr · internal, 1 peran · terjadwal: kini Nonaktif"_s},
        {{{"state", "off"}, {"effective", "on"}}, u"belum dipakai 14 hr · terjadwal: kini Aktif"_s},
    };
    for (const auto &[flag, detail] : cases)
        EXPECT_EQ(SuperadminUi::flagDetail(map(flag)), detail) << flag.dump();

    EXPECT_EQ(SuperadminUi::stateOf({}), u"on"_s);
    // The sentence about current users is put in front only when there is an active count. The
    // empty map below must start directly with the part on what gets hidden.
    EXPECT_EQ(SuperadminUi::offConfirmText(map({{"impact", {{"active", 3}}}})),
              u"3 orang memakai fitur ini dalam 14 hari terakhir. Menu, ubin Beranda, pencarian & "
              u"tautan ke fitur ini disembunyikan untuk semua orang; API menolak dengan \"fitur "
              u"tidak aktif\"."_s);
    EXPECT_TRUE(SuperadminUi::offConfirmText({}).startsWith(u"Menu, ubin"_s));
}

TEST(SuperadminRulesTest, SaveBodies)
{
    const QVariantMap audience{{u"internal"_s, true}, {u"extra"_s, u"tetap"_s}};
    // A fixed offset of seven hours keeps the result independent of the machine's time zone: 13:30
    // local becomes 06:30 UTC in the saved body.
    const QDateTime start(QDate(2026, 12, 15), QTime(13, 30), QTimeZone(7 * 3600));

    // "on" forgets the schedule, the message and the audience whatever the controls held.
    const QVariantMap on =
        SuperadminUi::saveBody(u"on"_s, audience, start, start, u"pesan"_s, u"  alasan "_s);
    // Reading a missing key from a const QVariantMap also gives a null variant, so this check
    // accepts both an explicit null and an absent key.
    EXPECT_TRUE(on[u"startsAt"_s].isNull());
    EXPECT_TRUE(on[u"endsAt"_s].isNull());
    EXPECT_EQ(on[u"message"_s], QString());
    EXPECT_EQ(on[u"audience"_s].toMap(), QVariantMap());
    EXPECT_EQ(on[u"reason"_s], u"alasan"_s);
    // The body from saveBody carries no "confirm" here, whereas quickBody(false) below sets it
    // itself.
    EXPECT_FALSE(on.contains(u"confirm"_s));

    const QVariantMap beta =
        SuperadminUi::saveBody(u"beta"_s, audience, start, QVariant(), u" Perawatan "_s, {});
    EXPECT_EQ(beta[u"startsAt"_s], u"2026-12-15T06:30:00.000Z"_s);
    EXPECT_TRUE(beta[u"endsAt"_s].isNull());
    EXPECT_EQ(beta[u"message"_s], u"Perawatan"_s);
    EXPECT_EQ(beta[u"audience"_s].toMap(), audience); // unknown keys go back unchanged

    // Of the three states only beta keeps the audience; off drops it just as on does.
    EXPECT_EQ(SuperadminUi::saveBody(u"off"_s, audience, {}, {}, {}, {})[u"audience"_s].toMap(),
              QVariantMap());

    // Compares the whole map, so an added or missing key fails as well as a wrong value.
    EXPECT_EQ(SuperadminUi::quickBody(false),
              (QVariantMap{{u"state"_s, u"off"_s},
                           {u"confirm"_s, true},
                           {u"reason"_s, u"Dinonaktifkan dari panel"_s}}));
    EXPECT_EQ(SuperadminUi::quickBody(true)[u"state"_s], u"on"_s);

    // Picking the same person twice keeps the id once; a second toggle removes it.
    QVariantMap aud = SuperadminUi::toggledIn({}, u"users"_s, u"u1"_s);
    EXPECT_EQ(aud[u"users"_s].toStringList(), QStringList{u"u1"_s});
    aud = SuperadminUi::toggledIn(aud, u"users"_s, u"u1"_s);
    EXPECT_TRUE(aud[u"users"_s].toStringList().isEmpty());
}

TEST(SuperadminRulesTest, EditorStartAndTheScheduleRange)
{
    // Each stored value of the wrong kind falls back on its own: a text audience becomes an empty
    // map, an unreadable date becomes no date and a missing state becomes on, while the valid
    // message is kept.
    const QVariantMap start = SuperadminUi::editorStart(
        map({{"flag", {{"audience", "bukan objek"}, {"startsAt", "nanti"}, {"message", "m"}}}}));
    EXPECT_EQ(start[u"state"_s], u"on"_s);
    EXPECT_EQ(start[u"audience"_s].toMap(), QVariantMap());
    // A QVariant holding an invalid QDateTime would still report itself as valid, so a failed
    // parse must leave the variant empty.
    EXPECT_FALSE(start[u"start"_s].isValid());
    EXPECT_EQ(start[u"message"_s], u"m"_s);

    // A stored date far outside the picker's range opens on the nearest allowed day.
    const QVariantMap range = SuperadminUi::pickRange(QDateTime(QDate(2020, 1, 1), QTime(9, 5)));
    EXPECT_EQ(range[u"open"_s], range[u"first"_s]);
    // Only the day is moved into the range. The stored time stays, padded to two digits.
    EXPECT_EQ(range[u"time"_s], u"09:05"_s);
    // Taken from the current time, so the date stays beyond the end of the range whenever the test
    // runs.
    const QVariantMap later = SuperadminUi::pickRange(QDateTime::currentDateTime().addYears(3));
    EXPECT_EQ(later[u"open"_s], later[u"last"_s]);
    EXPECT_EQ(SuperadminUi::combine(u"2026-12-15"_s, 8, 7),
              QDateTime(QDate(2026, 12, 15), QTime(8, 7, 0)));
}

TEST(SuperadminRulesTest, AuditPreviewAndInitials)
{
    // A null "before" is shown as a dash, while the "after" side gives the state's label with its
    // audience in brackets.
    EXPECT_EQ(SuperadminUi::auditChange(
                  map({{"before", nullptr},
                       {"after", {{"state", "beta"}, {"audience", {{"roles", {"r"}}}}}}})),
              u"— → Beta (1 peran)"_s);
    // An unknown state is worded like on, the same fallback as for a missing state.
    EXPECT_EQ(SuperadminUi::auditDesc(velto::core::toVariant({{"state", "aneh"}})), u"Aktif"_s);
    // A missing actor becomes "Admin" and a missing reason adds no part, so two parts remain
    // instead of three.
    EXPECT_EQ(SuperadminUi::auditFoot(map({{"source", "app"}})), u"Admin · aplikasi"_s);
    EXPECT_EQ(SuperadminUi::auditFoot(
                  map({{"source", "sso"}, {"actor", {{"name", "Rina"}}}, {"reason", "uji"}})),
              u"Rina · VELTO ID · uji"_s);

    // The lists overlap deliberately: chat appears twice, meet is also in beta and crm is also in
    // off, so the pills below test which list takes precedence.
    const QVariantMap preview = map(Json::parse(R"({
        "features": ["chat", "chat", "meet", "crm"], "beta": ["meet"], "off": {"crm": "perawatan"},
        "subject": {"projectStaff": true, "project": "Gudang", "tier": "B", "permissions": 4}})"));
    // Beta likewise wins over plain membership in features. A flag in no list is "Tidak berhak"
    // unless it is marked as a hub.
    const std::vector<std::pair<Json, QString>> pills{
        {{{"key", "crm"}}, u"Dimatikan"_s}, // off wins over features
        {{{"key", "meet"}}, u"Beta"_s},
        {{{"key", "chat"}}, u"Tampil"_s},
        {{{"key", "hub"}, {"hub", true}}, u"Ikut isi"_s},
        {{{"key", "drive"}}, u"Tidak berhak"_s},
    };
    for (const auto &[flag, text] : pills)
        EXPECT_EQ(SuperadminUi::previewPill(map(flag), preview)[u"text"_s], text) << flag.dump();
    // The first number is 3 although features has four entries, since chat is repeated.
    EXPECT_EQ(SuperadminUi::previewCounts(preview),
              u"3 fitur tampil · 1 dimatikan saklar · 4 izin Center"_s);
    EXPECT_EQ(SuperadminUi::previewKind(preview), u"Karyawan projek · Gudang · tingkat B"_s);

    // Takes the first letter of at most two words, in upper case. Repeated spaces make no empty
    // words, so " ayu  lestari  putri " gives "AL".
    const std::vector<std::pair<QVariant, QString>> names{
        {u"dewi"_s, u"D"_s},
        {u" ayu  lestari  putri "_s, u"AL"_s},
        {u""_s, u"?"_s},
        {QVariant(), u"?"_s},
    };
    for (const auto &[name, letters] : names)
        EXPECT_EQ(SuperadminUi::initials(name), letters);
    // The slash must be encoded too, or the subject would split into two path segments. The
    // locations test decodes this same path back to "a b/c".
    EXPECT_EQ(SuperadminUi::previewLocation(u"a b/c"_s), u"/superadmin/preview/a%20b%2Fc"_s);
}

TEST(SuperadminRulesTest, PlacesOfTheConsoleLocations)
{
    // The tab is clamped to 0 to 4, so 9 becomes 4 and -1 becomes 0. Text that is no number, or no
    // tab at all, gives 0.
    const std::vector<std::pair<QString, int>> tabs{
        {u"/superadmin?tab=3"_s, 3},   {u"/superadmin?tab=9"_s, 4}, {u"/superadmin?tab=-1"_s, 0},
        {u"/superadmin?tab=dua"_s, 0}, {u"/superadmin"_s, 0},
    };
    for (const auto &[location, tab] : tabs) {
        const QVariantMap place = SuperadminUi::placeOf(location);
        EXPECT_EQ(place[u"page"_s], u"console"_s) << location.toStdString();
        EXPECT_EQ(place[u"tab"_s], tab) << location.toStdString();
    }
    const QVariantMap off = SuperadminUi::placeOf(u"/feature-off"_s);
    EXPECT_EQ(off[u"page"_s], u"off"_s);
    EXPECT_EQ(off[u"key"_s], QString());
    EXPECT_FALSE(off[u"hasFrom"_s].toBool());
    const QVariantMap from =
        SuperadminUi::placeOf(u"/feature-off?key=crm&from=%2Fcenter%2Fcrm%3Ftab%3D2"_s);
    // The value is decoded after the query has been split, so the "?" and "=" inside it stay part
    // of the return location.
    EXPECT_EQ(from[u"from"_s], u"/center/crm?tab=2"_s);
    EXPECT_EQ(SuperadminUi::placeOf(u"/superadmin/preview/a%20b%2Fc"_s)[u"sub"_s], u"a b/c"_s);
    EXPECT_EQ(SuperadminUi::placeOf(u"/superadmin/roles/7"_s)[u"id"_s], u"7"_s);
    // An extra segment after the id matches no page, and the page name is then empty rather than
    // that of the role.
    EXPECT_EQ(SuperadminUi::placeOf(u"/superadmin/roles/7/x"_s)[u"page"_s], QString());
}

TEST(SuperadminRulesTest, PermissionScopesAndMembers)
{
    // The action can decide alone, as "letters:sign" is an approval outside hris. Case is ignored,
    // "financer" matches by its beginning, and hris counts only as the first segment, so
    // "x:hris:payroll" is other.
    const std::vector<std::pair<QString, QString>> scopes{
        {u"hris:payroll:approve"_s, u"approval"_s}, {u"HRIS:Tax:view"_s, u"finance"_s},
        {u"hris:attendance:view"_s, u"hr"_s},       {u"crm:leads:view"_s, u"other"_s},
        {u"letters:sign"_s, u"approval"_s},         {u"hris:financer:view"_s, u"finance"_s},
        {u"x:hris:payroll"_s, u"other"_s},
    };
    for (const auto &[id, scope] : scopes)
        EXPECT_EQ(SuperadminUi::scopeOf(id), scope) << id.toStdString();

    const QVariantList groups = SuperadminUi::scopeGroups(
        {u"crm:leads:view"_s, u"hris:attendance:view"_s, u"hris:leave:view"_s},
        {{u"hris:attendance:view"_s, u"Lihat absensi"_s}});
    ASSERT_EQ(groups.size(), 2);
    // The crm permission comes first in the input but its group comes last, so groups follow their
    // own order, not that of the ids.
    EXPECT_EQ(groups[0].toMap()[u"label"_s], u"SDM (HR)"_s);
    const QVariantList rows = groups[0].toMap()[u"rows"_s].toList();
    EXPECT_EQ(rows[0].toMap()[u"title"_s], u"Lihat absensi"_s);
    EXPECT_EQ(rows[0].toMap()[u"subtitle"_s], u"hris:attendance:view"_s);
    EXPECT_EQ(rows[1].toMap()[u"title"_s], u"hris:leave:view"_s); // not in the catalogue
    EXPECT_FALSE(groups[1].toMap()[u"expanded"_s].toBool());      // "Lainnya" starts folded

    // The role id is stored as a number for hris and as text for ops, and both must match "7". The
    // "bad" entry is not an object and must be skipped.
    const QVariantMap member = map({{"user", {{"email", "a@b"}}},
                                    {"module_roles",
                                     {{"hris", {{"role_id", 7}}},
                                      {"crm", {{"role_id", "8"}}},
                                      {"ops", {{"role_id", "7"}}},
                                      {"bad", "x"}}}});
    EXPECT_EQ(SuperadminUi::modulesWithRole(member, u"7"_s), (QStringList{u"hris"_s, u"ops"_s}));
    EXPECT_EQ(SuperadminUi::memberLine(member, u"7"_s), u"a@b · modul hris, ops"_s);
    EXPECT_TRUE(SuperadminUi::modulesWithRole(map({{"module_roles", "x"}}), u"7"_s).isEmpty());
    EXPECT_EQ(SuperadminUi::memberName(map({{"user", Json::object()}}), u"pengguna ini"_s),
              u"pengguna ini"_s);
}

TEST(SuperadminRulesTest, GatewayQrAndTimes)
{
    EXPECT_EQ(SuperadminUi::qrBytes(u"data:image/png;base64,iVBORw0KGgo="_s),
              QByteArray::fromHex("89504e470d0a1a0a"));
    // In order: nothing, a type that is no image, no base64 marker, a character outside the
    // alphabet, and an empty payload. Each must give no value at all, not an empty byte array.
    for (const QString &bad : {u""_s, u"data:text/html;base64,PGI+"_s, u"data:image/png,abc"_s,
                               u"data:image/png;base64,ab$c"_s, u"data:image/png;base64,"_s})
        EXPECT_FALSE(SuperadminUi::qrBytes(bad).has_value()) << bad.toStdString();
    // The type in the input is not carried over: svg+xml goes in, and the same payload comes out
    // labelled as png.
    EXPECT_EQ(SuperadminUi::qrSource(u"data:image/svg+xml;base64,iVBORw0KGgo="_s),
              u"data:image/png;base64,iVBORw0KGgo="_s);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Units are cut, not rounded: 1439 minutes is 23 hours and 1440 is one day. The negative age
    // lies ten minutes in the future and still reads "baru saja".
    const std::vector<std::pair<qint64, QString>> times{
        {30, u"baru saja"_s},       {-600, u"baru saja"_s},        {59 * 60, u"59 menit lalu"_s},
        {60 * 60, u"1 jam lalu"_s}, {1439 * 60, u"23 jam lalu"_s}, {1440 * 60, u"1 hari lalu"_s},
    };
    // Qt::ISODate drops the milliseconds and the clock moves on before the call, so the real age
    // is slightly above the table's. That cannot push an exact boundary such as 60 minutes below
    // its unit.
    for (const auto &[secondsAgo, text] : times)
        EXPECT_EQ(SuperadminUi::ago(now.addSecs(-secondsAgo).toString(Qt::ISODate)), text)
            << secondsAgo;
    EXPECT_EQ(SuperadminUi::ago({}), u"—"_s);

    EXPECT_EQ(SuperadminUi::waStatusView({})[u"title"_s], u"Terputus"_s);
    // Text is not parsed as a number: "3" counts as 0, while a numeric 4.0 gives 4.
    EXPECT_EQ(SuperadminUi::counter(u"3"_s), 0);
    EXPECT_EQ(SuperadminUi::counter(4.0), 4);
}

} // namespace
