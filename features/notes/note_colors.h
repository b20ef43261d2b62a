#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::notes {

// The colours a note can carry: by key, the name the picker shows, the dot and the card's
// background in the light and the dark palette.
class NoteColors final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The offered keys in order, the empty key (no colour) first.
    Q_PROPERTY(QStringList keys READ keys CONSTANT)

public:
    static NoteColors &instance();
    static NoteColors *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] static QStringList keys();
    // "Polos", "Pasir", …; the key itself outside the table.
    Q_INVOKABLE static QString name(const QString &key);
    // The accent: the line colour for no colour and for a key outside the table.
    Q_INVOKABLE static QColor dot(const QString &key);
    // The card's background in each palette: white and FF1B1B1A outside the table.
    Q_INVOKABLE static QColor bgLight(const QString &key);
    Q_INVOKABLE static QColor bgDark(const QString &key);
    // The card's background in the palette in force: the surface colour for no colour and for a
    // key outside the table.
    Q_INVOKABLE static QColor bg(const QString &key);
    // The picture viewer's page, dark in both palettes.
    Q_INVOKABLE static QColor viewerPage() { return QColor::fromRgba(0xFF141414); }
    // Whether the key is one of the offered colours other than none.
    Q_INVOKABLE static bool isColour(const QString &key);

private:
    NoteColors() = default;
};

} // namespace velto::notes
