#pragma once

#include "features/chat/conversation_screen_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::chat {

// The paper-clip sheet of a conversation: its items, and what each one does on a desktop. Files,
// photos and videos come from the file dialog; the camera items say that this computer has none;
// the place, the drive document and the poll open their own sheets or pages; the sticker item
// opens the composer's sticker panel.
class AttachSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velto::chat::ConversationScreenState *conv READ conv WRITE setConv NOTIFY changed)
    // [{label, glyph, colour, action}] in the sheet's order.
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)

public:
    static constexpr qint64 kMaxBytes = 104'857'600;

    explicit AttachSheetState(QObject *parent = nullptr);

    [[nodiscard]] ConversationScreenState *conv() const { return m_conv; }
    void setConv(ConversationScreenState *conv);
    [[nodiscard]] QVariantList items() const;

    // An item was tapped (after the sheet closed).
    Q_INVOKABLE void run(const QString &action);

    // The item actions (tests).
    QCoro::Task<> pickFile();
    QCoro::Task<> pickImage(bool camera);
    QCoro::Task<> pickVideo(bool camera);
    QCoro::Task<> groupCall();
    void createPoll();

Q_SIGNALS:
    void changed();
    // The place sheet and the drive document sheet are the view's to open.
    void locationRequested();
    void documentRequested();
    void contactRequested();
    // The composer opens its expression panel on the sticker tab.
    void stickerRequested();

private:
    QPointer<ConversationScreenState> m_conv;
};

} // namespace velto::chat
