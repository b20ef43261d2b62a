// The recording page's minutes, exports, sharing, re-separation of speakers, follow-ups and
// deletion.
#include "features/recorder/recording_detail_screen.h"

#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/platform/app_files.h"
#include "core/platform/audio_player.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_models.h"
#include "features/meet/meet_followups.h"
#include "features/recorder/recorder_api.h"
#include "features/recorder/recorder_followups.h"
#include "features/recorder/recorder_runner.h"
#include "features/recorder/recorder_widgets.h"

#include <QLocale>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {

// Builds the map the page shows for the minutes, empty while there is no recording or no minutes.
// Dashes and joined lines are made here for display; the stored minutes stay as they are.
QVariantMap RecordingDetailScreenState::minutes() const
{
    if (!m_rec || !m_rec->minutes)
        return {};
    const Minutes &m = *m_rec->minutes;
    QStringList points;
    // A point without detail shows its topic alone, so no dangling dash appears. The same form is
    // used in minutesEditText.
    for (const DiscussionPoint &p : m.poinPembahasan)
        points.append(p.uraian.isEmpty() ? p.topik : p.topik + u" — "_s + p.uraian);
    QVariantList actions;
    for (const ActionItem &item : m.actionItems)
        actions.append(
            QVariantMap{{u"task"_s, item.tugas},
                        {u"line"_s, u"PIC: "_s + item.pic + u" · Tenggat: "_s + item.tenggat}});
    // The Indonesian locale is named outright, so day and month names do not follow the system
    // language.
    QStringList badges{
        QLocale(u"id_ID"_s).toString(m_rec->startedAt, u"ddd, d MMM yyyy · HH:mm"_s)};
    if (m_rec->location && !m_rec->location->label().isEmpty())
        badges.append(m_rec->location->label());
    badges.append(QString::number(m_rec->attendees.size()) + u" peserta"_s);
    // The "-" for an empty summary exists in this map only; minutesEditText returns the stored
    // text, so the dash does not end up in the edit field.
    return {{u"judul"_s, m.judul},
            {u"badges"_s, badges},
            {u"ringkasan"_s, m.ringkasan.isEmpty() ? u"-"_s : m.ringkasan},
            {u"points"_s, points},
            {u"decisions"_s, m.keputusan},
            {u"actions"_s, actions},
            {u"notes"_s, m.catatan}};
}

namespace {

// Minutes are made from the transcript or, without one, from the notes.
bool hasMinutesSource(const Recording &rec)
{
    return !rec.segments.empty() || !rec.notes.trimmed().isEmpty();
}

} // namespace

// Checks that there is something to summarise before the task starts, so an empty recording costs
// no request. The task runs on by itself and reports through minutesMade.
void RecordingDetailScreenState::makeMinutes()
{
    if (!m_rec)
        return;
    if (!hasMinutesSource(*m_rec)) {
        Q_EMIT toast(u"Transkrip kosong. Tulis catatan atau lengkapi transkrip dulu."_s, true);
        return;
    }
    minutesTask();
}

void RecordingDetailScreenState::remakeMinutes()
{
    if (!m_rec)
        return;
    // Asking to replace minutes that could not be made again would only end in the refusal.
    if (!hasMinutesSource(*m_rec)) {
        Q_EMIT toast(u"Transkrip kosong. Tulis catatan atau lengkapi transkrip dulu."_s, true);
        return;
    }
    // Nothing is replaced yet: this signal asks for confirmation, and the old minutes stay until a
    // new result has arrived in minutesTask.
    Q_EMIT remakeConfirmRequested();
}

