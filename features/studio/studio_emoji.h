#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::studio {

// The emoji editor's table: categories, search by name and skin tones, and the emoji used while
// the studio is open ("Terakhir").
class StudioEmoji : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // [{name, icon}]: "Terakhir" first, then the table's categories in order.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(QStringList recent READ recent NOTIFY recentChanged)

public:
    struct Entry
    {
        QString emoji;
        QString keywords; // lower case
        bool tones = false;
    };
    struct Category
    {
        QString name;
        QString icon;
        std::vector<Entry> entries;
    };
    // The table's text: "# <name>\t<icon>" opens a category; every other line is
    // "<emoji>\t<keywords>" with a third field "+" when skin tones apply.
    [[nodiscard]] static std::vector<Category> parse(const QString &table);
    // The emoji with a skin tone (1 to 5, light to dark; 0 leaves it as it is).
    [[nodiscard]] static QString withTone(const QString &emoji, int tone);

    explicit StudioEmoji(QObject *parent = nullptr);

    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QStringList recent() const { return m_recent; }

    // The emoji of a category (0: the recent ones), each with the tone when it takes one.
    Q_INVOKABLE QStringList emoji(int category, int tone) const;
    // The emoji whose names hold every word of the query, in table order (at most 200).
    Q_INVOKABLE QStringList search(const QString &query, int tone) const;
    // Whether an emoji of the table takes skin tones.
    Q_INVOKABLE bool takesTone(const QString &emoji) const;
    // The skin tones offered: the plain hand, then the five tones.
    Q_INVOKABLE QStringList toneSamples() const;
    // An emoji placed: it leads "Terakhir" (at most 32).
    Q_INVOKABLE void use(const QString &emoji);

Q_SIGNALS:
    void recentChanged();

private:
    std::vector<Category> m_categories;
    QStringList m_recent;
};

} // namespace velto::studio
