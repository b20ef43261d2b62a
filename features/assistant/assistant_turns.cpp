/*
 * Runs one question-and-answer turn at the desk, from the visitor's text to the avatar's final
 * pose. Typed, chosen and recognised text meet in send(), which settles a pending yes/no about a
 * destination, cancels the previous turn, resets the per-turn state and calls runTurn(). That
 * takes events from a speculative request, a panel or a chat call and passes them to onEvent(),
 * which updates lines, speech queue and avatars. Cancel tokens stop outdated events, and the turn
 * number decides who may clear the shared busy state. A character change requested during a turn
 * waits in m_handoffTo for finishTurnVisuals().
 */
#include "features/assistant/assistant_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/platform/device_tts.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_limits.h"
#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/desk/assistant_desk.h"
#include "features/assistant/desk_wait.h"
#include "features/assistant/speech_queue.h"
#include "features/assistant/voice_input.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::assistant {

namespace aj = ai::json;
using core::Json;

namespace {

QDateTime turnNow()
{
    return core::Clock::instance().now();
}

// A missing key or unusable value gives an empty string, so callers test isEmpty() instead of
// handling an absent field.
QString turnText(const Json &data, const char *key)
{
    return aj::text(aj::at(data, key)).value_or(QString());
}

// Accepts an id only in the form deskLookId() itself returns; an id that it would map to another
// spelling is refused, as is an empty one.
bool isLookId(const QString &id)
{
    return !id.isEmpty() && deskLookId(id) == id;
}

} // namespace

void AssistantScreenState::sendTyped()
{
    // send() takes its text by value, so clearing the typed field inside it does not empty the
    // message being sent.
    auto sending = send(m_typed);
}

void AssistantScreenState::sendText(const QString &text)
{
    auto sending = send(text);
}

void AssistantScreenState::chooseClarify(int index)
{
    // The index comes from the view and may refer to choices that a newer event or turn has since
    // cleared.
    if (index < 0 || index >= int(m_choices.size()))
        return;
    DeskSendOptions options;
    options.input = u"text"_s;
    auto sending = send(m_choices[std::size_t(index)].message, std::move(options));
}

QString AssistantScreenState::eventCharacter(const Json &data) const
{
    // An event that names no known character is credited to the active one.
    const QString id = deskLookId(aj::str(aj::at(data, "character")).value_or(QString()));
    return id.isEmpty() ? m_active : id;
}

// Speaks a fixed line outside the event stream. The server gets at most `limit` to make a clip;
// after that, or with voice off, the item goes to the queue without one. An empty emotion leaves
// the item's emotion unset.
QCoro::Task<> AssistantScreenState::speakReply(QString text, QString emotion,
                                               std::chrono::milliseconds limit)
{
    const QPointer<AssistantScreenState> self(this);
    // Taken before the wait, so the line keeps its speaker even if the active character changes
    // meanwhile.
    const QString character = m_active;
    std::optional<SpeechClip> clip;
    if (voiceOn()) {
        auto synth = m_serverTts->synth(text, deskServerId(character));
        if (auto got = co_await withinLimit(std::move(synth), limit))
            clip = *got;
    }
    // The screen may have been destroyed during the wait, so the pointer is tested before any
    // member is read.
    if (!self || m_closed)
        co_return;
    SpeechItem item(character, 0, text);
    if (!emotion.isEmpty())
        item.emotion = emotion;
    // A playback failure ends here; the text is already on the screen or in the lines, and callers
    // awaiting this have nothing to undo.
    try {
        co_await m_speech->playNow(std::move(item), std::move(clip));
    } catch (...) {
    }
}

