/*
 * Runs the assistant desk: it loads the desk document, greets the user, opens destinations, sends
 * approval decisions and turns speech events into the figures' movements. open() starts load(),
 * which sets preferences and voices, then reopens a linked conversation, then greets. Long work is
 * done in coroutines that test a guarded pointer and m_closed after each wait. SpeechQueue reports
 * back through callbacks, and timers handle the countdown, the guests and renewed listening. State
 * changes end in touch(), which updates the scene at once and gathers page repaints into one
 * signal.
 */
#include "features/assistant/assistant_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/platform/audio_player.h"
#include "core/platform/device_tts.h"
#include "core/router/safe_go_router.h"
#include "core/settings/app_settings.h"
#include "core/theme/motion.h"
#include "features/ai/ai_api.h"
#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/desk/assistant_desk.h"
#include "features/assistant/desk_wait.h"
#include "features/assistant/speech_queue.h"
#include "features/assistant/voice_input.h"
#include "widgets/velto_one_app_state.h"

#include <QCoroSignal>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::assistant {

// Each instance has its own cancel token, which the screen's destructor fires through m_spec. The
// start time comes from core::Clock, as do the speech marks in onSpeechStart().
SpecTurn::SpecTurn(QString text, QString character)
    : text(std::move(text)), character(std::move(character)),
      cancel(std::make_shared<core::CancelToken>()), finished(std::make_shared<DeskSignal>()),
      startedAt(core::Clock::instance().now())
{}

AssistantScreenState::AssistantScreenState(QObject *parent)
    : QObject(parent), m_desk(new AssistantDesk(this)), m_voice(new VoiceInput(this)),
      m_deviceTts(std::make_unique<core::DeviceTts>()), m_serverTts(std::make_unique<ServerTts>()),
      m_speech(new SpeechQueue(*m_deviceTts, {}, {}, this)),
      m_fillerTimer(core::Clock::instance().createTimer()),
      m_guestTimer(core::Clock::instance().createTimer()),
      m_autoOpenTimer(core::Clock::instance().createTimer()),
      m_relistenTimer(core::Clock::instance().createTimer())
{
    // A zero interval fires once control is back in the event loop. Being single-shot, the timer
    // must be armed again by touch() for the next repaint.
    m_repaint.setSingleShot(true);
    m_repaint.setInterval(0);
    connect(&m_repaint, &QTimer::timeout, this, &AssistantScreenState::changed);
    // These callbacks hold a bare this, so the destructor must detach or disarm them before the
    // queue is disposed of.
    m_speech->onStart = [this](const SpeechItem &item) { onSpeechStart(item); };
    m_speech->onIdle = [this] { onSpeechIdle(); };
    m_speech->onInterrupted = [this] { onAudioInterrupted(); };
    connect(m_fillerTimer.get(), &core::ClockTimer::timeout, this,
            [this] { fillerDue(m_fillerTurn, m_fillerCharacter); });
    // Guests leave only when the desk is quiet. The state is tested when the timer fires, because
    // a turn or speech may have begun since it was started.
    connect(m_guestTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (!m_busy && !m_speech->speaking() && !m_guests.isEmpty()) {
            m_guests.clear();
            touch();
        }
    });
    connect(m_autoOpenTimer.get(), &core::ClockTimer::timeout, this,
            &AssistantScreenState::autoOpenTick);
    // Tested again on firing: hands-free may have been switched off, a turn begun or the desk
    // covered since the timer was started.
    connect(m_relistenTimer.get(), &core::ClockTimer::timeout, this, [this] {
        if (m_handsFree && !m_listening && !m_busy && m_shown)
            auto listening = listen(false);
    });
    connect(m_voice, &VoiceInput::heardChanged, this, &AssistantScreenState::touch);
    connect(&core::Motion::instance(), &core::Motion::reducedChanged, this,
            &AssistantScreenState::applyPrefs);
}

