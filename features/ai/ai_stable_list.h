#pragma once

#include <QAbstractListModel>
#include <QVariantList>

#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::ai {

// A list model over a list of values that, given a new list, changes only the entries that
// differ: the views made for the others stay as they are, so an answer that grows lays out only
// its new and changed blocks (and a growing table only its new cells). Each entry is the role
// "modelData".
// Not final: the QML type registration derives from its elements.
class AiStableList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by AiStableValues")
    // The values shown, in order.
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
public:
    explicit AiStableList(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    [[nodiscard]] const QVariantList &values() const { return m_values; }
    void setValues(const QVariantList &values);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void valuesChanged();

private:
    QVariantList m_values;
};

// The values of a view made in QML, with the AiStableList that a Repeater shows them through.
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
    void setValues(const QVariantList &values)
    {
        m_model.setValues(values);
        Q_EMIT valuesChanged();
    }
    [[nodiscard]] AiStableList *model() { return &m_model; }

Q_SIGNALS:
    void valuesChanged();

private:
    AiStableList m_model;
};

} // namespace velto::ai
