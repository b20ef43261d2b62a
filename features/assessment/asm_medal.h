#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

namespace velto::assessment {

// The drawn medal of a competency badge without a picture: two ribbon tails, a graded outer disc,
// the tier-coloured inner disc with a light ring, and the track id (at most five letters).
// Not final: QML derives from the types it creates.
class AsmMedal : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The tier colour.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    // The track id written on the medal.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
public:
    explicit AsmMedal(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QString text() const { return m_text; }
    void setColor(const QColor &color);
    void setText(const QString &text);

    void paint(QPainter *painter) override;

    // The text drawn: the first five characters.
    [[nodiscard]] static QString shownText(const QString &text);

Q_SIGNALS:
    void changed();

private:
    QColor m_color;
    QString m_text;
};

} // namespace velto::assessment