// m_closed comes first, so that callbacks set off by the cancelling below return early. QPointer
// guards are cleared only later, in QObject's own destructor, and cannot cover this stretch.
AssistantScreenState::~AssistantScreenState()
{
    m_closed = true;
    m_fillerTimer->stop();
    m_guestTimer->stop();
    m_autoOpenTimer->stop();
    m_relistenTimer->stop();
    if (m_spec)
        m_spec->cancel->cancel();
    if (m_turnCancel)
        m_turnCancel->cancel();
    m_voice->dispose();
    m_speech->onIdle = nullptr;
    m_speech->onStart = nullptr;
    // Must happen in this body, while m_deviceTts, which the queue was built with, still exists.
    m_speech->dispose();
}

void AssistantScreenState::touch()
{
    if (m_closed)
        return;
    // The scene follows the conversation's cast at once; the page repaints once per turn of the
    // event loop however many events arrived meanwhile.
    m_desk->setActive(m_active);
    m_desk->setCompanions(m_guests);
    if (!m_repaint.isActive())
        m_repaint.start();
}

void AssistantScreenState::setTyped(const QString &text)
{
    if (m_typed == text)
        return;
    m_typed = text;
    Q_EMIT typedChanged();
}

void AssistantScreenState::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    touch();
}

void AssistantScreenState::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    // Set before anything is stopped below, so that a speech callback that tests m_shown does not
    // start listening behind the covering page.
    m_shown = shown;
    Q_EMIT shownChanged();
    // Before open() nothing is running that would need stopping or resuming.
    if (m_closed || !m_opened)
        return;
    if (shown) {
        // Back at the desk: hands-free goes on listening where it left off.
        if (m_handsFree && !m_listening && !m_busy)
            auto listening = listen(false);
        return;
    }
    // Another page covers the desk (one the user opened, not an offer the desk opened itself,
    // which has already silenced it): a countdown running on here would open its destination
    // over that page, and a voice or an open microphone behind it would talk or listen to the
    // user unseen.
    m_autoOpenTimer->stop();
    m_countdown = 0;
    m_relistenTimer->stop();
    if (m_listening || m_listenStarting) {
        auto cancelling = m_voice->cancel();
        m_listening = false;
        m_ptt = false;
    }
    m_speech->interrupt();
    touch();
}

AvatarController *AssistantScreenState::avatar(const QString &id) const
{
    return m_desk->controller(id);
}

// Looks under the server's id first, then under the look's own. The pointer leads into m_deskInfo,
// so callers copy what they need before they wait.
const AssistantCharacterInfo *AssistantScreenState::info(const QString &id) const
{
    if (!m_deskInfo)
        return nullptr;
    const AssistantCharacterInfo *facts = m_deskInfo->character(deskServerId(id));
    return facts ? facts : m_deskInfo->character(id);
}

// The user's preference can veto both voices. Otherwise the server's voice is enough, and the
// device's voice counts only once it is ready.
bool AssistantScreenState::voiceOn() const
{
    if (!m_prefs.voice)
        return false;
    if (m_deskInfo && m_deskInfo->ttsEnabled)
        return true;
    return m_deviceTts->ready();
}

bool AssistantScreenState::reduceMotion() const
{
    return m_prefs.reducedMotion || core::Motion::reduced();
}

// --- Start and loading

void AssistantScreenState::open(const QVariantMap &args)
{
    // The route arguments are taken once; a second call changes nothing.
    if (m_opened)
        return;
    m_opened = true;
    const QString c = deskLookId(args.value(u"c"_s).toString());
    if (!c.isEmpty()) {
        // Remembered apart from m_active, because it keeps load() from switching to the server's
        // default character.
        m_routeCharacter = c;
        m_active = c;
    }
    m_desk->setActive(m_active);
    const QString thread = args.value(u"thread"_s).toString();
    if (!thread.isEmpty()) {
        // load() reads this on each run, so a retry after a failure still opens the linked
        // conversation.
        m_routeThread = thread;
        m_threadId = thread;
    }
    // A question that comes in a link waits in the typing box until the user sends it: a page
    // opened from outside the program must not speak in the user's name by itself.
    const QString q = args.value(u"q"_s).toString().trimmed();
    if (!q.isEmpty())
        setTyped(q);
    for (const AvatarLook &look : avatarLooks()) {
        // Lets each figure read the sound level of the queue they all share.
        if (AvatarController *c = avatar(look.id.toString()))
            c->setProbe([this]() { return m_speech->probe(); });
    }
    auto loading = load();
    touch();
}