// Asks the server for minutes and puts them on the recording. The old minutes and their document
// link are touched after a successful answer, so a failed run leaves both in place.
QCoro::Task<> RecordingDetailScreenState::minutesTask()
{
    // The page can be destroyed while the request is awaited. The QPointer turns null then, and it
    // is tested before members are used again.
    const QPointer<RecordingDetailScreenState> self(this);
    // Held separately from m_rec, so the result goes to the recording the request was made for.
    const RecordingPtr rec = m_rec;
    // The result lives on the heap, shared by the action and this coroutine, because the action
    // itself returns no value.
    auto made = std::make_shared<std::optional<Minutes>>();
    const QString label = u"Velto AI menyusun notulen…"_s;
    // A coroutine lambda reads its captures from the lambda object, not from its own frame.
    // Keeping the function in a named local holds them alive while run is awaited.
    std::function<QCoro::Task<>()> action = [rec, made]() -> QCoro::Task<> {
        // The copy lies in the coroutine frame, so edits made on the page during the request do
        // not change what is being summarised.
        const Recording copy = *rec;
        *made = co_await RecorderApi::instance().summarize(copy);
    };
    const bool ran = co_await run(label, action);
    // Three ways to have nothing to store: the page is gone, run reported no success, or no
    // minutes were delivered.
    if (!self || !ran || !*made)
        co_return;
    rec->minutes = **made;
    // A document made from the old minutes is stale.
    rec->docxUrl.reset();
    save();
    Q_EMIT minutesMade();
}

void RecordingDetailScreenState::editMinutesSummary(const QString &text)
{
    if (!m_rec || !m_rec->minutes)
        return;
    // An empty summary is accepted and stored as such. The document link goes with the old text,
    // as in the other edits of the minutes.
    m_rec->minutes->ringkasan = text.trimmed();
    m_rec->docxUrl.reset();
    save();
}

// Reads back the text that minutesEditText wrote, one point per line, and replaces the whole list.
// Blank lines are dropped, so a blank text clears the points.
void RecordingDetailScreenState::editMinutesPoints(const QString &text)
{
    if (!m_rec || !m_rec->minutes)
        return;
    std::vector<DiscussionPoint> points;
    const QString separator = u" — "_s;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // The line splits at the first separator: "Anggaran — naik — 10%" gives the topic
        // "Anggaran" and the detail "naik — 10%". The separator includes its spaces, so a trimmed
        // line ending in "—" stays one topic.
        const int at = line.indexOf(separator);
        DiscussionPoint point;
        point.topik = (at < 0 ? line : line.left(at)).trimmed();
        point.uraian = at < 0 ? QString() : line.mid(at + separator.size()).trimmed();
        points.push_back(point);
    }
    m_rec->minutes->poinPembahasan = points;
    m_rec->docxUrl.reset();
    save();
}

void RecordingDetailScreenState::editMinutesDecisions(const QString &text)
{
    if (!m_rec || !m_rec->minutes)
        return;
    // One decision per line; lines of spaces alone are skipped, and a blank text leaves an empty
    // list.
    QStringList decisions;
    for (const QString &raw : text.split(u'\n'))
        if (!raw.trimmed().isEmpty())
            decisions.append(raw.trimmed());
    m_rec->minutes->keputusan = decisions;
    m_rec->docxUrl.reset();
    save();
}

// Gives the plain text for the edit field, in the form the matching edit method parses. A section
// other than the two named ones is answered with the discussion points.
QString RecordingDetailScreenState::minutesEditText(const QString &section) const
{
    if (!m_rec || !m_rec->minutes)
        return {};
    const Minutes &m = *m_rec->minutes;
    if (section == u"ringkasan"_s)
        return m.ringkasan;
    if (section == u"decisions"_s)
        return m.keputusan.join(u'\n');
    QStringList lines;
    for (const DiscussionPoint &p : m.poinPembahasan)
        lines.append(p.uraian.isEmpty() ? p.topik : p.topik + u" — "_s + p.uraian);
    return lines.join(u'\n');
}

