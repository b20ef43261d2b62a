/*
 * Backs the AI page: QML reads its properties and calls its methods, and most of them pass on to
 * one AiConversation. The message model, mentions and history are built around that same
 * conversation, whose signals are passed on to QML. The composer's text is kept here and shared
 * with the dictation through two callbacks. The first open() starts the conversation; later calls
 * only switch the thread or show the briefing. Other pages are reached through the router, and
 * links and files through the core helpers.
 */
#include "features/ai/ai_screen_state.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/json_variant.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "core/ui/external_links.h"
#include "core/ui/remote_file.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_cards.h"
#include "features/ai/ai_clients.h"
#include "features/ai/ai_conversation.h"
#include "features/ai/ai_dictation.h"
#include "features/ai/ai_history.h"
#include "features/ai/ai_jobs.h"
#include "features/ai/ai_limits.h"
#include "features/ai/ai_mentions.h"
#include "features/ai/ai_message_model.h"
#include "features/ai/ai_threads.h"
#include "features/ai/briefing_api.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "widgets/velto_one_app_state.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {
namespace {

// The company's single-sign-on host, which serves the apps' badges; VELTO_SSO_BASE replaces it.
constexpr auto kBuiltInSsoBase = u"https://sso.veltoduz.internal";
// From the end of a turn to the memory's return: the answer's last blocks join in the frames
// after it.
constexpr std::chrono::milliseconds kReleaseAfterTurn{3000};

// Not owned, and shared by all screen states. While it is null the router of the app state is
// used.
core::SafeGoRouter *g_router = nullptr;

core::SafeGoRouter *screenRouter()
{
    return g_router ? g_router : core::VeltoOneAppState::instance().router();
}

} // namespace

AiScreenState::AiScreenState(QObject *parent) : QObject(parent)
{
    m_api = &screenApi();
    // Comes before the model, the mentions and the history, which are all built on a reference to
    // it; it needs m_api in turn.
    m_conversation = std::make_unique<AiConversation>(*m_api, screenThreads());
    m_model = std::make_unique<AiMessageModel>(*m_conversation);
    m_mentions = std::make_unique<AiMentions>(*m_conversation, m_api->client());
    m_history = std::make_unique<AiHistory>(*m_conversation, screenThreads(), m_api->client());
    // The dictation reads the composer with the first callback and writes it with the second.
    // Writing through setComposerText makes dictated words raise composerChanged just like typed
    // ones.
    m_dictation = std::make_unique<AiDictation>([this] { return m_composer; },
                                                [this](const QString &t) { setComposerText(t); });
    connect(m_mentions.get(), &AiMentions::toast, this, &AiScreenState::toast);
    connect(m_history.get(), &AiHistory::toast, this, &AiScreenState::toast);
    connect(m_dictation.get(), &AiDictation::toast, this, &AiScreenState::toast);
    connect(m_conversation.get(), &AiConversation::stateChanged, this,
            &AiScreenState::stateChanged);
    m_release = core::Clock::instance().createTimer();
    connect(m_release.get(), &core::ClockTimer::timeout, this, &AiScreenState::returnMemory);
    // The signal also comes for changes within a turn, so m_turnRan remembers that one was
    // running. The exchange clears it, and the timer starts once per turn: busy, busy, idle, idle
    // starts it at the first idle only. A new turn stops a timer still waiting.
    connect(m_conversation.get(), &AiConversation::stateChanged, this, [this] {
        if (m_conversation->isBusy()) {
            m_turnRan = true;
            m_release->stop();
        } else if (std::exchange(m_turnRan, false)) {
            m_release->start(kReleaseAfterTurn);
        }
    });
    // Raised as stateChanged because isEmpty and loadError depend on whether there are messages.
    connect(m_conversation.get(), &AiConversation::messagesChanged, this,
            &AiScreenState::stateChanged);
    connect(m_conversation.get(), &AiConversation::optionsChanged, this,
            &AiScreenState::optionsChanged);
    connect(m_conversation.get(), &AiConversation::toast, this, &AiScreenState::toast);
    connect(m_conversation.get(), &AiConversation::scrollToEnd, this, &AiScreenState::scrollToEnd);
}

