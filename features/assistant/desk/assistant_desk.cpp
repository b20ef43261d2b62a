/*
 * Keeps one animation controller per avatar look and decides who stands at the desk, who stands
 * beside it and whose greeting is being spoken. Calling a specialist ends any speech, switches the
 * active id and starts a delay timer; that timer starts the greeting, and a second timer ends it.
 * A non-empty speaker id marks a greeting in progress, and both the timer and an early stop finish
 * through the same method.
 */
#include "features/assistant/desk/assistant_desk.h"

#include "core/theme/motion.h"

namespace velto::assistant {

AssistantDesk::AssistantDesk(QObject *parent) : QObject(parent)
{
    // The first look starts at the desk, so the list of looks must not be empty.
    m_activeId = avatarLooks().front().id.toString();
    m_reduceMotion = core::Motion::reduced();
    for (const AvatarLook &look : avatarLooks()) {
        auto *c = new AvatarController(look, &m_frames, look.id != m_activeId, std::nullopt, this);
        c->setReduceMotion(m_reduceMotion);
        m_controllers.push_back(c);
    }
    m_greetDelay.setSingleShot(true);
    // The id is read when the timer fires, so a later call simply replaces the pending greeting.
    connect(&m_greetDelay, &QTimer::timeout, this, [this] { greet(m_greetId); });
    m_speechEnd.setSingleShot(true);
    connect(&m_speechEnd, &QTimer::timeout, this, &AssistantDesk::finishSpeech);
    connect(&core::Motion::instance(), &core::Motion::reducedChanged, this,
            [this] { setReduceMotion(core::Motion::reduced()); });
}

// As children, the controllers are deleted by the QObject base, after members such as the frame
// source are gone. Disposing of them here happens while that source still exists.
AssistantDesk::~AssistantDesk()
{
    // The page closes: every ticker stops with it.
    for (AvatarController *c : m_controllers)
        c->dispose();
}

void AssistantDesk::setReduceMotion(bool on)
{
    if (m_reduceMotion == on)
        return;
    m_reduceMotion = on;
    for (AvatarController *c : m_controllers)
        c->setReduceMotion(on);
    Q_EMIT reduceMotionChanged();
}

QStringList AssistantDesk::ids() const
{
    QStringList out;
    for (const AvatarLook &look : avatarLooks())
        out.append(look.id.toString());
    return out;
}

AvatarController *AssistantDesk::controller(const QString &id) const
{
    for (AvatarController *c : m_controllers) {
        if (c->look().id == id)
            return c;
    }
    return nullptr;
}

void AssistantDesk::callSpecialist(const QString &id)
{
    // Unknown ids and the character already at the desk are ignored before anything is stopped, so
    // a repeated call does not cut off its greeting.
    AvatarController *c = controller(id);
    if (!c || id == m_activeId)
        return;
    stopSpeech();
    m_activeId = id;
    Q_EMIT activeChanged();
    // A character in the back office drops gestures; the one called to the desk is in focus
    // before it waves, not only once the scene has laid it out anew.
    c->setBackground(false);
    c->setEmotion(QStringLiteral("senang"));
    c->gesture(QStringLiteral("melambai"));
    m_greetId = id;
    m_greetDelay.start(m_reduceMotion ? 0 : 650);
}

void AssistantDesk::greet(const QString &id)
{
    AvatarController *c = controller(id);
    // The active character may have changed during the delay; its predecessor then stays silent.
    if (!c || id != m_activeId)
        return;
    const QString greeting = c->look().greeting.toString();
    c->setEmotion(QStringLiteral("senang"));
    c->setProbe({});
    c->speakSentence(greeting);
    m_speakerId = id;
    m_caption = greeting;
    Q_EMIT captionChanged();
    // Without a speech engine the sentence lasts as long as the controller's own estimate.
    m_speechEnd.start(static_cast<int>(c->speakDuration() * 1000));
}

void AssistantDesk::setActive(const QString &id)
{
    if (id == m_activeId || !controller(id))
        return;
    m_activeId = id;
    if (AvatarController *c = controller(id))
        c->setBackground(false);
    // Someone at the desk cannot also stand beside it. This comes before the signal, which
    // announces both properties.
    m_companions.removeAll(id);
    Q_EMIT activeChanged();
}

void AssistantDesk::setCompanions(const QStringList &ids)
{
    QStringList kept;
    for (const QString &id : ids) {
        // Keeps the first two valid ids in order. With A active, the list A, B, B, C, D becomes B,
        // C.
        if (id != m_activeId && controller(id) && !kept.contains(id) && kept.size() < 2)
            kept.append(id);
    }
    if (kept == m_companions)
        return;
    m_companions = kept;
    for (const QString &id : kept)
        controller(id)->setBackground(false);
    Q_EMIT activeChanged();
}

QColor AssistantDesk::captionBackground(bool dark) const
{
    return dark ? QColor(0x23, 0x1C, 0x16, 230) : QColor(255, 255, 255, 235);
}

void AssistantDesk::stopSpeech()
{
    // A greeting may still be waiting without a speaker, so the delay is stopped before the early
    // return.
    m_greetDelay.stop();
    if (m_speakerId.isEmpty())
        return;
    m_speechEnd.stop();
    finishSpeech();
}

void AssistantDesk::finishSpeech()
{
    if (AvatarController *c = controller(m_speakerId)) {
        c->setProbe({});
        c->setLookAt(QString());
        c->setMode(AvatarMode::idle);
    }
    m_speakerId.clear();
    if (!m_caption.isEmpty()) {
        m_caption.clear();
        Q_EMIT captionChanged();
    }
}

} // namespace velto::assistant
