#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::idcard {

class IdCardScreenState;

// One face of the card on screen, painted by the same painter as the exports from the card the
// screen state holds; it repaints when the card, its QR or the photo changes.
class IdCardFaceItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(IdCardFace)
    Q_PROPERTY(velto::idcard::IdCardScreenState *card READ card WRITE setCard NOTIFY cardChanged)
    // The back (QR side) rather than the front.
    Q_PROPERTY(bool back READ isBack WRITE setBack NOTIFY backChanged)
    // The face as screen readers hear it.
    Q_PROPERTY(QString semantics READ semantics NOTIFY semanticsChanged)

public:
    explicit IdCardFaceItem(QQuickItem *parent = nullptr);

    [[nodiscard]] IdCardScreenState *card() const { return m_card; }
    void setCard(IdCardScreenState *card);
    [[nodiscard]] bool isBack() const { return m_back; }
    void setBack(bool back);
    [[nodiscard]] QString semantics() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void cardChanged();
    void backChanged();
    void semanticsChanged();

private:
    void refresh();

    QPointer<IdCardScreenState> m_card;
    QMetaObject::Connection m_connection;
    bool m_back = false;
};

} // namespace velto::idcard
