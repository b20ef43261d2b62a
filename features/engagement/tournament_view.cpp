/*
 * Turns tournament data into the maps and lists that the view draws, without keeping state or
 * asking the server. The list uses tournamentCardValue for a card. The detail page is put together
 * by tournamentPage, which adds the header, the next match, the standings and the participants,
 * and calls layoutBracket to place the rounds. Tiles in the bracket and the next-match card both
 * come from matchTileValue, so their shape is the same.
 */
#include "features/engagement/tournament_view.h"

#include "core/format/formatters.h"
#include "features/engagement/engage_activities.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

QString tournamentStatusLabel(const QString &status)
{
    static const QMap<QString, QString> labels = {{u"signup"_s, u"Pendaftaran"_s},
                                                  {u"running"_s, u"Berlangsung"_s},
                                                  {u"finished"_s, u"Selesai"_s},
                                                  {u"cancelled"_s, u"Dibatalkan"_s}};
    // An unknown status is shown as it came, while the pill below falls back to the "neutral"
    // tone.
    return labels.value(status, status);
}

QVariantMap tournamentStatusPill(const QString &status)
{
    static const QMap<QString, QString> tones = {{u"signup"_s, u"info"_s},
                                                 {u"running"_s, u"warn"_s},
                                                 {u"finished"_s, u"ok"_s},
                                                 {u"cancelled"_s, u"bad"_s}};
    return {{u"text"_s, tournamentStatusLabel(status)},
            {u"tone"_s, tones.value(status, u"neutral"_s)}};
}

QString tournamentPlayersText(const Tournament &t)
{
    QString text = QString::number(t.players);
    // A maximum below 1 means no limit is shown: 5 players give "5 pemain", and with a maximum of
    // 16 "5/16 pemain".
    if (t.maxPlayers >= 1)
        text += u'/' + QString::number(t.maxPlayers);
    return text + u" pemain"_s;
}

QVariantMap tournamentCardValue(const Tournament &t)
{
    QVariantList pills = {tournamentStatusPill(t.status)};
    if (t.joined)
        pills.append(QVariantMap{{u"text"_s, u"Kamu ikut"_s}, {u"tone"_s, u"kraft"_s}});
    if (t.champion)
        pills.append(
            QVariantMap{{u"text"_s, u"🏆 "_s + t.champion->firstName()}, {u"tone"_s, u"ok"_s}});
    return {{u"id"_s, t.id},
            {u"name"_s, t.name},
            {u"info"_s, t.gameName + u" · "_s + (t.bracket() ? u"Sistem gugur"_s : u"Poin"_s) +
                            u" · "_s + tournamentPlayersText(t)},
            {u"finished"_s, t.status == u"finished"},
            {u"pills"_s, pills}};
}

namespace {

QString matchStatusLabel(const QString &status)
{
    static const QMap<QString, QString> labels = {{u"ready"_s, u"Siap"_s},
                                                  {u"playing"_s, u"Berlangsung"_s},
                                                  {u"done"_s, u"Selesai"_s},
                                                  {u"bye"_s, u"Bye"_s}};
    // Statuses outside the table, "pending" among them, read as waiting.
    return labels.value(status, u"Menunggu"_s);
}

// Describes one side of a match as seen from that side, so the caller passes the two people in
// swapped order for the second one. Winners are compared by sub, not by name.
QVariantMap matchSide(const TMatch &match, const std::optional<EPerson> &side,
                      const std::optional<EPerson> &other)
{
    // A missing side never wins; without a winner neither side wins nor loses.
    const bool won = side && match.winner && *match.winner == side->sub;
    // An empty side loses as soon as there is a winner. A present side loses only when the winner
    // is the other person, so a winner who matches neither side marks neither as lost.
    const bool lost = match.winner && !won && (!side || (other && *match.winner == other->sub));
    QString name;
    if (side)
        name = side->firstName();
    else
        name = match.status == u"bye" ? u"Bye"_s : u"Menunggu"_s;
    return {{u"person"_s, side ? QVariant(side->toVariant()) : QVariant()},
            {u"name"_s, name},
            {u"won"_s, won},
            {u"lost"_s, lost}};
}

} // namespace

QVariantMap matchTileValue(const TMatch &match, bool highlight)
{
    return {{u"id"_s, match.id},
            {u"statusLabel"_s, matchStatusLabel(match.status)},
            {u"playing"_s, match.status == u"playing"},
            {u"mine"_s, match.mine},
            {u"highlight"_s, highlight},
            {u"a"_s, matchSide(match, match.a, match.b)},
            {u"b"_s, matchSide(match, match.b, match.a)}};
}

