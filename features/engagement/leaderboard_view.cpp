/*
 * Builds display values for a leaderboard out of LbEntry and LbResult: unit words, breakdown rows,
 * week choices, medal colours, the bottom bar's text and the podium's order. These are free
 * functions that keep no state beyond constant tables, so they can be called in whatever order
 * suits. leaderboardEntry and meBarText take the unit as an argument rather than looking it up, so
 * a caller gets it from leaderboardUnit first. Visible texts are Indonesian.
 */
#include "features/engagement/leaderboard_view.h"

#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_json.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

QString leaderboardUnit(const QString &metric)
{
    static const QMap<QString, QString> units = {
        {u"points"_s, u"poin"_s}, {u"kudos"_s, u"kudos"_s},       {u"ontime"_s, u"hari"_s},
        {u"tasks"_s, u"tugas"_s}, {u"knowledge"_s, u"dokumen"_s}, {u"events"_s, u"acara"_s}};
    return units.value(metric);
}

QString breakdownLabel(const QString &key)
{
    static const QMap<QString, QString> labels = {{u"ontime"_s, u"Absen tepat waktu"_s},
                                                  {u"tasks"_s, u"Tugas selesai"_s},
                                                  {u"timesheet"_s, u"Timesheet"_s},
                                                  {u"kudos"_s, u"Kudos diterima"_s},
                                                  {u"kudosSent"_s, u"Kudos dikirim"_s},
                                                  {u"host"_s, u"Memandu rapat"_s},
                                                  {u"knowledge"_s, u"Kontribusi pustaka"_s},
                                                  {u"events"_s, u"Hadir acara"_s},
                                                  {u"games"_s, u"Game"_s},
                                                  {u"quiz"_s, u"Kuis"_s}};
    return labels.value(key, key);
}

// Dropping zero and negative items first is what lets the "+" be prefixed without a sign check.
// With ontime 40, kudos 0, tasks 55 and events 40, the rows are tasks, ontime, events: the stable
// sort keeps ontime before events.
QVariantList breakdownRows(const LbEntry &entry)
{
    QList<std::pair<QString, qint64>> positive;
    for (const auto &item : entry.breakdown)
        if (item.second > 0)
            positive.append(item);
    std::stable_sort(positive.begin(), positive.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    QVariantList rows;
    for (const auto &[key, points] : positive)
        rows.append(QVariantMap{{u"label"_s, breakdownLabel(key)},
                                {u"points"_s, u"+"_s + QString::number(points)}});
    return rows;
}

QVariantList leaderboardWeeks(const QDate &monday)
{
    const QLocale locale(u"id_ID"_s);
    QVariantList weeks;
    // With Monday 10 June, i = 2 gives 27 May and the label "27 Mei – 2 Jun"; adding six days
    // makes the range end on its Sunday.
    for (int i = 0; i < 8; ++i) {
        // Calendar days, so that a daylight-saving change in the device's zone moves nothing.
        const QDate day = monday.addDays(-7 * i);
        QString label;
        if (i == 0)
            label = u"Minggu ini"_s;
        else if (i == 1)
            label = u"Minggu lalu"_s;
        else
            label = locale.toString(day, u"d MMM"_s) + u" – "_s +
                    locale.toString(day.addDays(6), u"d MMM"_s);
        weeks.append(
            QVariantMap{{u"label"_s, label}, {u"value"_s, i == 0 ? QString() : dayKey(day)}});
    }
    return weeks;
}

QColor medalColor(qint64 rank)
{
    static const QRgb medals[] = {0xFFE6B54A, 0xFFB8C1CC, 0xFFCD8A55};
    // The clamp keeps the index inside the three colours: rank 1 gives index 0, rank 5 gives 4 and
    // is cut to 2, and a rank of 0 or less falls back to index 0.
    return QColor::fromRgba(medals[std::clamp<qint64>(rank - 1, 0, 2)]);
}

// Being opted out wins over any rank. A missing rank, a missing value or a value below 1 gives the
// invitation to start. Rank 3 of 40 with 120 "poin" reads "Peringkat #3 dari 40 · 120 poin".
QString meBarText(const LbResult &result, const QString &unit, bool optedOut)
{
    if (optedOut)
        return u"Kamu tidak tampil di papan ini"_s;
    const qint64 value = result.myValue.value_or(0);
    if (!result.myRank || value < 1)
        return u"Belum ada "_s + unit + u" minggu ini — yuk mulai!"_s;
    return u"Peringkat #"_s + QString::number(*result.myRank) + u" dari "_s +
           QString::number(result.participants) + u" · "_s + QString::number(value) + u' ' + unit;
}

// Medal, pedestal, avatar size and trophy follow entry.rank, not index, so two entries sharing
// rank 1 look alike. The user's own entry shows "Kamu" as both full and first name.
QVariantMap leaderboardEntry(const LbEntry &entry, int index, const QString &unit)
{
    const QString value = QString::number(entry.value) + u' ' + unit;
    const QString name = entry.me ? u"Kamu"_s : entry.person.name;
    const QString rank = QString::number(entry.rank);
    const bool first = entry.rank == 1;
    const int pedestal = first ? 86 : entry.rank == 2 ? 64 : 48;
    return {{u"index"_s, index},
            {u"rank"_s, rank},
            {u"value"_s, value},
            {u"name"_s, name},
            {u"firstName"_s, entry.me ? name : entry.person.firstName()},
            {u"subtitle"_s, entry.person.subtitle()},
            {u"person"_s, entry.person.toVariant()},
            {u"me"_s, entry.me},
            {u"medal"_s, medalColor(entry.rank)},
            {u"avatarSize"_s, first ? 64 : 52},
            {u"pedestal"_s, pedestal},
            {u"trophy"_s, first},
            {u"accessible"_s, u"Peringkat "_s + rank + u": "_s + name + u", "_s + value}};
}

// The numbers are indexes into the ranked entries, and none reaches past their count: five entries
// still give {1, 0, 2}, two give {1, 0}.
QList<int> podiumOrder(int entries)
{
    if (entries <= 0)
        return {};
    if (entries == 1)
        return {0};
    if (entries == 2)
        return {1, 0};
    return {1, 0, 2};
}

} // namespace velto::engage