void AssistantScreenState::retry()
{
    // Clearing the error before loading makes a second tap do nothing until the new attempt has
    // failed too.
    if (!m_loadError)
        return;
    m_loadError.reset();
    touch();
    auto loading = load();
}

QCoro::Task<> AssistantScreenState::load()
{
    const QPointer<AssistantScreenState> self(this);
    try {
        DeskInfo desk = co_await AssistantApi::instance().desk();
        if (!self || m_closed)
            co_return;
        co_await m_deviceTts->init();
        if (!self || m_closed)
            co_return;
        AssistantPrefs prefs = desk.prefs;
        try {
            // Either side can ask for reduced motion: a true from the server switches the app
            // setting on, and a true in the app overrides a false from the server. Loading does
            // not switch the app setting off.
            if (prefs.reducedMotion && !core::AppSettings::instance().reduceMotion())
                core::AppSettings::instance().setReduceMotion(true);
        } catch (...) {
        }
        if (core::AppSettings::instance().reduceMotion())
            prefs.reducedMotion = true;
        if (!m_routeCharacter) {
            const QString byDefault = deskLookId(desk.defaultCharacter);
            if (!byDefault.isEmpty())
                m_active = byDefault;
            m_desk->setActive(m_active);
        }
        m_prefs = prefs;
        m_handsFree = prefs.handsFree;
        m_serverTts->enabled = desk.ttsEnabled;
        m_serverStt = desk.sttEnabled;
        m_speech->deviceOnly = !desk.ttsEnabled;
        // Moved only after its flags have been read, and before applyPrefs(), because voiceOn()
        // looks in m_deskInfo.
        m_deskInfo = std::move(desk);
        applyPrefs();
        touch();
        // Comes before the greeting, since openThread() clears the lines and would otherwise wipe
        // the welcome away.
        if (m_routeThread)
            co_await openThread(*m_routeThread);
        if (!self || m_closed)
            co_return;
        co_await greet();
        if (!self || m_closed)
            co_return;
        // Not awaited: the filler clips are made in the background once the greeting is over.
        auto fillers = prefetchFillers(m_active);
    } catch (const core::ApiException &e) {
        if (self && !m_closed) {
            m_loadError = e.message();
            touch();
        }
    } catch (...) {
        if (self && !m_closed) {
            m_loadError = u"Meja resepsionis belum bisa dibuka. Coba lagi."_s;
            touch();
        }
    }
}

QCoro::Task<> AssistantScreenState::greet()
{
    const QPointer<AssistantScreenState> self(this);
    // Copied so that figure, text and voice stay with one character even if m_active changes
    // during the wait.
    const QString id = m_active;
    QString welcome = m_deskInfo ? m_deskInfo->welcome.value(deskServerId(id)) : QString();
    if (welcome.isEmpty())
        welcome = lookFor(id).greeting.toString();
    if (AvatarController *a = avatar(id)) {
        a->setEmotion(u"senang"_s);
        a->gesture(u"melambai"_s);
    }
    std::optional<SpeechClip> clip;
    if (voiceOn()) {
        const QString speaker = deskServerId(id);
        // The clip is fetched before the line is added, so the welcome appears about when its
        // voice begins. Without a clip the item still goes to the queue.
        clip = co_await m_serverTts->synth(welcome, speaker);
    }
    if (!self || m_closed)
        co_return;
    m_lines.push_back(std::make_shared<DeskLine>(id, false, welcome));
    touch();
    SpeechItem item(id, 0, welcome);
    item.emotion = u"senang"_s;
    try {
        co_await m_speech->playNow(std::move(item), std::move(clip));
    } catch (...) {
    }
}

