#include "widgets/video_surface_item.h"

#include <QVariant>

namespace velto::ui {

namespace {

// The player's video output, read and written through its property: the kit does not link the
// media libraries, which load with the first video.
constexpr auto kVideoOutput = "videoOutput";

[[nodiscard]] QObject *outputOf(const QObject *player)
{
    return player->property(kVideoOutput).value<QObject *>();
}

} // namespace

VideoSurfaceItem::VideoSurfaceItem(QQuickItem *parent) : QQuickItem(parent) {}

VideoSurfaceItem::~VideoSurfaceItem()
{
    // The output and its sink are children of this item, so they still stand here: the frame the
    // player hands over as it lets go of the sink lands in a live output.
    detach(m_player);
}

void VideoSurfaceItem::setPlayer(QObject *player)
{
    if (player == m_player)
        return;
    detach(m_player);
    m_player = player;
    attach();
    Q_EMIT playerChanged();
}

void VideoSurfaceItem::setOutput(QObject *output)
{
    if (output == m_output)
        return;
    detach(m_player);
    m_output = output;
    attach();
    Q_EMIT outputChanged();
}

void VideoSurfaceItem::attach()
{
    if (m_player && m_output)
        m_player->setProperty(kVideoOutput, QVariant::fromValue<QObject *>(m_output));
}

void VideoSurfaceItem::detach(QObject *player)
{
    if (player && m_output && outputOf(player) == m_output)
        player->setProperty(kVideoOutput, QVariant::fromValue<QObject *>(nullptr));
}

} // namespace velto::ui

#include "moc_video_surface_item.cpp"