// A long answer's streaming leaves much freed heap behind (its text read again and again, the
// views of its blocks made and given up), which the C library keeps in its arenas; the program's
// idle trim waits for a window that draws nothing for a moment, which the composer's blinking
// cursor never gives. Freed script objects go first, then the heap.
void AiScreenState::returnMemory()
{
    // Collecting would hold up the window while an answer streams; the end of that turn starts the
    // timer again.
    if (m_conversation->isBusy())
        return;
    // Null when this object has no QML engine, as when C++ code creates it; then only the heap is
    // trimmed.
    if (QQmlEngine *engine = qmlEngine(this))
        engine->collectGarbage();
#if defined(__GLIBC__)
    // An extension of glibc, hence the guard here and around its header. Zero asks it to keep no
    // spare room at the top of the heap.
    malloc_trim(0);
#endif
}

AiScreenState::~AiScreenState()
{
    // The page closes: a running dictation is dropped, not finished into a gone composer.
    m_dictation->cancel();
}

void AiScreenState::useClient(core::VovOda *client)
{
    useScreenClient(client);
}

void AiScreenState::useRouter(core::SafeGoRouter *router)
{
    // The router must outlive its use here. It is looked up on each navigation, so a change also
    // reaches states that already exist, and null returns to the app's own router.
    g_router = router;
}

bool AiScreenState::isBusy() const
{
    return m_conversation->isBusy();
}

bool AiScreenState::isLoading() const
{
    return m_conversation->isLoading();
}

QString AiScreenState::loadError() const
{
    // An error shows only while there is nothing else to show: if loading again fails, the
    // messages on screen stay without it.
    return m_conversation->messages().empty() ? m_conversation->loadError() : QString();
}

bool AiScreenState::isEmpty() const
{
    return m_conversation->messages().empty();
}

void AiScreenState::setComposerText(const QString &text)
{
    // Setting the same text raises no signal, so a text field that writes back what it was just
    // given cannot start a loop.
    if (text == m_composer)
        return;
    m_composer = text;
    Q_EMIT composerChanged();
}

QString AiScreenState::usageText() const
{
    const auto &usage = m_conversation->usage();
    // The usage is parsed on each read. Before any is known the text is empty and usageShare()
    // gives 0.
    return usage ? UsageToday::parse(*usage).text() : QString();
}

double AiScreenState::usageShare() const
{
    const auto &usage = m_conversation->usage();
    return usage ? UsageToday::parse(*usage).share() : 0.0;
}

int AiScreenState::usageLevel() const
{
    // The namespace is needed: inside the class the bare name would find this method and not the
    // free function. The same goes for depthLabel below.
    return static_cast<int>(ai::usageLevel(usageShare()));
}

int AiScreenState::pendingCount() const
{
    int count = 0;
    // Approvals that are decided or expired are not counted, though pendingApprovals() still lists
    // them, so the count can be smaller than the list.
    for (const AiApproval &a : m_conversation->pendingApprovals())
        count += a.actionable() ? 1 : 0;
    return count;
}

QVariantList AiScreenState::pendingApprovals() const
{
    QVariantList out;
    // Unset while no thread is open; an approval that names a thread then counts as one of another
    // conversation. One without a thread gets an empty otherThread.
    const std::optional<QString> &current = m_conversation->threadId();
    for (const AiApproval &a : m_conversation->pendingApprovals()) {
        QVariantMap card = approvalCard(a);
        // An approval asked in another conversation leads there from the list.
        card.insert(u"otherThread"_s,
                    a.threadId && a.threadId != current ? *a.threadId : QString());
        out.append(card);
    }
    return out;
}

QString AiScreenState::depth() const
{
    return m_conversation->effectiveDepth();
}

QString AiScreenState::depthLabel() const
{
    return ai::depthLabel(depth());
}

QVariantList AiScreenState::depths() const
{
    QVariantList out;
    // A depth beyond the limit stays in the list with "allowed" false, so the view can show it as
    // not available.
    const auto cap = m_conversation->maxDepth();
    for (const AiDepth &d : aiDepths) {
        const QString id = QString::fromUtf16(d.id);
        out.append(QVariantMap{{u"id"_s, id},
                               {u"label"_s, QString::fromUtf16(d.label)},
                               {u"description"_s, QString::fromUtf16(d.description)},
                               {u"allowed"_s, depthAllowed(id, cap)}});
    }
    return out;
}

bool AiScreenState::webAvailable() const
{
    return m_conversation->webAvailable();
}

bool AiScreenState::webOn() const
{
    return m_conversation->webOn();
}

bool AiScreenState::canBackground() const
{
    return m_conversation->canBackground();
}

bool AiScreenState::background() const
{
    return m_conversation->background();
}

