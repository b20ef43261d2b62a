#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

class QJSEngine;
class QQmlEngine;

namespace velto::chat {

// The emoji the pickers offer, from the packaged table grouped by category (the colour font they
// are drawn in is the theme's emojiFamily).
class ChatEmoji final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{name, icon, emoji: [..]}] in the table's order.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)

public:
    // The table's text: "# <name>\t<icon>" opens a category (the space tells it from the keycap
    // "#\uFE0F\u20E3"); every other line is one emoji.
    [[nodiscard]] static QVariantList parse(const QString &table);

    static ChatEmoji &instance();
    static ChatEmoji *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] const QVariantList &categories() const { return m_categories; }

private:
    ChatEmoji();

    QVariantList m_categories;
};

} // namespace velto::chat
