#pragma once

#include <QByteArrayView>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

class QObject;
class QQmlApplicationEngine;
class QQuickItem;
class QQuickWindow;

class QTemporaryDir;

namespace velto::test {

// Loads one QML view on the offscreen platform and collects every QML warning and error, so that
// a smoke test fails on any of them and can read what a person would look at first.
class QmlSmoke final
{
public:
    struct Options
    {
        QSize windowSize; // empty: the view's own size
        // Set before the view's bindings first run: required properties such as a state object,
        // {"state", QVariant::fromValue(stateObject)}.
        QVariantMap initialProperties;
    };

    QmlSmoke();
    ~QmlSmoke();
    QmlSmoke(const QmlSmoke &) = delete;
    QmlSmoke &operator=(const QmlSmoke &) = delete;

    // Loads url (for example "qrc:/qt/qml/Velto/Widgets/AppRoot.qml") and shows it; an Item is
    // made inside a window of its own. False when no root object was created.
    [[nodiscard]] bool load(const QUrl &url, const Options &options = {});
    // Loads a view given as QML text: a window or an item written by the test itself. It is
    // written to a file of its own first, so its imports resolve as a file's do.
    [[nodiscard]] bool loadSource(QByteArrayView source, const Options &options = {});

    [[nodiscard]] QQmlApplicationEngine &engine() { return *m_engine; }
    [[nodiscard]] QObject *root() const;
    // The root window, or the window that holds an Item root; null before a successful load.
    [[nodiscard]] QQuickWindow *window() const;

    // The object below the root (or the root itself) with this objectName; null when none.
    [[nodiscard]] QObject *find(const QString &objectName) const;
    // The named item: an object below the root, or anywhere in the window's visual tree (pages,
    // loaded and repeated items are not QObject children); null when none.
    [[nodiscard]] QQuickItem *item(const QString &objectName) const;
    // The named item in the visual tree below from, from itself included; null when none.
    [[nodiscard]] static QQuickItem *findItem(QQuickItem *from, const QString &objectName);
    // A property of the named object; invalid when there is no such object.
    [[nodiscard]] QVariant property(const QString &objectName, const char *name) const;
    // The "text" property of the named object (a Label, a Button).
    [[nodiscard]] QString text(const QString &objectName) const;

    // Runs the event loop until condition holds (true) or timeout passes (false). The limit is
    // generous because a loaded machine may take seconds to load a view; a passing wait ends as
    // soon as the condition holds.
    bool waitFor(const std::function<bool()> &condition,
                 std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
    // Clicks the middle of item as a person would, once the window has laid out what changed
    // (an item just shown sits where its layout last put it until the next polish). False when
    // the layout does not settle or the middle lies outside the window.
    bool click(QQuickItem *item);

    // Every QML warning and error so far, as printed.
    [[nodiscard]] QStringList messages() const;
    // Whether the view printed no warning at all, except the harmless ones of qml_errors.txt. A
    // QML fault (qml_errors.h) fails the test without it being asked.
    [[nodiscard]] ::testing::AssertionResult noWarnings() const;
    // With VELTO_SCREENSHOT_DIR set, saves what the window shows as <name>.png there, for looking
    // at a screen beside its layout (tools/screenshots/); nothing otherwise.
    void keepScreenshot(const QString &name) const;

    struct Collector;

private:
    std::unique_ptr<Collector> m_collector;
    std::unique_ptr<QQuickWindow> m_hostWindow;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QObject> m_root;
    std::unique_ptr<QTemporaryDir> m_sourceDir;
};

// Fixture for view smoke tests: the test fails when the view warned.
class QmlSmokeTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_TRUE(qml.noWarnings()); }

    QmlSmoke qml;
};

} // namespace velto::test