// Starts a turn. Nothing is awaited between cancelling the old turn and calling runTurn(), so the
// shared fields change over in one step. Blank text is ignored.
QCoro::Task<> AssistantScreenState::send(QString rawText, DeskSendOptions options)
{
    const QString text = rawText.trimmed();
    if (text.isEmpty())
        co_return;
    setTyped(QString());
    if (!m_choices.empty()) {
        m_choices.clear();
        touch();
    }
    std::shared_ptr<SpecTurn> spec = options.spec;
    // While a destination awaits confirmation, the text is first read as a yes or no. A
    // speculative chat answer is dropped here, because the reply may not need a chat request at
    // all. Panel requests skip this step.
    if (!options.panel && m_dest && m_awaitingConfirm) {
        if (spec)
            spec->cancel->cancel();
        spec.reset();
        // There are three outcomes: true opens the destination, false declines it, and no value
        // means the visitor said something else, which goes on as a normal turn and discards the
        // destination below.
        const std::optional<bool> intent = confirmIntent(text);
        if (intent && *intent) {
            co_await openDest(*m_dest);
            co_return;
        }
        if (intent && !*intent) {
            m_dest.reset();
            m_awaitingConfirm = false;
            m_autoOpenTimer->stop();
            touch();
            QString reply = m_deskInfo ? m_deskInfo->lines.value(u"declined"_s) : QString();
            if (reply.isEmpty())
                reply = u"Baik, tidak apa-apa. Ada lagi yang bisa saya bantu?"_s;
            const QString plain;
            co_await speakReply(reply, plain, 900ms);
            co_return;
        }
    }
    // A speculative answer is adopted only if it was made for the character still active, has not
    // been cancelled and has not failed. Otherwise the turn makes its own request.
    if (spec && (spec->character != m_active || spec->cancel->isCancelled() || spec->error)) {
        spec->cancel->cancel();
        spec.reset();
    }
    // Stops the previous turn's events. The comparison keeps an adopted speculative request from
    // being cancelled through its own token.
    if (m_turnCancel && (!spec || m_turnCancel != spec->cancel))
        m_turnCancel->cancel();
    m_autoOpenTimer->stop();
    m_countdown = 0;
    m_guestTimer->stop();
    m_fillerTimer->stop();

    const QDateTime now = turnNow();
    TurnTiming timing;
    // Typed turns have no speech end, so the clock starts now. For an adopted speculative request
    // `sent` is its real start, which can lie before turnEnd.
    timing.speechEnd = options.speechEnd.value_or(now);
    timing.sent = spec ? spec->startedAt : now;
    timing.speculative = spec != nullptr;
    if (options.speechEnd)
        timing.turnEnd = now;
    m_timing = timing;
    // fillerDue() reads this flag, so it must be cleared before the filler timer is started again.
    m_sentenceSeen = false;
    const QString character = m_active;

    m_dest.reset();
    m_awaitingConfirm = false;
    m_stepLabel.reset();
    m_busy = true;
    auto mine = std::make_shared<DeskLine>(character, true, text);
    mine->voice = options.input == u"voice"_s;
    mine->heard = options.heard;
    // Keeps up to three other readings, leaving out blanks and copies of the text itself: for "a"
    // with readings "a", " ", "b", only "b" is stored.
    for (const QString &alt : options.alternatives) {
        const QString a = alt.trimmed();
        if (!a.isEmpty() && a != text && mine->alternatives.size() < 3)
            mine->alternatives.append(a);
    }
    // A later "heard" event corrects this line. It is null for typed turns, so such an event then
    // changes nothing.
    m_lastVoiceLine = mine->voice ? mine : nullptr;
    m_lines.push_back(mine);
    // The empty answer line is added after the visitor's line and filled by onEvent(); the last
    // constructor argument marks it as streaming until runTurn() ends.
    m_live = std::make_shared<DeskLine>(character, false, QString(), true);
    m_lines.push_back(m_live);
    if (options.panel && !options.cast.isEmpty()) {
        QStringList guests;
        // At most two guests stand beside the active character, who is never listed as a guest.
        for (const QString &id : options.cast) {
            if (id != m_active && guests.size() < 2)
                guests.append(id);
        }
        m_guests = guests;
    }
    touch();

    if (AvatarController *a = avatar(m_active))
        a->setMode(AvatarMode::thinking);
    m_speech->reset();

    // The number identifies the turn that owns the shared state; late timers and finished older
    // turns compare against it.
    const quint64 turnId = ++m_turnSeq;
    m_currentTurn = turnId;
    const auto clips = m_fillerClips.find(character);
    const AssistantCharacterInfo *facts = info(character);
    if (voiceOn() && clips != m_fillerClips.end() && !clips->second.empty() && facts &&
        !facts->fillers.isEmpty()) {
        qint64 delay = 750;
        // A speculative request has already used up part of the wait: started 300 ms ago it leaves
        // 450 ms, started 900 ms ago it leaves 0, and the filler is due at once.
        if (spec)
            delay = std::clamp<qint64>(750 - spec->startedAt.msecsTo(now), 0, 750);
        m_fillerTurn = turnId;
        m_fillerCharacter = character;
        m_fillerTimer->start(std::chrono::milliseconds(delay));
    }

    // An adopted request keeps its own token, so cancelling this turn also stops the events of the
    // request behind it.
    auto token = spec ? spec->cancel : std::make_shared<core::CancelToken>();
    m_turnCancel = token;
    // Writes back the checked value; options may still hold a speculative turn that was rejected
    // above.
    options.spec = spec;
    co_await runTurn(text, std::move(options), character, token, turnId);
}

