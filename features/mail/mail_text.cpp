/*
 * Turns raw mail bodies, typed address fields and server values into what the mail screens show.
 * sanitizeMailText() normalises the body first, then splits it into lines that are views into that
 * one cleaned string; the small line tests feed cutOf(), which picks the line where quoted history
 * starts, and collapse() tidies both halves. The later functions stand alone and keep no state
 * between calls.
 */
#include "features/mail/mail_text.h"

#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"

#include <QSet>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

// Every rule here is a plain scan over the text instead of a regular expression: a body comes
// from outside, and patterns such as "[ \t]+$" backtrack quadratically over a long run of blanks.
namespace velto::mail {

namespace {

// These characters draw nothing, yet one in front of "From:" or ">" would keep the line tests
// below from matching, so normalise() drops them before the lines are split.
bool isInvisible(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200B || u == 0x200C || u == 0x200D || u == 0xFEFF || u == 0x00AD || u == 0x2060;
}

// Line feeds only, the invisible characters gone and the blanks and tabs at line ends removed.
QString normalise(const QString &in)
{
    QString out;
    out.reserve(in.size());
    qsizetype lineEnd = 0; // where the current line's trailing blanks begin in out
    for (qsizetype i = 0; i < in.size(); ++i) {
        QChar c = in[i];
        // A CR LF pair becomes one line feed and so does a lone CR; without the skip a pair would
        // count as two line ends.
        if (c == u'\r') {
            if (i + 1 < in.size() && in[i + 1] == u'\n')
                ++i;
            c = u'\n';
        }
        // Skipped before lineEnd can move, so blanks followed by an invisible character at a line
        // end still count as trailing.
        if (isInvisible(c))
            continue;
        if (c == u'\n') {
            // Blanks are appended as they come and cut here: for "ab", two blanks and a feed, out
            // holds 4 characters while lineEnd is 2, so "ab" is left before the feed goes in.
            out.truncate(lineEnd);
            out.append(c);
            lineEnd = out.size();
            continue;
        }
        out.append(c);
        if (c != u' ' && c != u'\t')
            lineEnd = out.size();
    }
    // The last line has no feed behind it to trigger the cut in the loop.
    out.truncate(lineEnd);
    return out;
}

// Runs of three or more line feeds become two, then white space is trimmed at both ends.
QString collapse(QStringView text)
{
    QString out;
    out.reserve(text.size());
    int feeds = 0;
    for (const QChar c : text) {
        if (c == u'\n') {
            // Four feeds in a row leave two, which is one blank line. This relies on normalise():
            // a line still holding blanks would reset the counter and break up the run.
            if (++feeds > 2)
                continue;
        } else {
            feeds = 0;
        }
        out.append(c);
    }
    return out.trimmed();
}

// Returns a view into the same text, so the caller's string has to outlive it. The same holds for
// trimEnd().
QStringView skipBlanks(QStringView s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    return s.mid(i);
}

QStringView trimEnd(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

bool startsCi(QStringView s, QStringView word)
{
    return s.startsWith(word, Qt::CaseInsensitive);
}

// "<lead> <anything> <tail>" with at least one character between them ("On … wrote:").
bool introLine(QStringView s, QStringView lead, QStringView tail)
{
    const QStringView r = trimEnd(s);
    // The size test keeps lead and tail from sharing the middle: "On" and "wrote:" need 2 + 6 + 2
    // = 10 characters, so "On x wrote:" with 11 passes and "On wrote:" with 9 does not. The
    // earlier size test guards the index r[lead.size()].
    return startsCi(r, lead) && r.size() > lead.size() && r[lead.size()].isSpace() &&
           r.size() - tail.size() >= lead.size() + 2 && r.endsWith(tail, Qt::CaseInsensitive);
}

// "--- Original Message ---" and its kin.
bool separatorLine(QStringView s)
{
    static const QStringView phrases[] = {u"Original Message", u"Pesan Asli", u"Forwarded message",
                                          u"Pesan yang diteruskan"};
    qsizetype dashes = 0;
    while (dashes < s.size() && s[dashes] == u'-')
        ++dashes;
    // Dashes are required on both sides of the phrase, at least two each, so a sentence that
    // merely mentions an original message does not cut the mail.
    if (dashes < 2)
        return false;
    const QStringView rest = skipBlanks(s.mid(dashes));
    for (const QStringView phrase : phrases) {
        if (!startsCi(rest, phrase))
            continue;
        const QStringView tail = trimEnd(skipBlanks(rest.mid(phrase.size())));
        if (tail.size() >= 2 &&
            std::all_of(tail.begin(), tail.end(), [](QChar c) { return c == u'-'; }))
            return true;
    }
    return false;
}

// "From: x" or "Dari: x": the word, a colon, a blank and at least one more character.
bool fromLine(QStringView s, QStringView word)
{
    // The word includes its colon. The size is tested before the index, so a line ending right
    // after the colon is refused without reading past its end.
    return startsCi(s, word) && s.size() >= word.size() + 2 && s[word.size()].isSpace();
}

// Says only that a line looks like the start of a quote; for the "From:" and "Dari:" forms cutOf()
// asks for more evidence.
bool quoteHeader(QStringView line)
{
    const QStringView s = skipBlanks(line);
    return introLine(s, u"On", u"wrote:") || introLine(s, u"Pada", u"menulis:") ||
           separatorLine(s) || fromLine(s, u"From:") || fromLine(s, u"Dari:");
}

// Tested on the line as it stands, without skipping leading blanks, so an indented field does not
// count.
bool headerField(QStringView line)
{
    static const QStringView words[] = {u"Sent:", u"Date:",   u"Terkirim:", u"Tanggal:",
                                        u"To:",   u"Kepada:", u"Subject:",  u"Subjek:"};
    return std::any_of(std::begin(words), std::end(words),
                       [&](QStringView w) { return startsCi(line, w); });
}

bool quoted(QStringView line)
{
    return !line.isEmpty() && line[0] == u'>';
}

// The line where the quoted history begins, or -1.
qsizetype cutOf(const QList<QStringView> &lines)
{
    // Starts at the second line, so the first one stays in the fresh part even when it looks like
    // a quote header.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (quoteHeader(line)) {
            const QStringView s = skipBlanks(line);
            if (!startsCi(s, u"From:") && !startsCi(s, u"Dari:"))
                return i;
            // "From: x" may be ordinary text, so it counts as a mail header only when one of the
            // next four lines starts with another header field.
            for (qsizetype j = i + 1; j <= i + 4 && j < lines.size(); ++j) {
                if (headerField(lines[j]))
                    return i;
            }
            continue;
        }
        if (quoted(line)) {
            int count = 0;
            // Looks at this line and the next two; two of the three must start with ">". A single
            // such line stays in the text, and one unmarked line between two quoted ones does no
            // harm.
            for (qsizetype j = i; j <= i + 2 && j < lines.size(); ++j)
                count += quoted(lines[j]) ? 1 : 0;
            if (count >= 2)
                return i;
        }
    }
    return -1;
}

} // namespace

