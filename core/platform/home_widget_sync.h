#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velto::core {

// One launcher tile a phone offers for its home screen.
struct AndroidHomeWidget
{
    QString className;
    QString title;
    QString description;
    QString sizeLabel;
    QStringList requiredFeatures; // empty: no requirement; else any one of them
    bool staffOnly = false;

    // Whether a user with these enabled features (and staff or not) may add the tile.
    [[nodiscard]] bool availableFor(const QSet<QString> &features, bool isStaff) const;

    // The 14 tiles in display order.
    [[nodiscard]] static const std::vector<AndroidHomeWidget> &all();
};

// The program's side of the phone's launcher tiles. The desktop has no launcher tiles: every
// operation completes at once with the empty answer, so that shared code calls it
// unconditionally.
class HomeWidgetSync final
{
public:
    HomeWidgetSync() = delete;

    static QCoro::Task<> onPush(Json message);
    static QCoro::Task<> refreshExtras(bool force = false);
    static QCoro::Task<> updateFromHome(Json summary);
    static QCoro::Task<> syncAccess(QStringList features);
    static QCoro::Task<QSet<QString>> installed();
    static QCoro::Task<bool> showChatNames();
    // The route a tile opened the program with: never on the desktop.
    [[nodiscard]] static std::optional<QString> initialRoute();
    static QCoro::Task<bool> requestPin(QString className);
    // The tile of that class name, or null.
    [[nodiscard]] static const AndroidHomeWidget *byClass(const QString &className);
};

} // namespace velto::core