void AiScreenState::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    // The model comes before the signal: the colours are part of the answers' text, and a view
    // that reacts to darkChanged should already read blocks in the new palette.
    m_model->setDark(dark);
    Q_EMIT darkChanged();
}

void AiScreenState::open(const QVariantMap &args)
{
    const QString thread = args.value(u"thread"_s).toString();
    // Only the first call starts the conversation. Opened with thread "a" it starts there; a later
    // call with "b" switches, one with "a" again or without a thread leaves it as it is. A prompt
    // counts only in the first call, and only without a thread.
    if (!m_opened) {
        m_opened = true;
        m_conversation->start(thread.isEmpty() ? std::nullopt : std::optional<QString>(thread));
        const QString prompt = args.value(u"prompt"_s).toString().trimmed();
        // A question that arrives in a link waits in the composer until the user sends it.
        if (thread.isEmpty() && !prompt.isEmpty())
            setComposerText(prompt.left(AiConversation::kMaxPromptChars));
        // "?voice=1" from a link does not switch the microphone on: the person starts dictation.
        if (args.value(u"briefing"_s).toBool())
            openMenu(u"briefing"_s);
        m_briefing = args.value(u"briefing"_s).toBool();
        return;
    }
    // Opens the briefing only when the flag turns on. Since m_briefing keeps the last value, the
    // calls true, true, false, true open it at the first and the fourth.
    if (args.value(u"briefing"_s).toBool() && !m_briefing)
        openMenu(u"briefing"_s);
    m_briefing = args.value(u"briefing"_s).toBool();
    if (!thread.isEmpty() && m_conversation->threadId() != thread)
        m_conversation->openThread(thread);
}

void AiScreenState::send()
{
    if (isBusy() || !hasText())
        return;
    // The order matters: the text is taken after the dictation stops, so words it still writes on
    // stopping are included, and before the composer is cleared. The mentions close before the
    // text they refer to goes away.
    m_dictation->stop();
    const QString text = m_composer;
    m_mentions->close();
    setComposerText(QString());
    m_conversation->send(text);
}

// Sends a given text, such as a suggestion, and leaves what the user has typed in the composer
// alone.
void AiScreenState::ask(const QString &text)
{
    if (isBusy())
        return;
    m_dictation->stop();
    m_mentions->close();
    m_conversation->send(text);
}

void AiScreenState::stop()
{
    m_conversation->stop();
}

void AiScreenState::newThread()
{
    m_conversation->newThread();
}

void AiScreenState::openThread(const QString &id)
{
    // An empty id is ignored and the open thread stays.
    if (!id.isEmpty())
        m_conversation->openThread(id);
}

void AiScreenState::retryLoad()
{
    m_conversation->load();
}

void AiScreenState::setDepth(const QString &id)
{
    m_conversation->setDepthPreference(id);
}

void AiScreenState::setWeb(bool on)
{
    m_conversation->setWebPreference(on);
}

void AiScreenState::setBackground(bool on)
{
    m_conversation->setBackground(on);
}

void AiScreenState::setMode(const QString &id)
{
    m_conversation->setMode(id);
}

void AiScreenState::toggleWeb()
{
    // In this mode the switch could not turn the search off, so the user gets a notice and the
    // stored preference stays as it was.
    if (m_conversation->mode() == u"research"_s) {
        Q_EMIT toast(u"Mode Riset web selalu memakai pencarian web."_s, false);
        return;
    }
    // Flips the stored preference and not the value of webOn(), which is asked for separately.
    m_conversation->setWebPreference(!m_conversation->webPreference());
}

QVariantList AiScreenState::modes() const
{
    QVariantList out;
    for (const AiMode &m : aiModes) {
        const QString id = QString::fromUtf16(m.id);
        // "auto" is offered to everyone, the other modes only to users with document rights.
        if (id != u"auto"_s && !m_conversation->canDocs())
            continue;
        // Research is left out only once the connectors are loaded and offer no web search; until
        // then it stays in the list.
        if (id == u"research"_s && m_conversation->connectorsLoaded() &&
            !m_conversation->webAvailable())
            continue;
        out.append(QVariantMap{{u"id"_s, id},
                               {u"label"_s, QString::fromUtf16(m.label)},
                               {u"icon"_s, QString::fromUtf16(m.icon)}});
    }
    // A single mode is no choice, so a user left with "auto" alone gets an empty list.
    return out.size() >= 2 ? out : QVariantList();
}

QString AiScreenState::mode() const
{
    return m_conversation->mode();
}

