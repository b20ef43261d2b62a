#pragma once

#include <QAbstractListModel>
#include <QVariantList>

#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

namespace velto::ai {

// The blocks of an answer in groups of about a screenful, each one row: a view makes a group's
// blocks only while the group is near the part on screen, and stands a group it has not made at
// a guessed height. An answer of thousands of blocks (a long list) is then a few hundred rows of
// which a handful hold views, where one row a block would make every block's item.
// Groups keep their rows while the answer grows at its end: only the groups from the first
// changed block on are made again, and of those only the ones that differ are signalled.
// Not final: the QML type registration derives from its elements.
class AiBlockGroups : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AiBlockGroupValues or a list of messages")
    // The blocks, in order, for a view given them as a list (a row's text read in QML).
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    // How many blocks the groups hold.
    Q_PROPERTY(int blockCount READ blockCount NOTIFY blockCountChanged)
public:
    // A group closes once it holds this many blocks or this many characters of text.
    static constexpr qsizetype kGroupBlocks = 24;
    static constexpr qsizetype kGroupChars = 3000;

    enum Role {
        BlocksRole = Qt::UserRole + 1,
        FirstRole,
        GapsRole,
    };

    explicit AiBlockGroups(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    [[nodiscard]] const QVariantList &values() const { return m_values; }
    // Compares the new blocks with the ones held to find where they start to differ.
    void setValues(const QVariantList &values);
    // The blocks of a reader that knows the first same blocks did not change. The rows change on
    // the next turn of the event loop: a row's data is read inside a view's binding, which the
    // view's changing would enter again.
    void setBlocks(const QVariantList &blocks, qsizetype same);
    [[nodiscard]] int blockCount() const { return static_cast<int>(m_values.size()); }

    // The height of a group not yet laid out, guessed in lines of body text for a width that
    // holds perLine characters a line (the gaps between its blocks not included).
    Q_INVOKABLE qreal guessLines(int group, qreal perLine) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void valuesChanged();
    void blockCountChanged();

private:
    // What a guess needs of one block.
    struct Measure
    {
        enum class Shape { Text, Heading, Code, Table, Rule } shape = Shape::Text;
        qsizetype chars = 0; // characters shown (text) or lines (code) or rows (table)
        qsizetype breaks = 0;
    };
    struct Group
    {
        qsizetype first = 0;
        QVariantList blocks;
        std::vector<Measure> measures;
        int gaps = 0;
        // Full: the blocks after it start another group.
        bool closed = false;
    };
    void apply(const QVariantList &values, qsizetype same);
    void applyPending();
    [[nodiscard]] static Measure measure(const QVariant &block);

    QVariantList m_values;
    std::vector<Group> m_groups;
    QVariantList m_pending;
    qsizetype m_pendingSame = 0;
    bool m_scheduled = false;
};

// The groups of blocks given as a list in QML (a caller that reads an answer's blocks itself).
class AiBlockGroupValues : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The blocks, in order.
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    // The groups of them.
    Q_PROPERTY(velto::ai::AiBlockGroups *model READ model CONSTANT)
public:
    explicit AiBlockGroupValues(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] const QVariantList &values() const { return m_model.values(); }
    void setValues(const QVariantList &values)
    {
        m_model.setValues(values);
        Q_EMIT valuesChanged();
    }
    [[nodiscard]] AiBlockGroups *model() { return &m_model; }

Q_SIGNALS:
    void valuesChanged();

private:
    AiBlockGroups m_model;
};

} // namespace velto::ai
