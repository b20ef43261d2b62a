#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace velto::studio {

class PhotoEditorModel;

// Where the sticker sheet's library page comes from: a view that shows the user's sticker
// library and has a signal picked(var payload), and the bytes of a picked sticker's address.
// The chat, which keeps the library, plugs them in at start-up (the studio is built below it).
struct StudioStickerSource
{
    QUrl browser;
    std::function<QCoro::Task<QByteArray>(QString url)> bytes;
};
void setStudioStickerSource(StudioStickerSource source);

// The sticker sheet's library page: places a picked library sticker on the photo. One pick at a
// time; a failure leaves the sheet open with a toast.
class StudioStickers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The library view; empty when no library is plugged in.
    Q_PROPERTY(QUrl browser READ browser CONSTANT)
    // A picked sticker is being fetched.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    explicit StudioStickers(QObject *parent = nullptr);

    [[nodiscard]] QUrl browser() const;
    [[nodiscard]] bool loading() const { return m_loading; }

    // Fetches the payload's "url" and adds it to editor as a sticker layer; an item without an
    // address does nothing.
    Q_INVOKABLE void pick(velto::studio::PhotoEditorModel *editor, const QVariantMap &payload);

    QCoro::Task<> place(PhotoEditorModel *editor, QString url);
    // The sheet closed: a sticker still on its way is dropped, and a new pick may start.
    Q_INVOKABLE void drop();

Q_SIGNALS:
    void changed();
    // The sticker is on the photo: the sheet closes.
    void placed();
    void toast(const QString &text, bool bad);

private:
    bool m_loading = false;
    // Counts the picks and drops: a fetch that returns to another count has been dropped.
    int m_pick = 0;
};

} // namespace velto::studio
