#pragma once

#include <QAbstractListModel>
#include <QRectF>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <vector>

namespace velto::org {

// The cards of the organisation chart that lie in a window of the chart (the viewport and some
// room around it), in the layout's order: only those are made into views, and a pan adds and
// removes the ones that cross the window's edge instead of remaking the rest.
// Not final: QML derives from the types it registers.
class OrgCardModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the structure screen's state")

public:
    enum Role { CardRole = Qt::UserRole + 1 };

    // One placed position: the map its view reads ({id, x, y, ...}) and its box on the chart.
    struct Card
    {
        QVariantMap map;
        QRectF box;
    };

    explicit OrgCardModel(QObject *parent = nullptr);

    // A new layout: every card, and the window its views are made for.
    void setCards(std::vector<Card> cards, const QRectF &window);
    // The window moved: the cards that left it go, the ones that came into it are added.
    void setWindow(const QRectF &window);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The ids of the cards shown, in their order.
    [[nodiscard]] QStringList shownIds() const;

private:
    [[nodiscard]] std::vector<int> inside(const QRectF &window) const;

    std::vector<Card> m_cards;
    // Indexes into m_cards of the cards inside the window, ascending.
    std::vector<int> m_shown;
};

} // namespace velto::org
