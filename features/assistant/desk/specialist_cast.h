#pragma once

#include "features/assistant/avatar/avatar_controller.h"

#include <QColor>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::assistant {

// The specialist picker's own five characters: they breathe and blink on the picker's frame
// clock, apart from the desk's, and are released with the picker when it closes.
class SpecialistCast : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::assistant::AvatarFrameSource *frames READ frames CONSTANT)

public:
    explicit SpecialistCast(QObject *parent = nullptr);
    ~SpecialistCast() override;

    [[nodiscard]] AvatarFrameSource *frames() { return &m_frames; }
    Q_INVOKABLE [[nodiscard]] velto::assistant::AvatarController *
    controller(const QString &id) const;
    // Where a page's card ends at the bottom: the warm paper of the desk, darker in the dark theme.
    Q_INVOKABLE [[nodiscard]] static QColor cardGround(bool dark);

private:
    void followMotion();

    AvatarFrameSource m_frames;
    std::vector<AvatarController *> m_controllers;
};

} // namespace velto::assistant