// Recomputes what the scene and the queue derive from the preferences, the desk document and the
// system's motion setting. It must run after any of these changes.
void AssistantScreenState::applyPrefs()
{
    const bool reduced = reduceMotion();
    m_desk->setReduceMotion(reduced);
    m_speech->voiceOn = voiceOn();
    m_speech->rate = m_prefs.speechRate;
    touch();
}

void AssistantScreenState::setPrefs(const AssistantPrefs &prefs)
{
    m_prefs = prefs;
    applyPrefs();
}

QCoro::Task<> AssistantScreenState::openThread(QString id)
{
    const QPointer<AssistantScreenState> self(this);
    try {
        // The old lines are cleared only once the messages have arrived, so a failed fetch leaves
        // the conversation on screen untouched.
        const std::vector<ai::AiMessage> messages =
            co_await AssistantApi::instance().threadMessages(id);
        if (!self || m_closed)
            co_return;
        m_threadId = id;
        m_lines.clear();
        for (const ai::AiMessage &m : messages) {
            auto line = std::make_shared<DeskLine>(m_active, m.mine(), m.text);
            line->files = m.files;
            line->approvals = m.approvals;
            m_lines.push_back(std::move(line));
        }
        touch();
    } catch (...) {
    }
}

QCoro::Task<> AssistantScreenState::prefetchFillers(QString id)
{
    if (!voiceOn() || m_fillerClips.contains(id))
        co_return;
    // Creates an empty entry before the first wait, so a second call for the same character
    // returns at once instead of requesting the clips again.
    m_fillerClips[id];
    const QPointer<AssistantScreenState> self(this);
    const AssistantCharacterInfo *character = info(id);
    // At most three texts, so five fillers yield the first three. The list is a copy, since
    // character points into m_deskInfo and must not be relied on across waits.
    const QStringList texts = character ? character->fillers.mid(0, 3) : QStringList();
    for (const QString &text : texts) {
        const QString speaker = deskServerId(id);
        std::optional<SpeechClip> clip = co_await m_serverTts->synth(text, speaker);
        if (!self || m_closed)
            co_return;
        // Looked up anew after each wait, because the table may have changed and a kept reference
        // could dangle.
        m_fillerClips[id].push_back(std::move(clip));
    }
}

// --- Destinations

void AssistantScreenState::openOffered()
{
    // Passed by value: openDest() resets m_dest before it uses the route.
    if (m_dest)
        auto opening = openDest(*m_dest);
}

void AssistantScreenState::openQuick(int index)
{
    if (!m_deskInfo || index < 0 || index >= int(m_deskInfo->quick.size()))
        return;
    const DeskDestination d = m_deskInfo->quick[std::size_t(index)];
    // The check uses the path without its query, so "/a?b=1" is looked up as "/a", while
    // openDest() gets the full route.
    if (!core::FeatureRegistry::isKnownPath(d.path()))
        return;
    if (AvatarController *a = avatar(m_active))
        a->gesture(u"menunjuk"_s);
    auto opening = openDest(d);
}

void AssistantScreenState::dismissDest()
{
    m_autoOpenTimer->stop();
    m_countdown = 0;
    m_dest.reset();
    m_awaitingConfirm = false;
    touch();
}

// Leaves for another page and waits until the user is back before the figure nods and hands-free
// listening resumes.
QCoro::Task<> AssistantScreenState::openDest(DeskDestination destination)
{
    const QPointer<AssistantScreenState> self(this);
    // Stopped before the first wait, or a further tick could open the same destination twice.
    m_autoOpenTimer->stop();
    m_countdown = 0;
    co_await m_voice->cancel();
    if (!self || m_closed)
        co_return;
    m_speech->interrupt();
    m_dest.reset();
    m_awaitingConfirm = false;
    m_listening = false;
    touch();
    Q_EMIT navigate(destination.route);
    core::SafeGoRouter *router = core::VeltoOneAppState::instance().router();
    if (router) {
        // Noted before the push, as it is how the return is recognised. Moving on within the
        // opened pages also changes the location, so the loop waits until this one is on top
        // again.
        const QString here = router->topLocation();
        if (router->push(destination.route)) {
            while (self && !m_closed && router->topLocation() != here)
                co_await qCoro(router, &core::SafeGoRouter::locationChanged);
        }
    }
    if (!self || m_closed)
        co_return;
    if (AvatarController *a = avatar(m_active)) {
        a->setEmotion(u"senang"_s);
        a->nod();
    }
    if (m_handsFree)
        co_await listen(false);
}

