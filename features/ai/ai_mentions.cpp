/*
 * Turns a mention typed in the composer into a file search, and a picked result into a document
 * attached to the conversation. An edit goes through findMentionTrigger; a changed query restarts
 * a timer whose timeout runs search, and search fills the results that pick later reads by row.
 * The picker is open exactly while m_query holds a value. m_sequence ties a reply to the latest
 * search or close, so a late one is dropped. The attached documents live in the conversation, not
 * here.
 */
#include "features/ai/ai_mentions.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_json.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QUrlQuery>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

namespace {

constexpr int kMentionLookBack = 60;

QString mentionText(const core::Json &map, const char *key)
{
    return json::text(json::at(map, key)).value_or(QString());
}

} // namespace

std::optional<MentionTrigger> findMentionTrigger(const QString &text, int caret)
{
    if (caret < 0 || caret > text.size())
        return std::nullopt;
    // Scans left from the character before the caret: with the caret at 100 it looks at 99 down to
    // 40. A sign inside a word, as in a@b, is passed over and the scan goes on.
    for (int i = caret - 1; i >= 0 && i >= caret - kMentionLookBack; --i) {
        const QChar c = text.at(i);
        if (c == u'\n')
            return std::nullopt;
        // Any white space opens a trigger, the no-break space included.
        if ((c == u'@' || c == u'#') && (i == 0 || text.at(i - 1).isSpace())) {
            // In "hi @ab" with the caret at 6 the sign is at 3, so the two characters from 4 on
            // are the query, "ab".
            const QString query = text.mid(i + 1, caret - i - 1);
            // Single spaces inside a query pass, so a name of several words can be typed. The
            // nearest sign after white space decides; none further left is tried.
            if (query.startsWith(u' ') || query.contains(u"  "_s))
                return std::nullopt;
            return MentionTrigger{i, query};
        }
    }
    return std::nullopt;
}

QString mimeIcon(const QString &mime)
{
    if (mime.startsWith(u"image/"_s))
        return u"image"_s;
    if (mime.contains(u"pdf"_s))
        return u"picture_as_pdf"_s;
    if (mime.contains(u"sheet"_s) || mime.contains(u"excel"_s) || mime.contains(u"csv"_s))
        return u"table_chart"_s;
    if (mime.contains(u"presentation"_s) || mime.contains(u"powerpoint"_s))
        return u"slideshow"_s;
    return u"description"_s;
}

AiMentions::AiMentions(AiConversation &conversation, core::VovOda &client, QObject *parent)
    : QObject(parent), m_conversation(conversation), m_client(client),
      m_timer(core::Clock::instance().createTimer())
{
    connect(&m_conversation, &AiConversation::optionsChanged, this, &AiMentions::chipsChanged);
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_query)
            search(*m_query);
    });
}

AiMentions::~AiMentions() = default;

bool AiMentions::isEnabled() const
{
    return m_conversation.canMentionFiles();
}

QString AiMentions::title() const
{
    if (m_query && !m_query->isEmpty())
        return u"Dokumen cocok dengan \"%1\""_s.arg(*m_query);
    return u"Dokumen VelDrive terbaru yang bisa Anda akses"_s;
}

QVariantList AiMentions::results() const
{
    return m_results;
}

QVariantList AiMentions::chips() const
{
    QVariantList out;
    for (const core::Json &m : m_conversation.mentions()) {
        const QString mime = mentionText(m, "mime");
        out.append(QVariantMap{{u"id"_s, mentionText(m, "id")},
                               {u"name"_s, mentionText(m, "name")},
                               {u"mime"_s, mime},
                               {u"icon"_s, mimeIcon(mime)}});
    }
    return out;
}

void AiMentions::textEdited(const QString &text, int caret, int selectionStart, int selectionEnd)
{
    if (!isEnabled())
        return;
    if (selectionStart < 0 || selectionEnd < 0 || selectionStart != selectionEnd) {
        close();
        return;
    }
    const auto trigger = findMentionTrigger(text, caret);
    if (!trigger) {
        close();
        return;
    }
    if (m_query && trigger->position == m_trigger && trigger->query == *m_query)
        return;
    m_trigger = trigger->position;
    m_query = trigger->query;
    // Starting the wait over on each change sends a search 250 ms after the last one, not one per
    // key.
    m_timer->stop();
    m_timer->start(std::chrono::milliseconds(kSearchDelayMs));
    Q_EMIT pickerChanged();
}

