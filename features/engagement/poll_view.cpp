/*
 * Turns a Poll into the maps and lists its screen draws, with the Indonesian texts already in
 * place. The functions keep no state: each builds a new value from the poll it gets, so a changed
 * poll has to be converted again. pollResultRows works out shares, bars and tones and leaves the
 * rounding to pollPercentFigure, while pollHeader embeds the labels of pollFacts.
 */
#include "features/engagement/poll_view.h"

#include "core/format/formatters.h"
#include "features/engagement/engage_activities.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velto::engage {

int pollPercentFigure(double percentage)
{
    // Each option is rounded by itself, so the figures need not add up to 100: three equal shares
    // of 33.33 show as 33 each, 99 together.
    return static_cast<int>(std::round(percentage));
}

QVariantList pollResultRows(const Poll &poll)
{
    qint64 sum = 0;
    double pctSum = 0;
    qint64 max = 0;
    for (const PollOption &o : poll.options) {
        sum += o.votes.value_or(0);
        pctSum += o.pct.value_or(0);
        max = std::max(max, o.votes.value_or(0));
    }
    // A total sent by the server wins over the sum of the options' votes, in which absent counts
    // are 0.
    const qint64 total = poll.totalVotes.value_or(sum);
    // A server that sends shares as fractions sends them adding up to about one.
    const bool fractions = pctSum > 0 && pctSum <= 1.01;
    QVariantList rows;
    for (const PollOption &o : poll.options) {
        // A share that was sent is used before one worked out from votes. Shares 0.25 and 0.75 add
        // up to 1 and become 25 and 75; without shares, 3 of 4 votes give 75. With a total of 0
        // the percentage stays 0, which avoids dividing by zero.
        double percentage = 0;
        if (o.pct)
            percentage = fractions ? *o.pct * 100 : *o.pct;
        else if (total != 0)
            percentage = double(o.votes.value_or(0)) * 100 / double(total);
        const int figure = pollPercentFigure(percentage);
        // Options tied for the most votes all lead; asking for at least one vote keeps a poll
        // nobody answered from marking every option.
        const bool leading = max >= 1 && o.votes.value_or(0) == max;
        const bool mine = poll.myVotes.contains(o.index);
        QVariantList voters;
        if (o.voters)
            for (const EPerson &p : *o.voters)
                voters.append(p.toVariant());
        QString accessible = o.text + u": "_s + QString::number(figure) + u" persen"_s;
        if (o.votes)
            accessible += u", "_s + QString::number(*o.votes) + u" suara"_s;
        if (mine)
            accessible += u", pilihanmu"_s;
        // The fill comes from the unrounded percentage, clamped so that a value above 100 can't
        // overfill the bar. The user's own choice sets the tone before the lead does. The -1 and
        // hasVoters let a view tell an absent count or voter list from a zero or empty one.
        rows.append(QVariantMap{{u"index"_s, o.index},
                                {u"text"_s, o.text},
                                {u"figure"_s, figure},
                                {u"fill"_s, std::clamp(percentage / 100, 0.0, 1.0)},
                                {u"leading"_s, leading},
                                {u"mine"_s, mine},
                                {u"tone"_s, mine      ? u"accent"_s
                                            : leading ? u"kraft"_s
                                                      : u"info"_s},
                                {u"votes"_s, o.votes ? *o.votes : qint64(-1)},
                                {u"voters"_s, voters},
                                {u"hasVoters"_s, o.voters.has_value()},
                                {u"accessible"_s, accessible}});
    }
    return rows;
}

QVariantList pollFacts(const Poll &poll)
{
    QVariantList facts;
    const auto add = [&facts](const QString &text, const QString &tone) {
        facts.append(QVariantMap{{u"text"_s, text}, {u"tone"_s, tone}});
    };
    if (poll.campaign)
        add(u"📌 Polling penting"_s, u"kraft"_s);
    add(pollDeadlineText(poll), poll.expired() ? u"bad"_s : u"kraft"_s);
    add(QString::number(poll.voterCount) + u" pemilih"_s, u"plain"_s);
    if (poll.multi)
        add(u"Boleh pilih lebih dari satu"_s, u"plain"_s);
    if (poll.anonymous)
        add(u"Anonim"_s, u"plain"_s);
    if (!poll.allowChange)
        add(u"Jawaban final"_s, u"plain"_s);
    // Any value other than the two tested reads as results shown after voting.
    if (poll.resultsVisibility == u"live")
        add(u"Hasil terlihat langsung"_s, u"plain"_s);
    else if (poll.resultsVisibility == u"after_close")
        add(u"Hasil terlihat setelah ditutup"_s, u"plain"_s);
    else
        add(u"Hasil terlihat setelah memilih"_s, u"plain"_s);
    if (poll.audience)
        add(poll.audience->label, u"plain"_s);
    return facts;
}

QVariantList pollManageMenu(const Poll &poll)
{
    QVariantList menu;
    if (!poll.canManage)
        return menu;
    const auto add = [&menu](const QString &value, const QString &label, bool danger) {
        menu.append(QVariantMap{{u"value"_s, value}, {u"label"_s, label}, {u"danger"_s, danger}});
    };
    // Past its deadline a poll the server has not closed can still be reminded, moved or closed.
    if (!poll.closed) {
        add(u"remind"_s, u"Kirim pengingat"_s, false);
        add(u"deadline"_s, u"Ubah batas waktu"_s, false);
    }
    // Export sits between two tests of closed to keep the order fixed: an open poll gets remind,
    // deadline, export, close, delete; a closed one export, delete.
    if (poll.canExport)
        add(u"export"_s, u"Ekspor hasil"_s, false);
    if (!poll.closed)
        add(u"close"_s, u"Tutup sekarang"_s, false);
    add(u"delete"_s, u"Hapus"_s, true);
    return menu;
}

QVariantMap pollHeader(const Poll &poll)
{
    return {{u"question"_s, poll.question},
            {u"description"_s, poll.description},
            {u"creator"_s, poll.creator.toVariant()},
            {u"createdText"_s, poll.creator.name + u" · "_s + core::relativeTime(poll.createdAt)},
            {u"facts"_s, pollFacts(poll)}};
}

} // namespace velto::engage