bool AiScreenState::profileKnown() const
{
    return m_conversation->profile().has_value();
}

bool AiScreenState::depthEnabled() const
{
    return !m_conversation->isKaryawan();
}

QVariantList AiScreenState::menu() const
{
    const auto &profile = m_conversation->profile();
    // The order of the tests matters: reading a missing key of a const JSON object is undefined,
    // and get<bool>() throws on another type. Anything but a true boolean hides the entry.
    const bool briefs = profile && profile->is_object() && profile->contains("canManageBriefs") &&
                        (*profile)["canManageBriefs"].is_boolean() &&
                        (*profile)["canManageBriefs"].get<bool>();
    QVariantList out;
    // Each value must also be a key of the page table in openMenu, which sends an unknown one to
    // the project briefs.
    auto add = [&out](const QString &value, const QString &icon, const QString &label) {
        out.append(QVariantMap{{u"value"_s, value}, {u"icon"_s, icon}, {u"label"_s, label}});
    };
    add(u"jobs"_s, u"hourglass_top"_s, u"Pekerjaan latar"_s);
    if (m_conversation->canDocs())
        add(u"templates"_s, u"description"_s, u"Templat dokumen"_s);
    add(u"memory"_s, u"psychology"_s, u"Memori"_s);
    add(u"connectors"_s, u"extension"_s, u"Konektor"_s);
    add(u"usage"_s, u"bolt"_s, u"Pemakaian"_s);
    add(u"briefing"_s, u"wb_sunny"_s, u"Briefing pagi"_s);
    if (briefs)
        add(u"briefs"_s, u"campaign"_s, u"Brief projek"_s);
    return out;
}

QString AiScreenState::welcomeText() const
{
    if (m_conversation->isKaryawan())
        return u"Velto AI membantu soal absensi, jadwal, dan informasi resmi projek Anda."_s;
    QString text =
        u"Velto AI bekerja langkah demi langkah memakai pengetahuan & dokumen VelDrive yang boleh Anda akses."_s;
    if (m_conversation->canMentionFiles())
        text += u" Ketik @ untuk menyebut dokumen."_s;
    return text + u" Aksi yang mengubah data selalu meminta persetujuan Anda."_s;
}

QStringList AiScreenState::suggestions() const
{
    const auto &profile = m_conversation->profile();
    // A missing profile or a tier that is no text gives an empty string, and so the general
    // questions at the end, as does any tier other than the two tested below.
    const QString tier = profile && profile->is_object() && profile->contains("tier") &&
                                 (*profile)["tier"].is_string()
                             ? QString::fromStdString((*profile)["tier"].get<std::string>())
                             : QString();
    if (tier == u"internal"_s)
        return {u"Buatkan presentasi progres projek alih media minggu ini"_s,
                u"Ringkas SOP alih media terbaru"_s,
                u"Buatkan surat tugas untuk tim lapangan (Word)"_s,
                u"Apa saja dokumen untuk onboarding karyawan baru?"_s};
    if (tier == u"pejabat"_s)
        return {u"Buatkan laporan harian projek (Word)"_s, u"Rekap aturan kerja projek saya"_s,
                u"Bagaimana anggota tim mengajukan izin?"_s, u"Jadwal kerja projek saya?"_s};
    return {u"Kapan tanggal gajian?"_s, u"Bagaimana cara absen kalau di luar radius projek?"_s,
            u"Jadwal kerja saya?"_s, u"Kenapa absen saya ditolak (wajah tidak cocok)?"_s};
}

bool AiScreenState::shortcuts() const
{
    // Waits for the profile, so the shortcuts do not appear first and vanish once the user's role
    // is known.
    return m_conversation->profile().has_value() && !m_conversation->isKaryawan();
}

bool AiScreenState::canDocs() const
{
    return m_conversation->canDocs();
}

QString AiScreenState::subtitle() const
{
    if (isBusy())
        return u"sedang mengetik…"_s;
    // Joined at the end, so a missing part leaves no stray separator: label "Tim" and 12 credits
    // left give "Tim · sisa 12 kredit", the label alone just "Tim".
    QStringList parts;
    const auto &profile = m_conversation->profile();
    if (profile && profile->is_object()) {
        if (const auto label = profile->find("label");
            label != profile->end() && !label->is_null()) {
            // A label that is not a string is shown as its JSON text, so the number 3 reads "3";
            // get<std::string>() would throw on it.
            const QString text = label->is_string()
                                     ? QString::fromStdString(label->get<std::string>())
                                     : QString::fromStdString(label->dump());
            if (!text.isEmpty())
                parts.append(text);
        }
    }
    if (const auto &usage = m_conversation->usage()) {
        if (const auto remaining = UsageToday::parse(*usage).remaining)
            parts.append(u"sisa "_s + core::formatNumberId(*remaining) + u" kredit"_s);
    }
    return parts.join(u" · "_s);
}

