#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::ui {

// The modules of one QR code: size × size, row by row, true for a dark module.
struct QrMatrix
{
    int size = 0;
    std::vector<bool> dark;

    [[nodiscard]] bool isDark(int x, int y) const { return dark[size_t(y * size + x)]; }
    // The code of text (UTF-8, byte mode, the smallest version that holds it) at an error
    // correction level "L", "M", "Q" or "H" (anything else counts as "M"); empty when it cannot
    // be made.
    [[nodiscard]] static QrMatrix encode(const QString &text,
                                         const QString &level = QStringLiteral("M"));
};

// Draws the QR code of a text on a white ground with a quiet zone, scaled to the item's size.
// Not final: QML derives from the types it creates.
class QrCodeItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(QrCode)
    // The encoded text (a link).
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // The error correction level, "L", "M" (the default), "Q" or "H": lower levels give larger
    // modules for the same text, which a camera reads from further away.
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY textChanged)
    // Modules per side of the current code; 0 when there is none.
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)
    // The colour of the dark modules (black unless a screen asks for another near-black).
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY inkChanged)

public:
    explicit QrCodeItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QString level() const { return m_level; }
    void setLevel(const QString &level);
    [[nodiscard]] int moduleCount() const { return m_matrix.size; }
    [[nodiscard]] QColor ink() const { return m_ink; }
    void setInk(const QColor &ink);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void inkChanged();

private:
    QString m_text;
    QString m_level = QStringLiteral("M");
    QColor m_ink = Qt::black;
    QrMatrix m_matrix;
};

} // namespace velto::ui
