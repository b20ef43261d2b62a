#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::forms {

// The few fixed colours of the forms screens that are the same in light and dark mode, and the
// theme table the settings offer.
class FormsLook final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The forms accent (home, type picker, summary bars).
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    // A filled rating star.
    Q_PROPERTY(QColor star READ star CONSTANT)
    // Light text on the form headers.
    Q_PROPERTY(QColor heroText READ heroText CONSTANT)
    // The white of the QR frame and the text on accent buttons.
    Q_PROPERTY(QColor white READ white CONSTANT)
    // {key, label, color} per form theme, in the order offered.
    Q_PROPERTY(QVariantList themes READ themes CONSTANT)
    // The side of the share sheet's QR code.
    Q_PROPERTY(qreal shareQrSize READ shareQrSize CONSTANT)
public:
    static FormsLook &instance();
    static FormsLook *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] static QColor accent() { return QColor::fromRgba(0xFFFF451A); }
    [[nodiscard]] static QColor star() { return QColor::fromRgba(0xFFE8A317); }
    [[nodiscard]] static QColor heroText() { return QColor::fromRgba(0xFFF5F3EF); }
    [[nodiscard]] static QColor white() { return QColor::fromRgba(0xFFFFFFFF); }
    [[nodiscard]] static QVariantList themes();
    [[nodiscard]] static qreal shareQrSize() { return 180; }
    // The colour of a theme key (the first theme's for an unknown key).
    Q_INVOKABLE static QColor themeColor(const QString &key);
    // The header gradient's end: the hero's last colour mixed 35 % towards the accent.
    Q_INVOKABLE static QColor mix(const QColor &from, const QColor &to, double amount);
    // A question's title as styled text: the author's text escaped (no tag of its own takes
    // effect, line breaks kept) and, for a required question, a bold " *" in markColor that
    // stays with the title's last word wherever it wraps.
    Q_INVOKABLE static QString markedTitle(const QString &title, bool marked,
                                           const QColor &markColor);

private:
    using QObject::QObject;
};

} // namespace velto::forms