// Feeds one turn's events to onEvent() and closes its answer line afterwards. The arguments are
// held by value because the coroutine outlasts the call that started it.
QCoro::Task<> AssistantScreenState::runTurn(QString text, DeskSendOptions options,
                                            QString character,
                                            std::shared_ptr<core::CancelToken> token,
                                            quint64 turnId)
{
    const QPointer<AssistantScreenState> self(this);
    // A newer turn replaces m_live, so this turn keeps its own answer line to close at the end.
    const std::shared_ptr<DeskLine> live = m_live;
    const auto alive = [self, token] { return self && !self->m_closed && !token->isCancelled(); };
    // Drops the event and returns false once the screen is gone or closed, or the turn is
    // cancelled.
    ai::AiEventSink sink = [self, alive](const ai::AiEvent &e) {
        if (!alive())
            return false;
        self->onEvent(e);
        return true;
    };
    try {
        if (const std::shared_ptr<SpecTurn> spec = options.spec) {
            // Replays in arrival order what came in before the visitor had finished. Nothing is
            // awaited between taking the buffer and setting the sink, so later events follow the
            // replayed ones.
            std::vector<ai::AiEvent> buffered = std::move(spec->buffer);
            spec->buffer.clear();
            for (const ai::AiEvent &e : buffered) {
                if (!alive())
                    break;
                onEvent(e);
            }
            // A finished request has delivered everything through the buffer; one still running
            // passes its further events directly and signals its end.
            if (!spec->done && alive()) {
                spec->sink = [sink](const ai::AiEvent &e) { sink(e); };
                std::shared_ptr<DeskSignal> finished = spec->finished;
                co_await waitForSignal(std::move(finished), std::chrono::hours(1));
            }
            // Brings a failure of the speculative request into the same handlers as a failure of a
            // direct call.
            if (spec->error)
                std::rethrow_exception(spec->error);
        } else if (options.panel) {
            QStringList cast;
            // A panel without a cast is held by the active character alone.
            for (const QString &id : options.cast.isEmpty() ? QStringList{character} : options.cast)
                cast.append(deskServerId(id));
            co_await AssistantApi::instance().panel(token, std::move(cast), text, m_threadId,
                                                    voiceOn(), std::move(sink));
        } else {
            DeskChatRequest request;
            request.character = deskServerId(character);
            request.input = options.input.isEmpty() ? u"text"_s : options.input;
            request.message = text;
            request.threadId = m_threadId;
            request.voice = voiceOn();
            request.stt = options.stt;
            co_await AssistantApi::instance().chat(token, std::move(request), std::move(sink));
        }
    } catch (const core::RequestCancelled &) {
    } catch (const core::ApiException &e) {
        // A cancelled turn stays silent, since its error would otherwise land on the newer turn's
        // answer line.
        if (alive())
            fail(ai::aiErrorMessage(e));
    } catch (...) {
        if (alive())
            fail(u"Koneksi ke meja resepsionis terputus. Coba lagi."_s);
    }
    if (!self || m_closed)
        co_return;
    // A turn that a newer one superseded closes only its own answer line; the shared state
    // belongs to the turn that runs now.
    live->streaming = false;
    if (turnId == m_currentTurn) {
        m_fillerTimer->stop();
        m_busy = false;
        m_stepLabel.reset();
        touch();
        // With nothing being spoken, the idle step is run from here; while speech is playing, this
        // call is left out.
        if (!m_speech->speaking())
            onSpeechIdle();
    }
    touch();
}

// Plays a short bridging phrase if the answer is slow. It does nothing once the turn has ended or
// been replaced, a sentence has arrived, or the desk is covered.
void AssistantScreenState::fillerDue(quint64 turnId, QString character)
{
    if (m_closed || turnId != m_currentTurn || !m_busy || m_sentenceSeen || !m_shown)
        return;
    const auto clips = m_fillerClips.find(character);
    const AssistantCharacterInfo *facts = info(character);
    if (clips == m_fillerClips.end() || clips->second.empty() || !facts)
        return;
    // The millisecond part of the time picks the clip: 452 with three clips gives 452 % 3 = 2. The
    // same index picks the text, so with just two filler texts nothing is played.
    const auto i = std::size_t(turnNow().time().msec()) % clips->second.size();
    if (i >= std::size_t(facts->fillers.size()))
        return;
    SpeechItem item(character, -1, facts->fillers[qsizetype(i)]);
    item.gesture = u"berpikir"_s;
    m_speech->filler(item, clips->second[i]);
}