QString AiScreenState::badgeSource()
{
    QString base = qEnvironmentVariable("VELTO_SSO_BASE");
    if (base.isEmpty())
        base = QString::fromUtf16(kBuiltInSsoBase);
    // The path added below starts with a slash, so all slashes at the end of the base go, even
    // several.
    while (base.endsWith(u'/'))
        base.chop(1);
    // Through the API client's network access: the window's own image loader would start a
    // network thread and a proxy lookup of its own for this one picture, kept for the whole run.
    return core::AuthImageProvider::sourceFor(base + u"/brand/apps/velto-ai.svg"_s);
}

void AiScreenState::openMenu(const QString &value)
{
    static const QHash<QString, QString> pages{
        {u"jobs"_s, u"/ai/jobs"_s},     {u"templates"_s, u"/ai/templates"_s},
        {u"memory"_s, u"/ai/memory"_s}, {u"connectors"_s, u"/ai/connectors"_s},
        {u"usage"_s, u"/ai/usage"_s},   {u"briefing"_s, u"/briefing"_s},
        {u"briefs"_s, u"/ai/briefs"_s}};
    // A value that is not in the table opens the project briefs.
    const QString path = pages.value(value, u"/ai/briefs"_s);
    // Armed before the page is pushed, so the opener is in place when the user picks the
    // discussion there. If that thread is already open, it is not loaded again.
    if (value == u"briefing"_s) {
        // Discussing the briefing comes back here and shows its conversation.
        BriefingThreadOpener::arm(this, [this](const QString &threadId) {
            if (m_conversation->threadId() != threadId)
                m_conversation->openThread(threadId);
        });
    }
    core::SafeGoRouter *router = screenRouter();
    if (!router)
        return;
    // What the usage and connectors pages change shows here once they close: the credits, and
    // whether web research is offered.
    disconnect(m_menuReturn);
    if (value == u"usage"_s || value == u"connectors"_s) {
        // Taken before the push, as the place to return to. From "/ai" the push itself reports
        // "/ai/usage", which the handler ignores; only when "/ai" is on top again does it load.
        const QString here = router->topLocation();
        // Kept as a bool for the handler, which runs long after this call, when the reference to
        // value no longer holds.
        const bool usage = value == u"usage"_s;
        m_menuReturn = connect(router, &core::SafeGoRouter::locationChanged, this,
                               [this, router, here, usage] {
                                   if (router->topLocation() != here)
                                       return;
                                   // Ends the wait before loading, so one visit to the page causes
                                   // one load.
                                   disconnect(m_menuReturn);
                                   if (usage)
                                       m_conversation->loadUsage();
                                   else
                                       m_conversation->loadConnectors();
                               });
    }
    // If the router refuses the page, none will close; a connection left waiting would load at
    // some later, unrelated navigation.
    if (!router->push(path))
        disconnect(m_menuReturn);
}

void AiScreenState::openJob(const QString &jobId)
{
    openJobPage(jobId);
}

void AiScreenState::jobFinished()
{
    // Loads the thread again after a job, but not in the middle of a turn.
    if (!isBusy())
        m_conversation->load();
}

void AiScreenState::decide(int row, const QString &approvalId, const QString &decision)
{
    // Null for a row outside the list, for instance when the list changed before the click
    // arrived; the decision is then dropped. Otherwise the message is held until the decision is
    // passed on and its row repainted.
    const auto message = m_model->messageAt(row);
    if (!message)
        return;
    m_conversation->decide(message, approvalId, decision);
    m_model->touch(row);
}

void AiScreenState::decidePending(const QString &approvalId, const QString &decision)
{
    m_conversation->decidePending(approvalId, decision);
}

void AiScreenState::closePending()
{
    m_conversation->prunePending();
}

