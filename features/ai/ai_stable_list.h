#pragma once

#include <QAbstractListModel>
#include <QVariantList>

#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::ai {

// A list model over a list of values that, given a new list, changes only the entries that
// differ: the views made for the others stay as they are, so an answer that grows lays out only
// its new and changed blocks (and a growing table only its new cells). Each entry is the role
// "modelData".
// Not final: QML makes its elements by deriving from them.
class AiStableList : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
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

} // namespace velto::ai