// Applies one server event to the screen. Unknown types are ignored, and callers have already
// checked that the turn is alive.
void AssistantScreenState::onEvent(const ai::AiEvent &event)
{
    const QString &type = event.type;
    const Json &data = event.data;
    const QString character = eventCharacter(data);
    // Records a moment the first time only, so later tokens or sentences do not move it.
    const auto mark = [this](std::optional<QDateTime> TurnTiming::*field) {
        if (m_timing && !((*m_timing).*field))
            (*m_timing).*field = turnNow();
    };
    // With voice on, emotion, gesture and look travel with each sentence item, and separate events
    // would run ahead of the speech. They are therefore applied directly only when voice is off or
    // they come from a navigation.
    const bool gated = !voiceOn() || turnText(data, "source") == u"navigate"_s;
    if (type == u"thread"_s) {
        if (auto id = aj::str(aj::at(data, "threadId")))
            m_threadId = id;
    } else if (type == u"delta"_s) {
        mark(&TurnTiming::firstToken);
        const QString chunk = turnText(data, "text");
        if (m_live)
            m_live->text += chunk;
        if (!voiceOn() && m_live) {
            // The caption shows the end of a long answer: at 300 characters it is an ellipsis plus
            // the last 240.
            const QString &all = m_live->text;
            m_caption = all.size() > 240 ? u"…"_s + all.right(240) : all;
            m_captionBy = character;
            if (AvatarController *a = avatar(character))
                a->speakSentence(chunk, 55.0 * chunk.size());
        }
        touch();
    } else if (type == u"sentence"_s) {
        // Set even if the sentence is not spoken, because its arrival alone makes a filler
        // pointless.
        m_sentenceSeen = true;
        mark(&TurnTiming::firstSentence);
        // Covered by another page, the desk shows the answer but does not say it.
        if (voiceOn() && m_shown) {
            const Json &index = aj::at(data, "index");
            SpeechItem item(character, index.is_number() ? index.get<int>() : 0,
                            turnText(data, "text"));
            item.emotion = aj::text(aj::at(data, "emotion"));
            item.gesture = aj::text(aj::at(data, "gesture"));
            item.look = aj::text(aj::at(data, "look"));
            const Json &speak = aj::at(data, "speak");
            // A sentence marked as not to be spoken is still queued. It is spoken after all when
            // the queue is device-only and the note is not "truncated".
            if (speak.is_boolean() && !speak.get<bool>())
                item.speak = m_speech->deviceOnly && turnText(data, "note") != u"truncated"_s;
            m_speech->add(std::move(item));
        }
    } else if (type == u"audio"_s) {
        const bool failed = !aj::at(data, "error").is_null();
        if (!failed)
            mark(&TurnTiming::firstAudio);
        const Json &index = aj::at(data, "index");
        std::optional<SpeechClip> clip;
        if (!failed && !aj::at(data, "url").is_null())
            clip = SpeechClip::fromJson(data);
        // Called for a failed clip too, with no clip, so the queue learns about that sentence. The
        // fallback -99 differs from the fillers' -1 and the sentences' default 0.
        m_speech->attach(index.is_number() ? index.get<int>() : -99, std::move(clip));
    } else if (type == u"emotion"_s) {
        if (gated) {
            if (AvatarController *a = avatar(character))
                a->setEmotion(aj::str(aj::at(data, "state")).value_or(u"netral"_s));
        }
    } else if (type == u"gesture"_s) {
        if (gated) {
            const QString name = turnText(data, "gesture");
            if (AvatarController *a = avatar(character); a && !name.isEmpty())
                a->gesture(name);
        }
    } else if (type == u"look"_s) {
        if (gated) {
            if (AvatarController *a = avatar(character))
                a->setLookAt(turnText(data, "target"));
        }
    } else if (type == u"navigate"_s) {
        const DeskDestination d = DeskDestination::fromJson(data);
        // An unknown path is ignored and leaves an earlier destination in place. For a known one,
        // m_awaitingConfirm makes the next send() read the text as a yes or no.
        if (core::FeatureRegistry::isKnownPath(d.path())) {
            m_dest = d;
            m_awaitingConfirm = true;
            touch();
            if (d.autoOpen && m_prefs.autoOpen)
                startAutoOpen();
        }
    } else if (type == u"handoff"_s) {
        const QString to = deskLookId(turnText(data, "to"));
        if (to.isEmpty() || to == m_active || !isLookId(to))
            return;
        // A guest who is already present keeps the current group; a new one replaces it.
        if (!m_guests.contains(to))
            m_guests = QStringList{to};
        const QString fromId = deskLookId(turnText(data, "from"));
        const auto from = fromId.isEmpty() ? std::nullopt : std::optional<QString>(fromId);
        const QString reason = turnText(data, "reason");
        QString line = u"_"_s + lookFor(from.value_or(QString())).name.toString() +
                       u" memanggil "_s + lookFor(to).name.toString();
        if (!reason.isEmpty())
            line += u" — "_s + reason;
        line += u"_"_s;
        m_lines.push_back(std::make_shared<DeskLine>(from.value_or(m_active), false, line));
        if (AvatarController *a = avatar(to))
            a->setEmotion(u"senang"_s);
        const Json &takeover = aj::at(data, "takeover");
        // Only recorded here. Switching m_active now would credit the rest of the turn's events
        // that name no character to the newcomer.
        if (takeover.is_boolean() && takeover.get<bool>())
            m_handoffTo = to;
        touch();
    } else if (type == u"exchange"_s || type == u"panel_turn"_s) {
        auto line = std::make_shared<DeskLine>(character, false, turnText(data, "text"));
        // Goes before the last entry, so with a question and its live answer it lands between
        // them. An empty list has no such place and takes the line at its end.
        const auto at = m_lines.empty() ? m_lines.end() : m_lines.end() - 1;
        m_lines.insert(at, std::move(line));
        touch();
    } else if (type == u"panel"_s) {
        QStringList guests;
        // Anything but an array counts as an empty one, which clears the guests.
        for (const Json &id :
             aj::at(data, "characters").is_array() ? aj::at(data, "characters") : Json::array()) {
            const QString s = deskLookId(aj::text(id).value_or(QString()));
            if (!s.isEmpty() && s != m_active && guests.size() < 2)
                guests.append(s);
        }
        m_guests = guests;
        touch();
    } else if (type == u"step"_s) {
        if (turnText(data, "status") == u"running"_s)
            m_stepLabel = turnText(data, "label");
        else
            m_stepLabel.reset();
        touch();
    } else if (type == u"file"_s) {
        if (m_live)
            m_live->files.push_back(ai::AiFile::fromJson(data, AssistantApi::instance().client()));
        touch();
    } else if (type == u"approval"_s) {
        if (m_live)
            m_live->approvals.push_back(ai::AiApproval::fromJson(data));
        touch();
    } else if (type == u"timing"_s) {
        if (m_timing) {
            m_timing->server = data;
            touch();
        }
    } else if (type == u"heard"_s) {
        const QString text = turnText(data, "text");
        if (m_lastVoiceLine && !text.isEmpty() && text != m_lastVoiceLine->text) {
            // Keeps the first recognised text: "a" corrected to "b" and then to "c" shows "c" and
            // still has "a" in `heard`.
            if (!m_lastVoiceLine->heard)
                m_lastVoiceLine->heard = m_lastVoiceLine->text;
            m_lastVoiceLine->text = text;
            touch();
        }
    } else if (type == u"clarify"_s) {
        m_choices.clear();
        for (const Json &c : aj::maps(aj::at(data, "choices"))) {
            const QString label = turnText(c, "label");
            const QString message = turnText(c, "message");
            // Offers at most three choices; one lacking a label or a message could not be shown or
            // sent.
            if (!label.isEmpty() && !message.isEmpty() && m_choices.size() < 3)
                m_choices.push_back({label, message});
        }
        touch();
    } else if (type == u"done"_s) {
        const QString to = deskLookId(turnText(data, "handoffTo"));
        if (!to.isEmpty() && to != m_active)
            m_handoffTo = to;
    } else if (type == u"error"_s) {
        const auto code = aj::str(aj::at(data, "code"));
        const QString message = turnText(data, "message");
        // The message is chosen in order: the one for a known limit, the server's own text, then a
        // general one.
        const auto limit = ai::aiLimitMessage(code, &data, message);
        fail(limit ? *limit : !message.isEmpty() ? message : u"Terjadi kesalahan."_s);
    }
}