void AiScreenState::openSource(const QVariantMap &map)
{
    AiSource source;
    source.name = map.value(u"name"_s).toString();
    source.kind = map.value(u"kind"_s).toString();
    // QML hands back plain texts. An empty or missing one becomes unset, so the choice of route
    // does not take it for a real address or file id.
    auto optional = [&](const QString &key) -> std::optional<QString> {
        const QString value = map.value(key).toString();
        return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    };
    source.url = optional(u"url"_s);
    source.driveFileId = optional(u"driveFileId"_s);
    source.snippet = optional(u"snippet"_s);
    source.mime = optional(u"mime"_s);
    switch (sourceRoute(source)) {
    // Both cases read driveFileId without a test, so sourceRoute may return them only for a source
    // that has one. The browser case relies on url in the same way.
    case SourceRoute::OfficeViewer:
    case SourceRoute::DrivePreview:
        Q_EMIT driveFileRequested(
            {{u"id"_s, *source.driveFileId},
             {u"name"_s, source.name},
             {u"mime"_s, source.mime.value_or(QString())},
             {u"office"_s, sourceRoute(source) == SourceRoute::OfficeViewer}});
        return;
    case SourceRoute::Browser:
        openLink(*source.url);
        return;
    case SourceRoute::Sheet: {
        // The sheet gets the whole row as QML gave it, plus the kind's label and whether a link
        // can be offered; without a url "openable" is false.
        QVariantMap sheet = map;
        sheet[u"kindLabel"_s] = sourceKindLabel(source.kind);
        sheet[u"openable"_s] = source.url && isOpenableLink(*source.url);
        Q_EMIT sourceSheetRequested(sheet);
        return;
    }
    }
}

void AiScreenState::openFile(const QVariantMap &file)
{
    const QString driveId = core::variantText(file.value(u"driveFileId"_s));
    const QString name = file.value(u"name"_s).toString();
    if (!driveId.isEmpty()) {
        // Built only to ask sourceRoute whether the office viewer fits; kind, name and file id are
        // all it gets to decide by.
        AiSource source;
        source.kind = u"drive"_s;
        source.name = name;
        source.driveFileId = driveId;
        Q_EMIT driveFileRequested(
            {{u"id"_s, driveId},
             {u"name"_s, name},
             {u"mime"_s, file.value(u"mime"_s).toString()},
             {u"office"_s, sourceRoute(source) == SourceRoute::OfficeViewer}});
        return;
    }
    // The transfer can outlast the page. The callback holds a guarded pointer, which turns null
    // when this object is destroyed, so a late message is dropped. The two methods below do the
    // same.
    QPointer<AiScreenState> self(this);
    core::openRemoteFile(m_api->client(), file.value(u"url"_s).toString(), name, false,
                         [self](const QString &text) {
                             if (self)
                                 Q_EMIT self->toast(text, true);
                         });
}

// Unlike openFile, this does not look at the Drive id: the file is fetched from its url even if
// Drive has it.
void AiScreenState::openFileWith(const QVariantMap &file)
{
    QPointer<AiScreenState> self(this);
    core::openRemoteFile(m_api->client(), file.value(u"url"_s).toString(),
                         file.value(u"name"_s).toString(), false, [self](const QString &text) {
                             if (self)
                                 Q_EMIT self->toast(text, true);
                         });
}

// Differs from openFileWith only in the flag before the callback, which is true here.
void AiScreenState::shareFile(const QVariantMap &file)
{
    QPointer<AiScreenState> self(this);
    core::openRemoteFile(m_api->client(), file.value(u"url"_s).toString(),
                         file.value(u"name"_s).toString(), true, [self](const QString &text) {
                             if (self)
                                 Q_EMIT self->toast(text, true);
                         });
}

void AiScreenState::editFile(const QVariantMap &file)
{
    // The editor's page carries the user's document: it opens only over https.
    const QString address = file.value(u"officeOpenUrl"_s).toString();
    if (!isOpenableLink(address, true)) {
        Q_EMIT toast(u"Tautan ini tidak dapat dibuka."_s, true);
        return;
    }
    (void)core::openExternal(address);
}

void AiScreenState::openLink(const QString &address)
{
    // Links of sources come through here too, so they meet the same check as links in an answer's
    // text.
    if (!isOpenableLink(address)) {
        Q_EMIT toast(u"Tautan ini tidak dapat dibuka."_s, true);
        return;
    }
    (void)core::openExternal(address);
}

void AiScreenState::copy(const QString &text, const QString &confirmation)
{
    QGuiApplication::clipboard()->setText(text);
    // The caller supplies the wording, as it knows what was copied. False marks a plain notice;
    // the failures reported in this class pass true.
    Q_EMIT toast(confirmation, false);
}

} // namespace velto::ai

#include "moc_ai_screen_state.cpp"