// Fills the action item form. An index outside the list, such as -1, asks for a new item, and
// saveActionItem reads the index by the same rule.
QVariantMap RecordingDetailScreenState::actionItem(int index) const
{
    if (!m_rec || !m_rec->minutes)
        return {};
    const auto &items = m_rec->minutes->actionItems;
    const bool isNew = index < 0 || index >= int(items.size());
    const ActionItem item = isNew ? ActionItem{} : items[std::size_t(index)];
    QStringList names;
    for (const Attendee &a : m_rec->attendees) {
        // The form offers at most the first eight attendees as names to pick from.
        if (names.size() == 8)
            break;
        names.append(a.name);
    }
    // "-" stands for nobody and no date: the fields start empty then.
    return {{u"title"_s, isNew ? u"Action item baru"_s : u"Sunting action item"_s},
            {u"task"_s, item.tugas},
            {u"pic"_s, item.pic == u"-"_s ? QString() : item.pic},
            {u"due"_s, item.tenggat == u"-"_s ? QString() : item.tenggat},
            {u"isNew"_s, isNew},
            {u"names"_s, names}};
}

void RecordingDetailScreenState::saveActionItem(int index, const QString &task, const QString &pic,
                                                const QString &due)
{
    if (!m_rec || !m_rec->minutes)
        return;
    auto &items = m_rec->minutes->actionItems;
    // A blank task adds or replaces nothing, and the document link is kept then.
    if (!task.trimmed().isEmpty()) {
        ActionItem item;
        item.tugas = task.trimmed();
        // Blank fields are stored as "-", the mark that actionItem turns back into an empty field.
        item.pic = pic.trimmed().isEmpty() ? u"-"_s : pic.trimmed();
        item.tenggat = due.trimmed().isEmpty() ? u"-"_s : due.trimmed();
        // An index in range replaces the item in place, so the order stays; other indexes append
        // at the end.
        if (index >= 0 && index < int(items.size()))
            items[std::size_t(index)] = item;
        else
            items.push_back(item);
        m_rec->docxUrl.reset();
    }
    save();
}

void RecordingDetailScreenState::deleteActionItem(int index)
{
    if (!m_rec || !m_rec->minutes)
        return;
    auto &items = m_rec->minutes->actionItems;
    // The range test guards the erase. An index outside the list removes nothing and keeps the
    // document link.
    if (index >= 0 && index < int(items.size())) {
        items.erase(items.begin() + index);
        m_rec->docxUrl.reset();
    }
    save();
}

void RecordingDetailScreenState::loadConversations()
{
    if (!m_rec)
        return;
    // What is sent to a chat is the minutes, so without them the conversation list is not
    // requested.
    if (!m_rec->minutes) {
        Q_EMIT toast(u"Buat notulen AI terlebih dahulu."_s, true);
        return;
    }
    conversationsTask();
}

// Loads the conversations into m_conversations, the list conversationRows filters later. The
// member is assigned after success, so a failed load keeps the rows of an earlier one.
QCoro::Task<> RecordingDetailScreenState::conversationsTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    auto list = std::make_shared<QVariantList>();
    const QString label = u"Memuat percakapan VeChat…"_s;
    // Each conversation becomes a plain map for the view. Its second line is the member count for
    // a group, such as "12 anggota", and a fixed text for a direct chat.
    std::function<QCoro::Task<>()> action = [list]() -> QCoro::Task<> {
        const auto conversations = co_await chat::ChatApi::instance().conversations();
        for (const chat::Conversation &c : conversations)
            list->append(QVariantMap{
                {u"id"_s, c.id()},
                {u"name"_s, c.name()},
                {u"group"_s, c.isGroup()},
                {u"ai"_s, c.isAi()},
                {u"line"_s, c.isGroup() ? QString::number(c.memberCount()) + u" anggota"_s
                                        : u"Pesan langsung"_s}});
    };
    const bool ran = co_await run(label, action);
    if (!self || !ran)
        co_return;
    m_conversations = *list;
    Q_EMIT conversationsLoaded(m_conversations);
}