// Shows the error but leaves m_busy alone; runTurn() clears it when the turn ends.
void AssistantScreenState::fail(const QString &message)
{
    if (m_closed)
        return;
    if (m_live)
        m_live->error = message;
    m_caption = message;
    m_captionBy = m_active;
    if (AvatarController *a = avatar(m_active)) {
        a->setEmotion(u"prihatin"_s);
        a->setMode(AvatarMode::idle);
    }
    touch();
}

void AssistantScreenState::finishTurnVisuals()
{
    // Taking the value out makes the handover happen once, even if this runs again.
    const std::optional<QString> to = std::exchange(m_handoffTo, std::nullopt);
    if (to && *to != m_active && isLookId(*to)) {
        m_guests.clear();
        m_active = *to;
        auto fillers = prefetchFillers(*to);
        if (AvatarController *a = avatar(*to)) {
            a->setEmotion(u"senang"_s);
            a->nod();
        }
    } else if (!m_guests.isEmpty()) {
        // The guests leave after a short pause; send() stops this timer, so a new turn in that
        // time keeps them.
        m_guestTimer->start(1400ms);
    }
    if (AvatarController *a = avatar(m_active))
        a->setMode(m_listening ? AvatarMode::listening : AvatarMode::idle);
    touch();
}

// Switches characters at the visitor's request. It is refused during a turn, whose events rely on
// m_active staying the same.
void AssistantScreenState::callSpecialist(const QString &id)
{
    if (id == m_active || m_busy || !isLookId(id))
        return;
    m_speech->interrupt();
    m_guests.clear();
    m_active = id;
    // A pending destination belongs to the previous character; kept, it would turn the next
    // message into a yes or no.
    m_dest.reset();
    m_awaitingConfirm = false;
    touch();
    if (AvatarController *a = avatar(id)) {
        a->setEmotion(u"senang"_s);
        a->gesture(u"melambai"_s);
    }
    auto fillers = prefetchFillers(id);
    greetLater();
}

