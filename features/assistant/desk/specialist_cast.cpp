/*
 * Builds one avatar controller per known look on a shared frame source, hands them out by look id
 * and passes on each change of the reduced-motion setting until they are disposed.
 */
#include "features/assistant/desk/specialist_cast.h"

#include "core/theme/motion.h"

namespace velto::assistant {

SpecialistCast::SpecialistCast(QObject *parent) : QObject(parent)
{
    for (const AvatarLook &look : avatarLooks())
        m_controllers.push_back(new AvatarController(look, &m_frames, false, std::nullopt, this));
    followMotion();
    connect(&core::Motion::instance(), &core::Motion::reducedChanged, this,
            &SpecialistCast::followMotion);
}

SpecialistCast::~SpecialistCast()
{
    // The controllers are child objects, deleted by the QObject base only after m_frames is gone,
    // so they are disposed here while the frame source still lives.
    for (AvatarController *c : m_controllers)
        c->dispose();
}

AvatarController *SpecialistCast::controller(const QString &id) const
{
    for (AvatarController *c : m_controllers) {
        if (c->look().id == id)
            return c;
    }
    return nullptr;
}

QColor SpecialistCast::cardGround(bool dark)
{
    return dark ? QColor::fromRgba(0xFF231C16) : QColor::fromRgba(0xFFF4ECDF);
}

void SpecialistCast::followMotion()
{
    const bool reduced = core::Motion::reduced();
    for (AvatarController *c : m_controllers)
        c->setReduceMotion(reduced);
}

} // namespace velto::assistant