// Filters the rows already loaded, without a new request. Both sides are lowered, so case does not
// matter, and a blank filter lets all but the AI conversations through.
QVariantList RecordingDetailScreenState::conversationRows(const QString &filter) const
{
    const QString wanted = filter.trimmed().toLower();
    QVariantList out;
    for (const QVariant &row : m_conversations) {
        const QVariantMap c = row.toMap();
        if (c.value(u"ai"_s).toBool())
            continue;
        if (wanted.isEmpty() || c.value(u"name"_s).toString().toLower().contains(wanted))
            out.append(c);
    }
    return out;
}

void RecordingDetailScreenState::sendToChat(const QString &conversationId, const QString &name)
{
    // Checked before the task starts, since chatTask reads the minutes without testing for them.
    if (!m_rec || !m_rec->minutes || conversationId.isEmpty())
        return;
    chatTask(conversationId, name);
}

// Builds up to two lines above the shared minutes: the date with the place if it has a label, then
// the attendees. With no attendees the second line is left out, line break included.
QString RecordingDetailScreenState::chatHeader(const Recording &r)
{
    QString header = u"🎙️ Rapat "_s +
                     QLocale(u"id_ID"_s).toString(r.startedAt, u"ddd, d MMM yyyy · HH:mm"_s);
    if (r.location && !r.location->label().isEmpty())
        header += u" · "_s + r.location->label();
    if (!r.attendees.empty()) {
        QStringList names;
        for (const Attendee &a : r.attendees)
            names.append(a.name);
        header += u"\n👥 "_s + names.join(u", "_s);
    }
    return header;
}

// Both strings are taken by value: a coroutine outlives the call that started it, and references
// to the caller's strings would dangle after the first suspension.
QCoro::Task<> RecordingDetailScreenState::chatTask(QString conversationId, QString name)
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    const QString label = u"Mengirim ke "_s + name + u"…"_s;
    // Sends the text first and the document second, so a document that cannot be made does not
    // hold back the minutes.
    std::function<QCoro::Task<>()> action = [self, rec, conversationId]() -> QCoro::Task<> {
        // Client ids are "rec_" and the time in microseconds, a new one per message.
        qint64 last = 0;
        // Two ids drawn in the same millisecond still differ. At clock time 5 ms the first is
        // 5000, and the second is the larger of 5000 and 5001.
        const auto newClientId = [&last] {
            last = std::max(core::Clock::instance().now().toMSecsSinceEpoch() * 1000, last + 1);
            return u"rec_"_s + QString::number(last);
        };
        chat::OutgoingMessage message;
        message.body = rec->minutes->toShareText(chatHeader(*rec));
        const QString textId = newClientId();
        (void)co_await chat::ChatApi::instance().send(conversationId, textId, message);
        // The document follows the text when it can be had; without it the text alone is sent.
        std::optional<QString> docx;
        // Failures in getting the document end here. Those of the two sends and of the upload are
        // not caught in this action and leave it as exceptions.
        try {
            if (self)
                docx = co_await self->docxFile(rec);
        } catch (const std::exception &) {
            docx.reset();
        }
        // The text is already sent at this point, so ending here still counts as a completed
        // action.
        if (!docx || !self)
            co_return;
        const QString path = *docx;
        const std::optional<QString> fileName = core::AppFiles::basename(path);
        // The upload may report progress after the page is gone, so the pointer is tested on each
        // call.
        const auto progress = [self](double value) {
            if (!self)
                return;
            self->m_progress = value;
            Q_EMIT self->changed();
        };
        const Json uploaded = co_await chat::ChatApi::instance().upload(path, fileName, progress);
        chat::OutgoingMessage file;
        file.type = u"file"_s;
        // A string id is taken as it is, because dump would put quotes around it. A numeric id
        // such as 42 becomes "42" through dump.
        file.attachmentId = uploaded.contains("id") && uploaded["id"].is_string()
                                ? QString::fromStdString(uploaded["id"].get<std::string>())
                                : QString::fromStdString(uploaded.value("id", Json()).dump());
        const QString fileId = newClientId();
        (void)co_await chat::ChatApi::instance().send(conversationId, fileId, file);
    };
    const bool ran = co_await run(label, action);
    if (self && ran)
        Q_EMIT toast(u"Notulen terkirim ke "_s + name + u"."_s, false);
}