void AssistantScreenState::greetLater()
{
    const QString id = m_active;
    // The number tells visits apart. Going to one character, to another and back gives 1, 2, 3:
    // the id matches again, but the greeting from visit 1 sees 3 and stops.
    const quint64 seq = ++m_greetSeq;
    const AssistantCharacterInfo *facts = info(id);
    const QString greeting = facts ? facts->greeting : lookFor(id).greeting.toString();
    // The lambda captures nothing and takes its values as parameters. Captures would live in the
    // closure, which is gone when greetLater() returns while the coroutine still runs.
    auto speak = [](QPointer<AssistantScreenState> self, QString id, QString greeting,
                    quint64 seq) -> QCoro::Task<> {
        // The clip is made while the character walks in.
        auto clipDone = std::make_shared<DeskSignal>();
        // Shared by both coroutines, since the synthesis can outlast the greeting that asked for
        // it.
        auto clip = std::make_shared<std::optional<SpeechClip>>();
        auto synth = [](QPointer<AssistantScreenState> s, QString text, QString who,
                        std::shared_ptr<std::optional<SpeechClip>> out,
                        std::shared_ptr<DeskSignal> done) -> QCoro::Task<> {
            if (s && s->voiceOn()) {
                const QString speaker = deskServerId(who);
                *out = co_await s->m_serverTts->synth(text, speaker);
            }
            done->fire();
        };
        auto making = synth(self, greeting, id, clip, clipDone);
        if (!self)
            co_return;
        const auto walkIn = self->reduceMotion() ? 0ms : 650ms;
        co_await deskPause(walkIn);
        // Checked after each wait, because the screen may close or the visitor move on during the
        // walk-in or the synthesis.
        if (!self || self->m_closed || self->m_active != id || self->m_greetSeq != seq)
            co_return;
        co_await waitForSignal(clipDone, std::chrono::hours(1));
        if (!self || self->m_closed || self->m_active != id || self->m_greetSeq != seq)
            co_return;
        SpeechItem item(id, 0, greeting);
        item.emotion = u"senang"_s;
        try {
            co_await self->m_speech->playNow(std::move(item), *clip);
        } catch (...) {
        }
    };
    auto running = speak(QPointer<AssistantScreenState>(this), id, greeting, seq);
}

} // namespace velto::assistant
