#pragma once

#include "features/assistant/avatar/avatar_controller.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::assistant {

// The assistant desk page's own state: one animation controller per character, all ticking on
// the page's frame clock and released with the page, the character at the desk, and the
// greeting being spoken.
class AssistantDesk : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::assistant::AvatarFrameSource *frames READ frames CONSTANT)
    Q_PROPERTY(QString activeId READ activeId NOTIFY activeChanged)
    Q_PROPERTY(QStringList companionIds READ companionIds NOTIFY activeChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QStringList ids READ ids CONSTANT)

public:
    explicit AssistantDesk(QObject *parent = nullptr);
    ~AssistantDesk() override;

    [[nodiscard]] AvatarFrameSource *frames() { return &m_frames; }
    [[nodiscard]] QString activeId() const { return m_activeId; }
    [[nodiscard]] QStringList companionIds() const { return m_companions; }
    [[nodiscard]] QString caption() const { return m_caption; }
    [[nodiscard]] bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool on);
    [[nodiscard]] QStringList ids() const;

    Q_INVOKABLE [[nodiscard]] velto::assistant::AvatarController *
    controller(const QString &id) const;
    // Calls a character to the desk: it is glad, waves and, a moment later, greets.
    Q_INVOKABLE void callSpecialist(const QString &id);
    // The ground of the caption under the scene.
    Q_INVOKABLE [[nodiscard]] QColor captionBackground(bool dark) const;
    // Stops the greeting being spoken, if any.
    Q_INVOKABLE void stopSpeech();
    // The conversation moves characters: the one at the desk and up to two standing beside it.
    void setActive(const QString &id);
    void setCompanions(const QStringList &ids);

Q_SIGNALS:
    void activeChanged();
    void captionChanged();
    void reduceMotionChanged();

private:
    void greet(const QString &id);
    void finishSpeech();

    AvatarFrameSource m_frames;
    std::vector<AvatarController *> m_controllers;
    QString m_activeId;
    QString m_caption;
    QString m_speakerId;
    bool m_reduceMotion = false;
    QTimer m_greetDelay;
    QTimer m_speechEnd;
    QString m_greetId;
    QStringList m_companions;
};

} // namespace velto::assistant
