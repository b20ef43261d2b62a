/*
 * Runs the desk's sheets: correcting a misheard sentence, the conversation history, settings, the
 * specialist picker, the panel cast, and opening files and links. Methods called by the page are
 * mostly thin guards that start a coroutine and return, and the coroutine writes its outcome into
 * members and calls touch() to repaint. sheetsView() then turns those members into one map for the
 * page. The coroutines that change the screen after a wait hold a QPointer to it and check that
 * pointer and m_closed first, because the screen can go away meanwhile. Corrections and panel
 * questions both end in send().
 */
#include "features/assistant/assistant_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/format/formatters.h"
#include "core/settings/app_settings.h"
#include "core/ui/external_links.h"
#include "core/ui/remote_file.h"
#include "features/ai/ai_cards.h"
#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/desk/assistant_desk.h"
#include "features/assistant/speech_queue.h"

#include <QColor>

using namespace Qt::Literals::StringLiterals;

namespace velto::assistant {

// The line goes to the coroutine as a shared pointer by value, so it survives the reset of
// m_lastVoiceLine inside correct().
void AssistantScreenState::correctHeard(const QString &chosen)
{
    if (m_lastVoiceLine)
        auto correcting = correct(m_lastVoiceLine, chosen);
}

// Replaces a misheard sentence and sends it again as typed text. An empty candidate, or one equal
// to the line after trimming, changes nothing.
QCoro::Task<> AssistantScreenState::correct(std::shared_ptr<DeskLine> line, QString candidate)
{
    const QString meant = candidate.trimmed();
    if (meant.isEmpty() || meant == line->text)
        co_return;
    // Read before line->text is overwritten. A line that already has a heard text keeps that one,
    // so a line heard as A, showing B and now corrected to C teaches the pair A and C, not B and
    // C.
    const QString heard = line->heard.value_or(line->text);
    // Teaching runs beside the new turn and swallows its own failures, so a failed lesson neither
    // delays nor stops the corrected question. The strings are the coroutine's own parameters and
    // need nothing from this scope.
    auto teach = [](QString h, QString m) -> QCoro::Task<> {
        try {
            co_await AssistantApi::instance().learnCorrection(std::move(h), std::move(m));
        } catch (...) {
        }
    };
    auto teaching = teach(heard, meant);
    // The running turn answers the misheard text, so it is cancelled and its voice silenced before
    // the corrected text is sent.
    if (m_busy && m_turnCancel)
        m_turnCancel->cancel();
    m_speech->interrupt();
    line->heard = heard;
    line->text = meant;
    m_lastVoiceLine.reset();
    touch();
    DeskSendOptions options;
    options.input = u"text"_s;
    co_await send(meant, std::move(options));
}

void AssistantScreenState::loadThreads()
{
    auto fetching = fetchThreads();
}

// A failed fetch leaves m_threads as it was and only sets the error text, which sheetsView() ranks
// above the list.
QCoro::Task<> AssistantScreenState::fetchThreads()
{
    const QPointer<AssistantScreenState> self(this);
    m_threadsLoading = true;
    m_threadsError.clear();
    touch();
    try {
        std::vector<AssistantThreadInfo> threads = co_await AssistantApi::instance().threads();
        if (!self || m_closed)
            co_return;
        m_threads = std::move(threads);
    } catch (const core::ApiException &e) {
        if (!self || m_closed)
            co_return;
        m_threadsError = e.message();
    } catch (...) {
        if (!self || m_closed)
            co_return;
        m_threadsError = u"Terjadi kesalahan."_s;
    }
    m_threadsLoading = false;
    touch();
}

void AssistantScreenState::openHistoryThread(const QString &id)
{
    auto reopening = reopen(id);
}

// Speech stops first so that the old conversation is not heard over the reopened one. openThread()
// swallows its failures, so the transcript is requested whether or not new messages arrived.
QCoro::Task<> AssistantScreenState::reopen(QString id)
{
    const QPointer<AssistantScreenState> self(this);
    m_speech->interrupt();
    co_await openThread(id);
    if (self && !m_closed)
        Q_EMIT transcriptRequested();
}

// Starts from the current preferences, so a key missing from the map keeps its value. The desk
// applies the result at once, without waiting for storePrefs().
void AssistantScreenState::saveSettings(const QVariantMap &map)
{
    AssistantPrefs p = m_prefs;
    p.voice = map.value(u"voice"_s, p.voice).toBool();
    p.captions = map.value(u"captions"_s, p.captions).toBool();
    p.handsFree = map.value(u"handsFree"_s, p.handsFree).toBool();
    p.autoOpen = map.value(u"autoOpen"_s, p.autoOpen).toBool();
    p.reducedMotion = map.value(u"reducedMotion"_s, p.reducedMotion).toBool();
    p.debugTiming = map.value(u"debugTiming"_s, p.debugTiming).toBool();
    p.speechRate = map.value(u"speechRate"_s, p.speechRate).toDouble();
    m_prefs = p;
    // A failure to store the app-wide setting must not keep the other preferences from being
    // applied.
    try {
        core::AppSettings::instance().setReduceMotion(p.reducedMotion);
    } catch (...) {
    }
    applyPrefs();
    auto storing = storePrefs(p);
}

QCoro::Task<> AssistantScreenState::storePrefs(AssistantPrefs prefs)
{
    const QPointer<AssistantScreenState> self(this);
    try {
        co_await AssistantApi::instance().saveProfile(std::nullopt, prefs);
    } catch (...) {
        // The preferences stay in force on the desk either way.
    }
}

// One save at a time. A QCoro task runs at once up to its first wait, so storeDefault() has set
// m_savingDefault before a second tap can arrive here.
void AssistantScreenState::setDefaultCharacter(const QString &id)
{
    if (m_savingDefault)
        return;
    auto storing = storeDefault(id);
}

// Drops a picked star that was not saved: m_defaultCharacter changes only after a successful save.
// If it is empty, sheetsView() falls back to the default in the desk document.
void AssistantScreenState::specialistsReset()
{
    m_pickerDefault = m_defaultCharacter;
    touch();
}

QCoro::Task<> AssistantScreenState::storeDefault(QString id)
{
    const QPointer<AssistantScreenState> self(this);
    m_savingDefault = true;
    touch();
    try {
        // The server has its own ids for the characters, while the members here keep the id of the
        // look.
        const std::optional<QString> server = deskServerId(id);
        co_await AssistantApi::instance().saveProfile(server, std::nullopt);
        if (!self || m_closed)
            co_return;
        // Kept for the desk's visit: a picker opened again shows the default the server holds.
        m_defaultCharacter = id;
        Q_EMIT toast(lookFor(id).name.toString() + u" jadi petugas bawaan."_s, false);
    } catch (...) {
        if (!self || m_closed)
            co_return;
    }
    // The open picker's star moves to the chosen character, saved or not.
    m_pickerDefault = id;
    m_savingDefault = false;
    touch();
}

// Only one sample may run, because sample() swaps the queue's start hook and puts the former one
// back at the end; two overlapping runs could restore the wrong hook.
void AssistantScreenState::playSample(const QString &id, AvatarController *face)
{
    if (m_samplePlaying || !m_serverTts->enabled)
        return;
    auto playing = sample(id, QPointer<AvatarController>(face));
}

// Speaks a character's sample through the picker's figure. The figure may be deleted while the
// clip is made or played, hence the QPointer and the test before each use.
QCoro::Task<> AssistantScreenState::sample(QString id, QPointer<AvatarController> face)
{
    const QPointer<AssistantScreenState> self(this);
    const AssistantCharacterInfo *facts = info(id);
    // Copied, not referenced, because facts points into m_deskInfo and the text is needed after
    // the wait below.
    const QString text = facts ? facts->sample : lookFor(id).greeting.toString();
    m_samplePlaying = id;
    if (face)
        face->setEmotion(u"senang"_s);
    touch();
    const QString speaker = deskServerId(id);
    std::optional<SpeechClip> clip = co_await m_serverTts->synth(text, speaker);
    if (!self || m_closed)
        co_return;
    // Kept until playback is over and then restored, also after a playback error, since the catch
    // block falls through to the restoring lines.
    auto kept = m_speech->onStartOverride;
    // The picker's figure mouths the sample, not the desk's one behind the sheet; once the
    // picker has closed its figures are gone and the sample plays on unseen.
    m_speech->onStartOverride = [self, face](const SpeechItem &item) {
        if (!self)
            return;
        self->m_caption = item.text;
        self->m_captionBy = item.character;
        if (face) {
            face->setProbe([self]() -> std::optional<SpeechLevel> {
                return self ? self->m_speech->probe() : std::nullopt;
            });
            face->speakSentence(item.text);
        }
        self->touch();
    };
    try {
        SpeechItem item(id, 0, text);
        co_await m_speech->playNow(std::move(item), std::move(clip));
    } catch (...) {
    }
    if (!self)
        co_return;
    m_speech->onStartOverride = kept;
    if (face) {
        // Cuts the figure off from the queue's sound level, so that later desk speech does not
        // move its mouth.
        face->setProbe({});
        face->setMode(AvatarMode::idle);
    }
    m_samplePlaying.reset();
    touch();
}

// The callback may run after the screen has closed, so it holds a guarded pointer instead of this.
// The same one serves both message parameters of openRemoteFile().
void AssistantScreenState::openFile(const QVariantMap &file, bool share)
{
    const QPointer<AssistantScreenState> self(this);
    const auto tell = [self](const QString &text) {
        if (self && !self->m_closed)
            Q_EMIT self->toast(text, true);
    };
    auto opening =
        core::openRemoteFile(AssistantApi::instance().client(), file.value(u"url"_s).toString(),
                             file.value(u"name"_s).toString(), share, tell, tell);
}

// An address that isOpenableLink() refuses ends in a toast and is not handed to the system.
void AssistantScreenState::openLink(const QString &address)
{
    if (!ai::isOpenableLink(address)) {
        Q_EMIT toast(u"Tautan ini tidak dapat dibuka."_s, true);
        return;
    }
    (void)core::openExternal(address);
}

void AssistantScreenState::panelReset()
{
    m_panelCast = QStringList{m_active};
    touch();
}

// Keeps the cast between one and three members. With only A chosen, tapping A does nothing; with
// A, B and C chosen, tapping D does nothing until one of them is removed. The comparison of ids
// turns away an id for which lookFor() answers with a different look.
void AssistantScreenState::panelToggle(const QString &id)
{
    if (m_panelCast.contains(id)) {
        if (m_panelCast.size() > 1)
            m_panelCast.removeAll(id);
    } else if (m_panelCast.size() < 3 && lookFor(id).id == id) {
        m_panelCast.append(id);
    }
    touch();
}

// Needs two members and a question that is not blank. The cast is copied into the options, so
// later toggles do not alter the options handed to send().
void AssistantScreenState::startPanel(const QString &question)
{
    const QString q = question.trimmed();
    if (m_panelCast.size() < 2 || q.isEmpty())
        return;
    DeskSendOptions options;
    options.panel = true;
    options.cast = m_panelCast;
    auto sending = send(q, std::move(options));
}

// Builds the whole view afresh from the members and changes none of them, so any change to those
// members needs a touch() to become visible.
QVariantMap AssistantScreenState::sheetsView() const
{
    QVariantMap v;
    QVariantList looks;
    // The star follows the open picker's choice first, then the saved default, then the desk
    // document. Before that document has loaded and with no choice made, the id is empty and no
    // look is marked.
    const QString defaultId = m_pickerDefault.value_or(m_defaultCharacter.value_or(
        m_deskInfo ? deskLookId(m_deskInfo->defaultCharacter) : QString()));
    for (const AvatarLook &look : avatarLooks()) {
        const QString id = look.id.toString();
        // Null until the desk document has loaded or when it lacks this character; the look's
        // built-in specialty then serves as the description.
        const AssistantCharacterInfo *facts = info(id);
        const QColor accent(look.accent);
        looks.append(
            QVariantMap{{u"id"_s, id},
                        {u"name"_s, look.name.toString()},
                        {u"role"_s, look.role.toString()},
                        {u"initial"_s, look.name.left(1).toString()},
                        {u"accent"_s, accent},
                        {u"ink"_s, assistantAccentInk(accent, m_dark)},
                        {u"onAccent"_s, assistantOnAccent(accent)},
                        {u"description"_s, facts ? facts->tagline : look.specialty.toString()},
                        {u"current"_s, id == m_active},
                        {u"isDefault"_s, id == defaultId},
                        {u"inPanel"_s, m_panelCast.contains(id)},
                        {u"playing"_s, m_samplePlaying == id}});
    }
    v[u"looks"_s] = looks;
    v[u"activeIndex"_s] = [&] {
        for (std::size_t i = 0; i < avatarLooks().size(); ++i) {
            if (avatarLooks()[i].id == m_active)
                return int(i);
        }
        return 0;
    }();
    // Mirrors the two guards in playSample(), so the page can disable the button exactly when a
    // tap would be ignored.
    v[u"sampleBusy"_s] = m_samplePlaying.has_value() || !m_serverTts->enabled;
    v[u"savingDefault"_s] = m_savingDefault;
    // The first member of the cast is the one named as giving the conclusion, so the order of
    // selection matters.
    const QString first = m_panelCast.isEmpty() ? m_active : m_panelCast.front();
    v[u"panelNote"_s] = u"Pilih 2–3 petugas. Mereka berdiskusi singkat (maks 6 giliran) lalu "_s +
                        lookFor(first).name.toString() + u" menyimpulkan."_s;
    v[u"panelStatus"_s] = m_panelCast.size() >= 2
                              ? QString::number(m_panelCast.size()) + u" dari 3 petugas dipilih."_s
                              : u"Pilih minimal 1 petugas lagi."_s;
    v[u"panelReady"_s] = m_panelCast.size() >= 2;
    QVariantList threads;
    if (m_threads) {
        for (const AssistantThreadInfo &t : *m_threads) {
            // A conversation without a character still gets a look for its colour, but its name
            // stays out of the subtitle. A panel with a character and a readable time reads as
            // name, "Panel" and age, joined by dots.
            const AvatarLook &look = lookFor(t.character.value_or(QString()));
            const QColor accent(look.accent);
            QStringList second;
            if (t.character)
                second.append(look.name.toString());
            if (t.panel)
                second.append(u"Panel"_s);
            // The age of the conversation; a stamp that does not read as a time adds nothing.
            if (const QString age = t.updatedAt ? core::relativeTime(*t.updatedAt) : QString();
                !age.isEmpty())
                second.append(age);
            threads.append(QVariantMap{{u"id"_s, t.id},
                                       {u"title"_s, t.title},
                                       {u"subtitle"_s, second.join(u" · "_s)},
                                       {u"accent"_s, accent},
                                       {u"onAccent"_s, assistantOnAccent(accent)},
                                       {u"icon"_s, t.panel ? u"forum"_s : u"support_agent"_s}});
        }
    }
    v[u"threads"_s] = threads;
    // The order decides: a reload shows as loading even while an older list is held, and an error
    // hides that list. A list that was never fetched counts as empty.
    v[u"threadsState"_s] = m_threadsLoading            ? u"loading"_s
                           : !m_threadsError.isEmpty() ? u"error"_s
                           : threads.isEmpty()         ? u"empty"_s
                                                       : u"ready"_s;
    v[u"threadsError"_s] = m_threadsError;
    v[u"prefs"_s] = QVariantMap{{u"voice"_s, m_prefs.voice},
                                {u"captions"_s, m_prefs.captions},
                                {u"handsFree"_s, m_prefs.handsFree},
                                {u"autoOpen"_s, m_prefs.autoOpen},
                                {u"reducedMotion"_s, m_prefs.reducedMotion},
                                {u"debugTiming"_s, m_prefs.debugTiming},
                                {u"speechRate"_s, m_prefs.speechRate}};
    return v;
}

} // namespace velto::assistant