// query is taken by value: the coroutine outlives the call, and m_query may change or be reset
// while the reply is awaited.
QCoro::Task<> AiMentions::search(QString query)
{
    const quint64 sequence = ++m_sequence;
    m_searching = true;
    Q_EMIT pickerChanged();
    QPointer<AiMentions> self(this);
    QVariantList found;
    try {
        QUrlQuery q;
        q.addQueryItem(u"q"_s, query.trimmed());
        q.addQueryItem(u"limit"_s, QString::number(kSearchLimit));
        const core::Json reply = co_await m_client.get(u"/drive/api/files"_s, q);
        // self is tested first, as m_sequence cannot be read once the object is gone. If search 1
        // still waits when search 2 starts, m_sequence is 2 and the reply to 1 leaves without
        // touching the results.
        if (!self || sequence != m_sequence)
            co_return;
        for (const core::Json &file : json::maps(json::at(reply, "files"))) {
            const QString id = mentionText(file, "id");
            const auto &mentioned = m_conversation.mentions();
            if (std::any_of(mentioned.begin(), mentioned.end(),
                            [&](const core::Json &m) { return mentionText(m, "id") == id; }))
                continue;
            const QString mime = mentionText(file, "mime");
            QStringList subtitle;
            for (const char *key : {"folderName", "summary"}) {
                if (const auto part = json::str(json::at(file, key)))
                    subtitle.append(*part);
            }
            found.append(QVariantMap{{u"id"_s, id},
                                     {u"name"_s, mentionText(file, "name")},
                                     {u"mime"_s, mime},
                                     {u"icon"_s, mimeIcon(mime)},
                                     {u"subtitle"_s, subtitle.join(u" · "_s)}});
        }
    } catch (...) {
        // A failed search shows the picker's empty text; the failure itself is not shown.
        if (!self || sequence != m_sequence)
            co_return;
    }
    // Reached after a failed request too, with found empty, so the searching state ends either
    // way.
    m_results = found;
    m_searching = false;
    Q_EMIT pickerChanged();
}

QVariantMap AiMentions::pick(int row, const QString &text, int caret)
{
    // The typed mention goes even when no document is added. For "hi @ab cd" with the trigger at 3
    // and the caret at 6, three characters are removed and the cursor returns to 3.
    const int end = (caret < 0 || caret > text.size()) ? static_cast<int>(text.size()) : caret;
    const int start = std::clamp(m_trigger, 0, static_cast<int>(text.size()));
    QString rest = text;
    if (end > start)
        rest.remove(start, end - start);
    if (row >= 0 && row < m_results.size()) {
        const QVariantMap result = m_results.at(row).toMap();
        std::vector<core::Json> mentions = m_conversation.mentions();
        const std::string id = result.value(u"id"_s).toString().toStdString();
        // The limit is tested before the duplicate check, so with five attached a repeated pick
        // also brings the toast. The number in its text is written out and must follow
        // kMaxMentions.
        if (static_cast<int>(mentions.size()) >= kMaxMentions) {
            Q_EMIT toast(u"Maksimal 5 dokumen per pertanyaan."_s, true);
        } else if (std::none_of(mentions.begin(), mentions.end(), [&](const core::Json &m) {
                       return mentionText(m, "id").toStdString() == id;
                   })) {
            mentions.push_back(
                core::Json{{"id", id},
                           {"name", result.value(u"name"_s).toString().toStdString()},
                           {"mime", result.value(u"mime"_s).toString().toStdString()}});
            m_conversation.setMentions(std::move(mentions));
        }
    }
    // Comes last, because close clears m_results and resets m_trigger, which the steps above read.
    close();
    return {{u"text"_s, rest}, {u"cursor"_s, std::min(start, static_cast<int>(rest.size()))}};
}

QVariantMap AiMentions::insertTrigger(const QString &text, int caret) const
{
    // After a word the space is needed, or findMentionTrigger would pass the sign over: "ab" with
    // the caret at 2 becomes "ab @", cursor 4.
    const int at = (caret < 0 || caret > text.size()) ? static_cast<int>(text.size()) : caret;
    const bool bare = at == 0 || text.at(at - 1).isSpace();
    const QString inserted = bare ? u"@"_s : u" @"_s;
    QString out = text;
    out.insert(at, inserted);
    return {{u"text"_s, out}, {u"cursor"_s, at + static_cast<int>(inserted.size())}};
}

void AiMentions::remove(const QString &id)
{
    std::vector<core::Json> mentions = m_conversation.mentions();
    std::erase_if(mentions, [&](const core::Json &m) { return mentionText(m, "id") == id; });
    m_conversation.setMentions(std::move(mentions));
}

void AiMentions::close()
{
    // textEdited also calls this for edits outside a mention; the early return keeps those from
    // signalling a change.
    if (!m_query)
        return;
    m_timer->stop();
    m_query.reset();
    m_trigger = -1;
    m_results.clear();
    m_searching = false;
    // A search still on its way belongs to the closed picker.
    ++m_sequence;
    Q_EMIT pickerChanged();
}

} // namespace velto::ai

#include "moc_ai_mentions.cpp"
