#pragma once

#include <QColor>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::meet {

// The meeting room's own marks, drawn the same in light and dark mode.
class MeetRoomColors final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor off MEMBER m_off CONSTANT)
    Q_PROPERTY(QColor offFill MEMBER m_offFill CONSTANT)
    Q_PROPERTY(QColor speaking MEMBER m_speaking CONSTANT)
    Q_PROPERTY(QColor badge MEMBER m_badge CONSTANT)
    Q_PROPERTY(QColor leave MEMBER m_leave CONSTANT)
    Q_PROPERTY(QColor qualityExcellent MEMBER m_excellent CONSTANT)
    Q_PROPERTY(QColor qualityGood MEMBER m_good CONSTANT)
    Q_PROPERTY(QColor ink MEMBER m_ink CONSTANT)
    Q_PROPERTY(QColor shade MEMBER m_shade CONSTANT)
    // The server transcription mark: transcribing, and switched on but not yet transcribing.
    Q_PROPERTY(QColor txActive MEMBER m_txActive CONSTANT)
    Q_PROPERTY(QColor txWaiting MEMBER m_txWaiting CONSTANT)
    // Banners: their ground, the square mark's fill and glyph, the subtitle, and the answers.
    Q_PROPERTY(QColor banner MEMBER m_banner CONSTANT)
    Q_PROPERTY(QColor markFill MEMBER m_markFill CONSTANT)
    Q_PROPERTY(QColor mark MEMBER m_mark CONSTANT)
    Q_PROPERTY(QColor subtle MEMBER m_subtle CONSTANT)
    Q_PROPERTY(QColor admit MEMBER m_admit CONSTANT)
    Q_PROPERTY(QColor deny MEMBER m_deny CONSTANT)
    // Participant rows: a switched-off microphone or camera and the row's menu mark; a raised
    // hand's line.
    Q_PROPERTY(QColor idle MEMBER m_idle CONSTANT)
    Q_PROPERTY(QColor hand MEMBER m_hand CONSTANT)

public:
    using QObject::QObject;

private:
    QColor m_off{0xF2, 0x8B, 0x82};
    QColor m_offFill{0x3C, 0x40, 0x43};
    QColor m_speaking{0x8A, 0xB4, 0xF8};
    QColor m_badge{0xFF, 0x45, 0x1A};
    QColor m_leave{0xE5, 0x39, 0x35};
    QColor m_excellent{0x81, 0xC9, 0x95};
    QColor m_good{0xFD, 0xD6, 0x63};
    QColor m_ink{Qt::white};
    QColor m_shade{Qt::black};
    QColor m_txActive{0x1E, 0x8A, 0x68};
    QColor m_txWaiting{0x8A, 0x6A, 0x1E};
    QColor m_banner{0x1E, 0x35, 0x54};
    QColor m_markFill{0x3A, 0x1E, 0x14};
    QColor m_mark{0xFF, 0x7A, 0x52};
    QColor m_subtle{0xB4, 0xAE, 0xA6};
    QColor m_admit{0x4C, 0xB8, 0x84};
    QColor m_deny{0xF5, 0x82, 0x6F};
    QColor m_idle{0x8E, 0x88, 0x80};
    QColor m_hand{0xE6, 0xC5, 0x97};
};

} // namespace velto::meet