void AssistantScreenState::startAutoOpen()
{
    m_autoOpenTimer->stop();
    // One-second ticks count 4, 3, 2, 1, 0, so the destination opens on the fourth tick that is
    // not held up by speech.
    m_countdown = 4;
    touch();
    m_autoOpenTimer->start(1000ms, true);
}

void AssistantScreenState::autoOpenTick()
{
    if (m_closed || !m_dest || !m_shown) {
        m_autoOpenTimer->stop();
        m_countdown = 0;
        touch();
        return;
    }
    // The countdown pauses while the desk is speaking, so the page does not change in the middle
    // of a sentence.
    if (m_speech->speaking())
        return;
    --m_countdown;
    touch();
    if (m_countdown <= 0) {
        m_autoOpenTimer->stop();
        auto opening = openDest(*m_dest);
    }
}

// --- Approvals

void AssistantScreenState::decide(int line, int approval, const QString &decision)
{
    if (line < 0 || line >= int(m_lines.size()))
        return;
    const auto &l = m_lines[std::size_t(line)];
    if (approval < 0 || approval >= int(l->approvals.size()))
        return;
    // Stops a second decision while the first is under way; decideApproval() sets this status
    // before its first wait.
    if (l->approvals[std::size_t(approval)].status == u"working"_s)
        return;
    // The shared pointer is copied into the coroutine, which matters because l refers into m_lines
    // and the coroutine appends to that vector.
    auto deciding = decideApproval(l, approval, decision);
}

// Marks the approval as working, adds an empty streaming line for the reply, fills it from the
// events and finally speaks it. The caller must have checked the index.
QCoro::Task<> AssistantScreenState::decideApproval(std::shared_ptr<DeskLine> owner, int index,
                                                   QString decision)
{
    const QPointer<AssistantScreenState> self(this);
    const QString id = owner->approvals[std::size_t(index)].id;
    owner->approvals[std::size_t(index)].status = u"working"_s;
    auto line = std::make_shared<DeskLine>(m_active, false, QString(), true);
    m_lines.push_back(line);
    touch();
    // The list may have changed during the wait, so the status is written only if the same
    // approval still stands at that index.
    const auto setStatus = [owner, index, id](const QString &status) {
        if (index < int(owner->approvals.size()) && owner->approvals[std::size_t(index)].id == id)
            owner->approvals[std::size_t(index)].status = status;
    };
    try {
        // Returning false asks for no more events once the screen is gone. The line is held as a
        // shared pointer, so it stays valid even if m_lines is cleared.
        ai::AiEventSink sink = [self, line](const ai::AiEvent &e) {
            if (!self || self->m_closed)
                return false;
            if (e.type == u"delta"_s && e.data.contains("text") && e.data["text"].is_string()) {
                line->text += QString::fromStdString(e.data["text"].get<std::string>());
                self->touch();
            } else if (e.type == u"file"_s) {
                line->files.push_back(ai::AiFile::fromJson(e.data, ai::AiApi::instance().client()));
                self->touch();
            }
            return true;
        };
        co_await ai::AiApi::instance().decide(id, decision, std::move(sink));
        if (!self || m_closed)
            co_return;
        setStatus(decision == u"approve"_s ? u"approved"_s : u"rejected"_s);
        touch();
        if (!line->text.isEmpty()) {
            if (AvatarController *a = avatar(m_active))
                a->setEmotion(decision == u"approve"_s ? u"senang"_s : u"netral"_s);
            QString spoken = line->text;
            // Only the spoken copy is shortened: a reply of 950 characters is spoken as its first
            // 400 plus an ellipsis, and the line keeps it all.
            if (spoken.size() > 400)
                spoken = spoken.left(400) + u"…"_s;
            std::optional<SpeechClip> clip;
            if (voiceOn()) {
                const QString speaker = deskServerId(m_active);
                clip = co_await m_serverTts->synth(spoken, speaker);
            }
            if (!self || m_closed)
                co_return;
            // Not awaited, so the line stops showing as streaming when playback starts, not when
            // it ends.
            auto playing = m_speech->playNow(SpeechItem(m_active, 0, spoken), std::move(clip));
        }
    } catch (const core::ApiException &e) {
        if (self && !m_closed) {
            setStatus(u"failed"_s);
            line->error = e.message();
        }
    } catch (...) {
    }
    if (self && !m_closed) {
        line->streaming = false;
        touch();
    }
}

