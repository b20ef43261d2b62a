// The recording page's minutes, exports, sharing, re-separation of speakers, follow-ups and
// deletion.
#include "features/recorder/recording_detail_screen.h"

#include "core/api/vov_oda.h"
#include "core/app_paths.h"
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

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {

QVariantMap RecordingDetailScreenState::minutes() const
{
    if (!m_rec || !m_rec->minutes)
        return {};
    const Minutes &m = *m_rec->minutes;
    QStringList points;
    for (const DiscussionPoint &p : m.poinPembahasan)
        points.append(p.uraian.isEmpty() ? p.topik : p.topik + u" — "_s + p.uraian);
    QVariantList actions;
    for (const ActionItem &item : m.actionItems)
        actions.append(
            QVariantMap{{u"task"_s, item.tugas},
                        {u"line"_s, u"PIC: "_s + item.pic + u" · Tenggat: "_s + item.tenggat}});
    QStringList badges{
        QLocale(u"id_ID"_s).toString(m_rec->startedAt, u"ddd, d MMM yyyy · HH:mm"_s)};
    if (m_rec->location && !m_rec->location->label().isEmpty())
        badges.append(m_rec->location->label());
    badges.append(QString::number(m_rec->attendees.size()) + u" peserta"_s);
    return {{u"judul"_s, m.judul},
            {u"badges"_s, badges},
            {u"ringkasan"_s, m.ringkasan.isEmpty() ? u"-"_s : m.ringkasan},
            {u"points"_s, points},
            {u"decisions"_s, m.keputusan},
            {u"actions"_s, actions},
            {u"notes"_s, m.catatan}};
}

void RecordingDetailScreenState::makeMinutes()
{
    if (!m_rec)
        return;
    if (m_rec->segments.empty() && m_rec->notes.trimmed().isEmpty()) {
        Q_EMIT toast(u"Transkrip kosong. Tulis catatan atau lengkapi transkrip dulu."_s, true);
        return;
    }
    minutesTask();
}

QCoro::Task<> RecordingDetailScreenState::minutesTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    auto made = std::make_shared<std::optional<Minutes>>();
    const QString label = u"Velto AI menyusun notulen…"_s;
    std::function<QCoro::Task<>()> action = [rec, made]() -> QCoro::Task<> {
        const Recording copy = *rec;
        *made = co_await RecorderApi::instance().summarize(copy);
    };
    const bool ran = co_await run(label, action);
    if (!self || !ran || !*made)
        co_return;
    rec->minutes = **made;
    // A document made from the old minutes is stale.
    rec->docxUrl.reset();
    save();
}

void RecordingDetailScreenState::editMinutesSummary(const QString &text)
{
    if (!m_rec || !m_rec->minutes)
        return;
    m_rec->minutes->ringkasan = text.trimmed();
    m_rec->docxUrl.reset();
    save();
}

void RecordingDetailScreenState::copyMinutes()
{
    if (!m_rec || !m_rec->minutes)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_rec->minutes->toShareText());
    Q_EMIT toast(u"Notulen disalin."_s, false);
}

void RecordingDetailScreenState::exportPdf()
{
    if (!m_rec)
        return;
    if (!m_rec->minutes) {
        Q_EMIT toast(u"Buat notulen AI terlebih dahulu."_s, true);
        return;
    }
    pdfTask();
}

QCoro::Task<> RecordingDetailScreenState::pdfTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    auto opened = std::make_shared<QString>();
    const QString label = u"Menyiapkan PDF berkop…"_s;
    std::function<QCoro::Task<>()> action = [rec, opened]() -> QCoro::Task<> {
        const Recording copy = *rec;
        const QString format = u"pdf"_s;
        const Json reply = co_await RecorderApi::instance().exportDocument(copy, false, format);
        const bool hasUrl = reply.contains("pdf") && reply["pdf"].is_object() &&
                            reply["pdf"].contains("url") && reply["pdf"]["url"].is_string();
        if (!hasUrl)
            throw std::runtime_error("PDF belum bisa dibuat; gunakan DOCX.");
        QString url = QString::fromStdString(reply["pdf"]["url"].get<std::string>());
        if (url.startsWith(u"/v1/"_s))
            url = url.mid(3);
        // The file is named by the recording and its update, never by the title alone.
        const QString target = core::AppPaths::privateTempFile(
            rec->id, QString::number(rec->updatedAt.toMSecsSinceEpoch()), u".pdf"_s);
        co_await core::VovOda::instance().download(url, target);
        *opened = target;
    };
    const bool ran = co_await run(label, action);
    if (!self || !ran || opened->isEmpty())
        co_return;
    const QString path = *opened;
    (void)co_await core::AppFiles::open(path);
}