// Count 0 stands for automatic detection, the value rediarize treats as no fixed number. The
// current count is marked in the list; without a recording, or with more than ten speakers, no
// entry carries the mark.
QVariantList RecordingDetailScreenState::rediarizeOptions() const
{
    const int now = m_rec ? int(m_rec->speakers.size()) : 0;
    QVariantList out{QVariantMap{{u"label"_s, u"Otomatis (deteksi ulang)"_s}, {u"count"_s, 0}}};
    for (int n = 1; n <= 10; ++n)
        out.append(QVariantMap{{u"label"_s, QString::number(n) + u" orang"_s +
                                                (n == now ? u" (sekarang)"_s : QString())},
                               {u"count"_s, n}});
    return out;
}

void RecordingDetailScreenState::rediarize(int speakers)
{
    if (!m_rec || m_rec->audioSegments.empty())
        return;
    // A new job on the segments as they are: all sent already, it goes straight to finalize.
    ServerTranscript job;
    job.state = u"uploading"_s;
    // Counts outside 1..10, the automatic 0 among them, leave the number unset in the new job.
    if (speakers >= 1 && speakers <= 10)
        job.numSpeakers = speakers;
    // The new job replaces the old server state and is saved before the runner is started and
    // kicked, so the runner finds it in place.
    m_rec->server = job;
    save();
    TranscriptionRunner::instance().start();
    TranscriptionRunner::instance().kick();
    Q_EMIT toast(u"Transkrip disusun ulang di server…"_s, false);
}

void RecordingDetailScreenState::deleteRecording()
{
    if (m_rec)
        deleteTask();
}

QCoro::Task<> RecordingDetailScreenState::deleteTask()
{
    const RecordingPtr rec = m_rec;
    // Playback is stopped before the recording is removed from the store.
    m_player->pause();
    // Not awaited: an unreachable server would hold the deletion for its whole time-out, and a
    // page closed meanwhile would leave the recording on disk.
    TranscriptionRunner::instance().forget(rec);
    // A failed removal shows its message and leaves the page open, because deleted is emitted
    // after a successful removal alone.
    try {
        RecorderStore::instance().remove(rec->id);
    } catch (const std::exception &e) {
        Q_EMIT toast(recorderError(e), true);
        co_return;
    }
    Q_EMIT deleted();
}

// Opens the follow-up sheet on the action items of the minutes. An object of another type is
// ignored silently, since the cast gives null.
void RecordingDetailScreenState::openFollowups(QObject *sheetState)
{
    auto *sheet = qobject_cast<meet::FollowupsSheetState *>(sheetState);
    if (!m_rec || !sheet)
        return;
    if (!m_rec->minutes || m_rec->minutes->actionItems.empty()) {
        Q_EMIT toast(u"Buat notulen AI terlebih dahulu."_s, true);
        return;
    }
    // Captured by the callback below, which the sheet can call after this method has returned. The
    // request body is built at that moment, from the recording as it then is.
    const RecordingPtr rec = m_rec;
    meet::FollowupsSheetState::Options options;
    options.hostId = u"__me__"_s;
    options.title = u"Buat tugas dari action items"_s;
    // The subtitle is the title of the minutes, or the recording's own title when that one is
    // empty.
    options.subtitle = rec->minutes->judul.isEmpty() ? rec->title : rec->minutes->judul;
    sheet->show(
        followupDrafts(*rec), followupPeople(*rec),
        [rec](std::vector<meet::FollowupDraft> drafts, std::optional<QString>,
              std::optional<QString>, bool) -> QCoro::Task<meet::FollowupOutcome> {
            const QString path = u"/recorder/followups"_s;
            Json body = followupBody(*rec, drafts);
            const Json reply = co_await core::VovOda::instance().post(path, std::move(body));
            co_return followupOutcome(reply);
        },
        {}, options);
    Q_EMIT followupsOpened();
}

} // namespace velto::recorder