// Places each round as a column and its tiles by dividing the same body height among them. At text
// scale 1.0 a tile is 86 high, and four matches in the fullest round give a body of 4 * 98 = 392
// and a height of 428. That round has slots of 98, with its first tiles at y 42 and 140. A round
// of two has slots of 196 and its first tile at 36 + 110 / 2 = 91, midway between them.
BracketLayout layoutBracket(const QList<TRound> &rounds, double textScale)
{
    BracketLayout layout;
    layout.tileHeight = 70 + 16 * std::clamp(textScale, 1.0, 1.6);
    // Starting at 1 keeps room for one tile when there are no rounds or all of them are empty.
    qsizetype most = 1;
    for (const TRound &round : rounds)
        most = std::max(most, round.matches.size());
    // The extra 12 is the vertical space between neighbouring tiles in the fullest round.
    const double body = double(most) * (layout.tileHeight + 12);
    layout.height = body + BracketLayout::kHeader;
    layout.columns.reserve(rounds.size());
    double x = 0;
    for (const TRound &round : rounds) {
        QVariantList tiles;
        tiles.reserve(round.matches.size());
        // An empty round takes the whole body as its slot, which avoids dividing by zero.
        const double slot = round.matches.isEmpty() ? body : body / double(round.matches.size());
        for (qsizetype i = 0; i < round.matches.size(); ++i) {
            QVariantMap tile = matchTileValue(round.matches.at(i), false);
            tile.insert(u"y"_s,
                        BracketLayout::kHeader + slot * double(i) + (slot - layout.tileHeight) / 2);
            tiles.append(tile);
        }
        layout.columns.append(QVariantMap{
            {u"label"_s, round.label},
            {u"deadline"_s,
             round.deadline ? u"s.d. "_s + core::formatDate(*round.deadline, true) : QString()},
            {u"x"_s, x},
            {u"tiles"_s, tiles}});
        x += BracketLayout::kColumnWidth + BracketLayout::kGap;
    }
    // Each column adds a gap after itself, so the last one is taken off again: three rounds give 3
    // * 194 - 14 = 568.
    layout.width = rounds.isEmpty() ? 0 : x - BracketLayout::kGap;
    return layout;
}

namespace {

QVariantMap tournamentHeader(const Tournament &t)
{
    QStringList line = {tournamentPlayersText(t)};
    // The sign-up deadline is shown only while sign-up is open; the end date is shown whenever
    // there is one.
    if (t.status == u"signup" && t.signupDeadline)
        line.append(u"daftar s.d. "_s + core::formatDate(*t.signupDeadline, true));
    if (t.endsAt)
        line.append(u"selesai "_s + core::formatDate(*t.endsAt, true));
    return {{u"gameName"_s, t.gameName},
            {u"format"_s, t.bracket() ? u"Sistem gugur"_s : u"Sistem poin"_s},
            {u"status"_s, tournamentStatusLabel(t.status)},
            {u"name"_s, t.name},
            {u"line"_s, line.join(u" · "_s)},
            {u"champion"_s, t.champion ? QVariant(t.champion->toVariant()) : QVariant()}};
}

} // namespace

// Builds the page so that some keys exist only when they apply: nextMatch, nextPlayable and
// nextNote, then bracket, then standings. A view has to treat a missing key as a part that is not
// shown.
QVariantMap tournamentPage(const TournamentDetail &detail, double textScale)
{
    const Tournament &t = detail.tournament;
    const bool running = t.status == u"running";
    QVariantMap page = {{u"id"_s, t.id},
                        {u"gameId"_s, t.gameId},
                        {u"joined"_s, t.joined},
                        {u"title"_s, t.name},
                        {u"header"_s, tournamentHeader(t)},
                        {u"signup"_s, t.status == u"signup"},
                        {u"rules"_s, t.rules}};
    if (t.bracket() && running && detail.myNextMatch) {
        const TMatch &next = *detail.myNextMatch;
        page.insert(u"nextMatch"_s, matchTileValue(next, true));
        page.insert(u"nextPlayable"_s, next.playable());
        // The note is filled in even for a playable match, so nextPlayable has to decide whether
        // it is shown.
        page.insert(u"nextNote"_s, next.status == u"pending"
                                       ? u"Menunggu lawan dari babak sebelumnya."_s
                                       : u"Pertandingan belum bisa dimainkan."_s);
    }
    page.insert(u"pointsPlay"_s, !t.bracket() && running && t.joined);
    if (t.bracket() && !detail.rounds.isEmpty()) {
        const BracketLayout layout = layoutBracket(detail.rounds, textScale);
        page.insert(u"bracket"_s, QVariantMap{{u"height"_s, layout.height},
                                              {u"width"_s, layout.width},
                                              {u"tileHeight"_s, layout.tileHeight},
                                              {u"columns"_s, layout.columns}});
    }
    // A points tournament has this key even when nobody is ranked yet; the list is then empty.
    if (!t.bracket()) {
        QVariantList rows;
        for (qsizetype i = 0; i < detail.standings.size(); ++i) {
            const TStanding &s = detail.standings.at(i);
            // The tint follows the position in the list, not the rank: the first three rows get
            // 0.35, 0.25 and 0.15, the others 0.
            rows.append(QVariantMap{{u"rank"_s, s.rank},
                                    {u"person"_s, s.person.toVariant()},
                                    {u"name"_s, s.person.name},
                                    {u"played"_s, s.played},
                                    {u"wins"_s, s.wins},
                                    {u"points"_s, s.points},
                                    {u"tint"_s, i < 3 ? 0.35 - 0.1 * double(i) : 0.0}});
        }
        page.insert(u"standings"_s, rows);
    }
    QVariantList people;
    for (const EPerson &p : detail.participants)
        people.append(p.toVariant());
    page.insert(u"participants"_s, people);
    return page;
}

} // namespace velto::engage