// A missing text is treated as an empty one and gives two empty parts. The string clean must stay
// unchanged while lines is in use, as the views point into it.
MailText sanitizeMailText(const std::optional<QString> &text)
{
    const QString clean = normalise(text.value_or(QString()));
    const QList<QStringView> lines = QStringView(clean).split(u'\n');
    const qsizetype cut = cutOf(lines);
    if (cut < 0)
        return {collapse(clean), {}};
    // The lines are views into clean: the cut line starts right after a line feed.
    const qsizetype at = lines[cut].data() - clean.data();
    // For "Hi", a feed and "On x wrote:", at is 3: left(2) gives "Hi" without its feed and mid(3)
    // starts at "On".
    return {collapse(QStringView(clean).left(at > 0 ? at - 1 : 0)),
            collapse(QStringView(clean).mid(at))};
}

QStringList mailPieces(const QString &text, qsizetype pieceChars)
{
    QStringList pieces;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = n;
        qsizetype next = n;
        if (n - start > pieceChars) {
            end = start + pieceChars;
            next = end;
            // Looked for only within the last fifth: a search back through a long text
            // without breaks would cost its whole length for every piece.
            const qsizetype floor = end - pieceChars / 5;
            qsizetype lineBreak = -1;
            qsizetype space = -1;
            // Walks back from the bound, so the first space met is the last one in the window. The
            // walk goes on past it, because a line break further back is preferred. With 2000
            // characters and start 0 it covers positions 1999 down to 1601.
            for (qsizetype i = end - 1; i > floor && lineBreak < 0; --i) {
                if (text[i] == u'\n')
                    lineBreak = i;
                else if (space < 0 && text[i] == u' ')
                    space = i;
            }
            // A break at 1700 gives a piece of 0 to 1699 and the next starts at 1701; a space
            // instead stays at the end of its piece.
            if (lineBreak > floor) {
                end = lineBreak;
                next = lineBreak + 1;
            } else if (space > floor) {
                end = next = space + 1;
            } else if (text[end - 1].isHighSurrogate()) {
                // The bound would split a pair, so the piece ends one character earlier and the
                // next one begins with the whole pair.
                end = next = end - 1;
            }
        }
        pieces << text.mid(start, end - start);
        start = next;
    }
    return pieces;
}

QString mailTimeLabel(const std::optional<QString> &date)
{
    return mailTimeLabel(date, core::Clock::instance().now());
}

QString mailTimeLabel(const std::optional<QString> &date, const QDateTime &now)
{
    if (!date)
        return {};
    const auto when = core::Dates::parseIso(*date);
    if (!when)
        return {};
    const QDateTime local = when->toLocalTime();
    const QDate today = now.toLocalTime().date();
    // Counts calendar days in local time, not hours: a mail from 23.50 read at 00.10 is already
    // "Kemarin".
    const qint64 days = local.date().daysTo(today);
    const QLocale &id = core::Dates::indonesian();
    if (days == 0)
        return id.toString(local.time(), u"HH.mm"_s);
    if (days == 1)
        return u"Kemarin"_s;
    // From seven days back a weekday name would be ambiguous, as it could equal today's own.
    // Negative counts, for future dates, fall through to the weekday.
    if (days > 6)
        return id.toString(local.date(),
                           local.date().year() == today.year() ? u"d MMM"_s : u"d MMM yy"_s);
    return id.toString(local.date(), u"dddd"_s);
}

