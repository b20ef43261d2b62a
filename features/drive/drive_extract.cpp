/*
 * Reads a local file as UTF-8 text, derives a summary and tags from it by counting terms, and
 * sends all three to the storage's index. indexAfterUpload and ocrDriveFile share one path:
 * extractLocal, a stop when the text is blank, deriveLocalMetadata, then DriveApi::indexText. They
 * differ in failure: the first turns every exception into false, the second lets it reach the
 * caller. The same terms function feeds both the tag ranking and the sentence scores, so its
 * filters shape both.
 */
#include "features/drive/drive_extract.h"

#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/json_text.h"
#include "core/platform/app_files.h"
#include "core/ui/remote_file.h"
#include "features/drive/drive_api.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::drive {

using core::Json;

namespace {

// Both limits count UTF-16 units, as QString does. kMaxCorpus bounds only the text whose terms are
// counted; summary sentences come from the whole body.
constexpr qsizetype kMaxText = 2'000'000;
constexpr qsizetype kMaxCorpus = 200'000;

const QSet<QString> &stopWords()
{
    // Entries must be lower case, because terms() lowers the text before it looks words up here.
    static const QSet<QString> words = [] {
        QSet<QString> set;
        const QString all =
            u"yang dan di ke dari untuk dengan pada adalah ini itu atau dalam tidak "
            u"akan juga sebagai oleh dapat karena ada telah lebih agar suatu saat "
            u"kami kita mereka saya anda kamu serta antara menjadi tentang the and "
            u"for with from this that are was were have has had into not but can "
            u"will your our their document file page chapter section table figure "
            u"berdasarkan terhadap tersebut melalui yaitu yakni"_s;
        for (const QString &w : all.split(u' ', Qt::SkipEmptyParts))
            set.insert(w);
        return set;
    }();
    return words;
}

// Tests ASCII digits only and is true for an empty piece, so terms() checks the length first.
// "2024" is dropped, "2024-05" stays because of its hyphen.
bool digitsOnly(QStringView piece)
{
    return std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Whitespace runs become one blank; trimmed.
QString normalise(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // A blank is only remembered here and written before the next visible character, so none can
    // lead or trail: " a \n b " becomes "a b".
    bool blank = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !out.isEmpty())
            out += u' ';
        blank = false;
        out += c;
    }
    return out;
}

// Sentences end after ".", "!" or "?" followed by whitespace (the text is normalised).
QStringList sentences(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    // The last character is never tested, as nothing follows it; the tail is added after the loop.
    // "A b. C d." gives "A b." and "C d.", while "3.5" stays whole.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c == u'.' || c == u'!' || c == u'?') && text.at(i + 1).isSpace()) {
            out << text.mid(start, i + 1 - start);
            qsizetype next = i + 1;
            while (next < text.size() && text.at(next).isSpace())
                ++next;
            start = next;
            i = next - 1;
        }
    }
    if (start < text.size())
        out << text.mid(start);
    return out;
}

} // namespace

bool canExtractText(const QString &name)
{
    static const QSet<QString> kinds{u"txt"_s, u"md"_s,  u"csv"_s,  u"json"_s, u"xml"_s, u"html"_s,
                                     u"htm"_s, u"log"_s, u"yaml"_s, u"yml"_s,  u"tsv"_s};
    // A name without a dot is compared as a whole, so a file called just "log" counts as text.
    return kinds.contains(name.section(u'.', -1).toLower());
}

bool canOcrLocally(const QString &, const QString &)
{
    return false;
}

