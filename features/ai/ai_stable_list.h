#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QVariantList>

#include <QtQmlIntegration/qqmlintegration.h>

class QQuickWindow;

namespace velto::ai {

// A list model over a list of values that, given a new list, changes only the entries that
// differ: the views made for the others stay as they are, so an answer that grows lays out only
// its new and changed blocks (and a growing table only its new cells). Each entry is the role
// "modelData".
// New entries join at most a step's worth at a time (see kStepCost): a whole long answer that
// arrives at once would otherwise make every view of it before the window can draw again. The
// rest joins through grow(), one step a frame.
// Not final: the QML type registration derives from its elements.
class AiStableList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AiStableValues")
    // The values shown, in order.
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
public:
    // What one step may add: the characters of the new entries' texts, each text (a cell, a
    // block's markup) counting kTextCost more for the item that shows it. About a screenful.
    static constexpr qsizetype kStepCost = 8'000;
    static constexpr qsizetype kTextCost = 64;

    explicit AiStableList(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    // All the values given, the ones still waiting to join included.
    [[nodiscard]] const QVariantList &values() const { return m_target; }
    void setValues(const QVariantList &values);
    // Whether some of the values are still to join.
    [[nodiscard]] bool pending() const { return m_shown.size() < m_target.size(); }
    // Adds the next step's worth of the values waiting.
    void grow();

    // What an entry costs to show (see kStepCost).
    [[nodiscard]] static qsizetype costOf(const QVariant &value);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void valuesChanged();

private:
    QVariantList m_shown;
    QVariantList m_target;
};

// The values of a view made in QML, with the AiStableList that a Repeater shows them through.
// Values still waiting join after each frame of the window the view is in.
class AiStableValues : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The values shown, in order.
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    // The list model over them.
    Q_PROPERTY(velto::ai::AiStableList *model READ model CONSTANT)
public:
    explicit AiStableValues(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] const QVariantList &values() const { return m_model.values(); }
    void setValues(const QVariantList &values);
    [[nodiscard]] AiStableList *model() { return &m_model; }

Q_SIGNALS:
    void valuesChanged();

private:
    void scheduleGrow();
    void grow();

    AiStableList m_model;
    bool m_scheduled = false;
};

} // namespace velto::ai
