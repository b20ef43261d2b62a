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

    // The five skin-tone forms of emoji, lightest first, or nothing when it takes no skin tone:
    // the tone follows the sequence's first character (its presentation selector dropped).
    Q_INVOKABLE [[nodiscard]] static QStringList skinTones(const QString &emoji);
    // Where the character before position in text starts (a whole emoji, however many code
    // points it holds); 0 at the start.
    Q_INVOKABLE [[nodiscard]] static int previousCharacter(const QString &text, int position);

    static ChatEmoji &instance();
    static ChatEmoji *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] const QVariantList &categories() const { return m_categories; }

private:
    ChatEmoji();

    QVariantList m_categories;
};

} // namespace velto::chat