QStringList mailAddressList(const QString &text)
{
    QStringList out;
    QSet<QString> seen;
    QString piece;
    // Runs at each separator, so neighbouring separators yield empty pieces, which are dropped:
    // "B, b; c" gives "b" and "c".
    auto flush = [&] {
        const QString address = piece.trimmed().toLower();
        piece.clear();
        if (address.isEmpty() || seen.contains(address))
            return;
        seen.insert(address);
        out << address;
    };
    for (const QChar c : text) {
        if (c == u',' || c == u';' || c.isSpace())
            flush();
        else
            piece.append(c);
    }
    // The last address usually has no separator behind it.
    flush();
    return out;
}

bool isMailAddress(const QString &address)
{
    auto allowed = [](QChar c) {
        return !c.isSpace() && c != u'@' && c != u'<' && c != u'>' && c != u',' && c != u';' &&
               c != u'"';
    };
    const qsizetype at = address.indexOf(u'@');
    // Covers both a missing "@" (-1) and an empty part before it (0); the second search refuses
    // another "@".
    if (at <= 0 || address.indexOf(u'@', at + 1) >= 0)
        return false;
    const QStringView local = QStringView(address).left(at);
    const QStringView domain = QStringView(address).mid(at + 1);
    if (!std::all_of(local.begin(), local.end(), allowed) ||
        !std::all_of(domain.begin(), domain.end(), allowed))
        return false;
    // A dot inside the domain with characters on both sides.
    const qsizetype dot = domain.indexOf(u'.', 1);
    // Searching from index 1 passes over a leading dot and cutting the last character hides a
    // trailing one: "a.b" passes, ".id" and "id." fail.
    return dot > 0 && domain.size() >= 3 && domain.left(domain.size() - 1).indexOf(u'.', 1) > 0;
}

bool hasDraftPlaceholder(const QString &body)
{
    // "[", optional blanks, runs of "…" or of two or more full stops, optional blanks, "]".
    for (qsizetype open = body.indexOf(u'['); open >= 0; open = body.indexOf(u'[', open + 1)) {
        qsizetype i = open + 1;
        while (i < body.size() && body[i].isSpace())
            ++i;
        bool any = false;
        // Takes runs of both kinds in any mix. A single full stop ends the loop, so "[.]" is no
        // gap, and neither are "[ ]" or "[1]", where nothing was taken.
        for (;;) {
            if (i < body.size() && body[i] == u'…') {
                ++i;
                any = true;
                continue;
            }
            qsizetype dots = 0;
            while (i + dots < body.size() && body[i + dots] == u'.')
                ++dots;
            if (dots >= 2) {
                i += dots;
                any = true;
                continue;
            }
            break;
        }
        if (!any)
            continue;
        while (i < body.size() && body[i].isSpace())
            ++i;
        if (i < body.size() && body[i] == u']')
            return true;
    }
    return false;
}

// The first match wins: an image content type beats the file name, while the spreadsheet, document
// and archive icons depend on the name's ending alone.
QString attachmentIcon(const QString &name, const QString &contentType)
{
    const QString n = name.toLower();
    const QString type = contentType.toLower();
    auto endsWithAny = [&](std::initializer_list<const char16_t *> exts) {
        return std::any_of(exts.begin(), exts.end(),
                           [&](const char16_t *e) { return n.endsWith(QStringView(e)); });
    };
    if (type.startsWith(u"image/"_s))
        return u"image"_s;
    if (n.endsWith(u".pdf"_s) || type.contains(u"pdf"_s))
        return u"picture_as_pdf"_s;
    if (endsWithAny({u".xls", u".xlsx", u".csv"}))
        return u"table_chart"_s;
    if (endsWithAny({u".doc", u".docx", u".odt", u".rtf"}))
        return u"description"_s;
    if (endsWithAny({u".zip", u".rar", u".7z"}))
        return u"folder_zip"_s;
    return u"insert_drive_file"_s;
}

// The words are matched by exact case; one without a translation is passed through, so an
// unfamiliar result stays visible.
QString authWord(const core::Json &value)
{
    if (value.is_null())
        return u"-"_s;
    const QString word = core::textOf(value);
    if (word.isEmpty())
        return u"-"_s;
    if (word == u"pass"_s)
        return u"lulus"_s;
    if (word == u"fail"_s)
        return u"gagal"_s;
    if (word == u"softfail"_s)
        return u"gagal lunak"_s;
    if (word == u"none"_s)
        return u"tidak ada"_s;
    return word;
}

std::optional<QString> mailIso(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Returned untouched, so a text that already carries its zone does not get a second "Z".
    if (text->contains(u'T'))
        return text;
    QString out = *text;
    const qsizetype blank = out.indexOf(u' ');
    if (blank >= 0)
        out[blank] = u'T';
    return out + u"Z"_s;
}

} // namespace velto::mail