// --- Speech callbacks

void AssistantScreenState::onSpeechStart(const SpeechItem &item)
{
    if (m_closed)
        return;
    // Keeps at most two guests, the earliest and the newcomer: with B and C present, D speaking
    // leaves B and D.
    if (item.character != m_active && !m_guests.contains(item.character)) {
        QStringList guests;
        if (!m_guests.isEmpty())
            guests.append(m_guests.front());
        guests.append(item.character);
        m_guests = guests;
        m_desk->setCompanions(m_guests);
    }
    // Silences the other figures, so one mouth moves at a time. Those on stage turn to the speaker
    // and the rest look ahead.
    for (const AvatarLook &look : avatarLooks()) {
        const QString id = look.id.toString();
        if (id == item.character)
            continue;
        AvatarController *a = avatar(id);
        if (!a)
            continue;
        if (a->speaking())
            a->setMode(AvatarMode::idle);
        a->setLookAt(id == m_active || m_guests.contains(id) ? u"rekan"_s : QString());
    }
    if (m_timing) {
        // A negative index marks a filler, so fillers and real sentences are timed apart. Only the
        // first of each is recorded.
        auto &mark = item.index < 0 ? m_timing->firstFiller : m_timing->firstHeard;
        if (!mark)
            mark = core::Clock::instance().now();
    }
    if (AvatarController *a = avatar(item.character)) {
        a->setLookAt(item.look == u"rekan"_s ? u"samping"_s : item.look.value_or(QString()));
        if (item.emotion)
            a->setEmotion(*item.emotion);
        if (item.gesture)
            a->gesture(*item.gesture);
        a->speakSentence(item.text);
    }
    m_caption = item.text;
    m_captionBy = item.character;
    touch();
}

void AssistantScreenState::onSpeechIdle()
{
    if (m_closed)
        return;
    for (const AvatarLook &look : avatarLooks()) {
        if (AvatarController *a = avatar(look.id.toString())) {
            if (a->speaking())
                a->setMode(AvatarMode::idle);
            a->setLookAt(QString());
        }
    }
    // An empty queue does not mean the turn is over: while it runs, more sentences may come, so
    // the active figure goes back to thinking.
    if (m_busy) {
        if (AvatarController *a = avatar(m_active))
            a->setMode(AvatarMode::thinking);
        touch();
        return;
    }
    finishTurnVisuals();
    if (m_handsFree && !m_listening && m_shown)
        auto listening = listen(false);
    touch();
}

void AssistantScreenState::onAudioInterrupted()
{
    if (m_closed)
        return;
    if (m_listening)
        auto cancelling = m_voice->cancel();
    m_listening = false;
    // Switched off so that neither onSpeechIdle() nor the relisten timer opens the microphone
    // during the other audio. The stored preference stays as it was.
    m_handsFree = false;
    m_stepLabel.reset();
    touch();
    Q_EMIT toast(u"Suara dijeda karena ada panggilan atau audio lain."_s, false);
}

// Silences the voice but lets the running turn go on, unlike stopTurn().
void AssistantScreenState::tapActive()
{
    if (m_speech->speaking())
        m_speech->interrupt();
}

void AssistantScreenState::stopTurn()
{
    // Cancelled before the voice is cut.
    if (m_turnCancel)
        m_turnCancel->cancel();
    m_speech->interrupt();
}

} // namespace velto::assistant

#include "moc_assistant_screen_state.cpp"