void RecordingDetailScreenState::loadConversations()
{
    conversationsTask();
}

QCoro::Task<> RecordingDetailScreenState::conversationsTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    auto list = std::make_shared<QVariantList>();
    const QString label = u"Memuat percakapan VeChat…"_s;
    std::function<QCoro::Task<>()> action = [list]() -> QCoro::Task<> {
        const auto conversations = co_await chat::ChatApi::instance().conversations();
        for (const chat::Conversation &c : conversations)
            list->append(QVariantMap{{u"id"_s, c.id()}, {u"name"_s, c.name()}});
    };
    const bool ran = co_await run(label, action);
    if (!self || !ran)
        co_return;
    if (list->isEmpty()) {
        Q_EMIT toast(u"Mulai percakapan di VeChat terlebih dahulu."_s, true);
        co_return;
    }
    Q_EMIT conversationsLoaded(*list);
}

void RecordingDetailScreenState::sendToChat(const QString &conversationId)
{
    if (!m_rec || !m_rec->minutes || conversationId.isEmpty())
        return;
    chatTask(conversationId);
}

QCoro::Task<> RecordingDetailScreenState::chatTask(QString conversationId)
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    const QString label = u"Mengirim ke percakapan…"_s;
    std::function<QCoro::Task<>()> action = [rec, conversationId]() -> QCoro::Task<> {
        chat::OutgoingMessage message;
        message.body = rec->minutes->toShareText();
        const QString clientId =
            u"rec_"_s + QString::number(core::Clock::instance().now().toMSecsSinceEpoch() * 1000);
        (void)co_await chat::ChatApi::instance().send(conversationId, clientId, message);
    };
    const bool ran = co_await run(label, action);
    if (self && ran)
        Q_EMIT toast(u"Notulen terkirim ke percakapan."_s, false);
}

void RecordingDetailScreenState::rediarize(int speakers)
{
    if (!m_rec || m_rec->audioSegments.empty())
        return;
    // A new job on the segments as they are: all sent already, it goes straight to finalize.
    ServerTranscript job;
    job.state = u"uploading"_s;
    if (speakers >= 2)
        job.numSpeakers = speakers;
    m_rec->server = job;
    save();
    TranscriptionRunner::instance().start();
    TranscriptionRunner::instance().kick();
}

void RecordingDetailScreenState::deleteRecording()
{
    if (m_rec)
        deleteTask();
}

QCoro::Task<> RecordingDetailScreenState::deleteTask()
{
    const QPointer<RecordingDetailScreenState> self(this);
    const RecordingPtr rec = m_rec;
    m_player->pause();
    co_await TranscriptionRunner::instance().forget(rec);
    if (!self)
        co_return;
    try {
        RecorderStore::instance().remove(rec->id);
    } catch (const std::exception &e) {
        Q_EMIT toast(recorderError(e), true);
        co_return;
    }
    Q_EMIT deleted();
}

void RecordingDetailScreenState::openFollowups(QObject *sheetState)
{
    auto *sheet = qobject_cast<meet::FollowupsSheetState *>(sheetState);
    if (!m_rec || !sheet)
        return;
    if (!m_rec->minutes || m_rec->minutes->actionItems.empty()) {
        Q_EMIT toast(u"Buat notulen AI terlebih dahulu."_s, true);
        return;
    }
    const RecordingPtr rec = m_rec;
    meet::FollowupsSheetState::Options options;
    options.hostId = u"__me__"_s;
    options.title = u"Buat tugas dari action items"_s;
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
