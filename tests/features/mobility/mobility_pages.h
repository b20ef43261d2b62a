#pragma once

// The mobility pages loaded offscreen through their routes, as the program reaches them, and
// the lookups of what they show that the view tests share. Pictures take VELTO_SHOT_WIDTH.
#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace velto::mobility {

struct MobilityPages
{
    // Loads the page of the location in a window of the height given.
    void open(const QString &location, int height)
    {
        qml = std::make_unique<test::QmlSmoke>();
        test::QmlSmoke::Options options;
        options.windowSize = QSize(1000, height);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            options.windowSize.setWidth(width);
        options.initialProperties = {
            {QStringLiteral("route"), QVariantMap{{QStringLiteral("location"), location}}}};
        ASSERT_TRUE(qml->load(QUrl(QStringLiteral("qrc:/qt/qml/Velto/Mobility/MobilityRoutes.qml")),
                              options));
    }
    // The first shown item in the window whose text is text; null when none.
    [[nodiscard]] QQuickItem *shownNow(const QString &text) const
    {
        const std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *item) {
            if (!item->isVisible())
                return static_cast<QQuickItem *>(nullptr);
            if (item->property("text").toString() == text)
                return item;
            for (QQuickItem *child : item->childItems()) {
                if (QQuickItem *hit = find(child))
                    return hit;
            }
            return static_cast<QQuickItem *>(nullptr);
        };
        return find(qml->window()->contentItem());
    }
    // The same, once it shows.
    QQuickItem *showing(const QString &text)
    {
        qml->waitFor([&] { return shownNow(text) != nullptr; });
        return shownNow(text);
    }

    std::unique_ptr<test::QmlSmoke> qml;
};

} // namespace velto::mobility