QCoro::Task<Extraction> extractLocal(QString path, QString name, QString mime, StatusCallback)
{
    // Either the ending or the mime type is enough. Failing both is no error: the empty text tells
    // callers there is nothing to index.
    if (!canExtractText(name) && !mime.startsWith(u"text/"_s))
        co_return Extraction{Json::object(), {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("file cannot be read");
    // Four bytes a character at most: reading more could not add to the kept text.
    const QByteArray bytes = file.read(kMaxText * 4);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // Still needed after the bounded read: 8,000,000 bytes of ASCII decode to as many characters.
    if (text.size() > kMaxText)
        text.truncate(kMaxText);
    Json metadata = Json::object();
    metadata["ocrUsed"] = false;
    metadata["extractedOn"] = "velto-one";
    co_return Extraction{metadata, text};
}

// Scans the lowered text piece by piece: "Rencana-2024 -- dan PDF" gives "rencana-2024" and "pdf",
// since "--" trims to nothing and "dan" is a stop word.
QStringList terms(const QString &text)
{
    QStringList out;
    const QString lower = text.toLower();
    const QSet<QString> &stop = stopWords();
    qsizetype i = 0;
    const qsizetype n = lower.size();
    while (i < n) {
        // A piece is a run of letters, numbers and hyphens; anything else separates.
        while (i < n && !(lower.at(i).isLetterOrNumber() || lower.at(i) == u'-'))
            ++i;
        qsizetype end = i;
        while (end < n && (lower.at(end).isLetterOrNumber() || lower.at(end) == u'-'))
            ++end;
        QStringView piece = QStringView(lower).mid(i, end - i);
        while (!piece.isEmpty() && piece.front() == u'-')
            piece = piece.mid(1);
        while (!piece.isEmpty() && piece.back() == u'-')
            piece.chop(1);
        if (piece.size() >= 3 && piece.size() <= 32 && !digitsOnly(piece)) {
            const QString word = piece.toString();
            if (!stop.contains(word))
                out << word;
        }
        i = end;
    }
    return out;
}

DerivedMetadata deriveLocalMetadata(const QString &text, const QString &name)
{
    const QString body = normalise(text);
    const qsizetype dot = name.lastIndexOf(u'.');
    // "report.pdf" gives "report", while "report." keeps its full name because nothing follows the
    // dot. The name joins the corpus, so even an empty text can yield tags.
    const QString base = dot >= 0 && dot + 1 < name.size() ? name.left(dot) : name;
    const QString corpus = base + u' ' + body.left(kMaxCorpus);

    QHash<QString, int> counts;
    QStringList order;
    for (const QString &term : terms(corpus)) {
        auto it = counts.find(term);
        if (it == counts.end()) {
            counts.insert(term, 1);
            order << term;
        } else {
            ++*it;
        }
    }
    // Ties fall back to the alphabet, because equal counts would otherwise keep the order of first
    // appearance: laporan 3, biaya 2, anggaran 2 becomes laporan, anggaran, biaya.
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) {
        const int ca = counts.value(a);
        const int cb = counts.value(b);
        return ca != cb ? ca > cb : a < b;
    });
    const QStringList top = order.mid(0, 8);
    if (body.isEmpty())
        return {{}, top.mid(0, 5)};

    struct Candidate
    {
        int i;
        QString s;
        double score;
    };
    std::vector<Candidate> candidates;
    for (const QString &raw : sentences(body)) {
        const QString s = raw.trimmed();
        // When no sentence passes these bounds the summary is empty, but the tags are still
        // returned.
        if (s.size() < 35 || s.size() > 500)
            continue;
        // The index counts accepted sentences only, so the early bonus below goes to the first
        // three that passed the length check.
        candidates.push_back({static_cast<int>(candidates.size()), s, 0});
        if (candidates.size() == 250)
            break;
    }
    const QSet<QString> topSet(top.begin(), top.end());
    for (Candidate &c : candidates) {
        const QStringList words = terms(c.s);
        double sum = 0;
        for (const QString &w : words) {
            if (topSet.contains(w))
                sum += counts.value(w);
        }
        // Dividing by the term count keeps long sentences from winning by length, and the floor of
        // 8 does the same for very short ones. A sum of 8 over 10 terms scores 0.8, or 1.0 with
        // the early bonus; over 2 terms it scores 1.0, not 4.0.
        c.score = sum / std::max<qsizetype>(words.size(), 8) + (c.i < 3 ? 0.2 : 0.0);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate &a, const Candidate &b) { return a.score > b.score; });
    if (candidates.size() > 3)
        candidates.resize(3);
    // The best three go back into text order, so the summary reads in the sequence of the
    // document.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate &a, const Candidate &b) { return a.i < b.i; });
    QStringList picked;
    for (const Candidate &c : candidates)
        picked << c.s;
    // Three sentences of 500 characters and two blanks make 1502, so the cut can fall inside the
    // last one.
    return {picked.join(u' ').left(1200), top};
}

QCoro::Task<bool> indexAfterUpload(QString fileId, QString localPath, QString name, QString mime)
{
    try {
        const Extraction read = co_await extractLocal(localPath, name, mime);
        if (read.text.trimmed().isEmpty())
            co_return false;
        const DerivedMetadata derived = deriveLocalMetadata(read.text, name);
        co_await DriveApi::instance().indexText(fileId, read.text, derived.tags, derived.summary,
                                                read.metadata);
        co_return true;
    } catch (...) {
        // False stands for a failure as well as for blank text; the caller cannot tell them apart.
        co_return false;
    }
}

// The id keeps files of the same name apart. Equal arguments must give the same path, since
// ocrDriveFile looks there for an earlier copy.
QString ocrCopyPath(const QString &id, const QString &name)
{
    return core::AppPaths::privateTempDir() + u"/ocr_"_s + core::safeFileName(id) + u"_"_s +
           core::safeFileName(name);
}

QCoro::Task<qint64> ocrDriveFile(Json file, StatusCallback onStatus)
{
    const QString id = core::memberText(file, "id", {});
    const QString name = core::memberText(file, "name", u"file"_s);
    const QString path = ocrCopyPath(id, name);
    if (onStatus)
        onStatus(u"Mengunduh file"_s);
    DriveApi &api = DriveApi::instance();
    if (!core::AppFiles::existsSync(path))
        co_await api.client().download(api.downloadUrl(id), path);
    const Extraction read =
        co_await extractLocal(path, name, core::memberText(file, "mime", {}), onStatus);
    // Blank text ends here without a call to indexText, so nothing is sent for it.
    if (read.text.trimmed().isEmpty())
        co_return 0;
    if (onStatus)
        onStatus(u"Mengirim ke indeks"_s);
    const DerivedMetadata derived = deriveLocalMetadata(read.text, name);
    co_await api.indexText(id, read.text, derived.tags, derived.summary, read.metadata);
    co_return read.text.size();
}

} // namespace velto::drive
