/*
 * Shows a router's state through its QML view and checks the result by object names: stack depths,
 * the selected branch and the route map of the page on top. The fixture signs in and starts the
 * router before the view loads, then tests move the router from C++ and read the view back. A
 * separate test writes small QML files and checks how a page tells its view that it is going back.
 */
#include "core/router/router_rules.h"
#include "core/router/safe_go_router.h"
#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using velto::core::AuthStatus;
using velto::core::RouterRules;
using velto::core::SafeGoRouter;

namespace {

const QUrl kRouterView(u"qrc:/qt/qml/Velto/Widgets/RouterView.qml"_s);

class RouterViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qml = std::make_unique<velto::test::QmlSmoke>();
        // Signed in and started before the load, so the view is given a router that is already
        // running.
        rules.setStatus(AuthStatus::SignedIn);
        rules.router().start();
        velto::test::QmlSmoke::Options options;
        options.windowSize = QSize(800, 600);
        options.initialProperties = {{u"router"_s, QVariant::fromValue(&rules.router())}};
        // A failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(qml->load(kRouterView, options));
    }
    // Runs before the members are destroyed, so the check covers the test body but not the view's
    // destruction.
    void TearDown() override { EXPECT_TRUE(qml->noWarnings()); }

    // The named item, searched through the visual tree (pages and a Repeater's items are not
    // QObject children of the view).
    [[nodiscard]] QQuickItem *item(const QString &name) const { return qml->item(name); }
    // A missing item gives an invalid QVariant, which reads as 0 or an empty string. Conditions
    // can therefore poll for items that do not exist yet.
    [[nodiscard]] QVariant property(const QString &name, const char *property) const
    {
        const QQuickItem *found = item(name);
        return found ? found->property(property) : QVariant();
    }
    [[nodiscard]] int depth(const QString &name) const { return property(name, "depth").toInt(); }
    // The route map of the page a stack shows.
    [[nodiscard]] QVariantMap shown(const QString &name) const
    {
        // A missing stack or an empty one gives a null pointer here, and so an empty map.
        auto *current = property(name, "currentItem").value<QObject *>();
        return current ? current->property("route").toMap() : QVariantMap();
    }
    [[nodiscard]] QString unavailableText() const
    {
        return property(u"featureUnavailableText"_s, "text").toString();
    }

    // Declared first so that the view goes before the router it shows.
    RouterRules rules;
    std::unique_ptr<velto::test::QmlSmoke> qml;
};

TEST_F(RouterViewTest, BranchesKeepTheirPagesAndUnbuiltScreensSayUnavailable)
{
    EXPECT_EQ(depth(u"rootStack"_s), 1);
    // Waited for, since the branch's first page may come after the load has returned.
    ASSERT_TRUE(qml->waitFor([&] { return depth(u"branch0"_s) == 1; }));
    EXPECT_EQ(shown(u"branch0"_s).value(u"screen"_s), u"HomeScreen"_s);
    EXPECT_EQ(unavailableText(), u"Fitur ini belum tersedia di versi ini."_s);

    // The go selects branch 3 with one page and the push adds a second, hence depth 2.
    rules.router().go(u"/people"_s);
    ASSERT_TRUE(rules.router().push(u"/people?q=ani"_s));
    EXPECT_EQ(property(u"shellBranches"_s, "currentIndex").toInt(), 3);
    EXPECT_EQ(depth(u"branch3"_s), 2);

    // Leaving branch 3 and coming back must keep both pages, including the query of the upper one.
    rules.router().goBranch(0);
    EXPECT_EQ(property(u"shellBranches"_s, "currentIndex").toInt(), 0);
    rules.router().goBranch(3);
    EXPECT_EQ(depth(u"branch3"_s), 2);
    EXPECT_EQ(shown(u"branch3"_s).value(u"location"_s), u"/people?q=ani"_s);
}

TEST_F(RouterViewTest, FullWindowPagesCoverTheShellAndPushesStayInTheShell)
{
    ASSERT_TRUE(rules.router().push(u"/drive?file=f1"_s));
    EXPECT_EQ(depth(u"rootStack"_s), 2);
    EXPECT_EQ(shown(u"rootStack"_s).value(u"screen"_s), u"DriveScreen"_s);

    // The shell lies below: a branch location replaces the stack instead of a second shell.
    EXPECT_FALSE(rules.router().push(u"/work"_s));
    // The push returns false yet still navigates: the root stack falls from 2 to 1 and branch 1 is
    // selected.
    EXPECT_EQ(depth(u"rootStack"_s), 1);
    EXPECT_EQ(property(u"shellBranches"_s, "currentIndex").toInt(), 1);

    // The second go replaces the first chat, so the depth is 2 (shell and chat 2), not 3.
    rules.router().go(u"/chat/1"_s);
    rules.router().go(u"/chat/2"_s);
    EXPECT_EQ(depth(u"rootStack"_s), 2);
    EXPECT_EQ(shown(u"rootStack"_s).value(u"key"_s), u"conv:2"_s);

    rules.router().go(u"/center/crm?tab=1"_s);
    EXPECT_EQ(depth(u"rootStack"_s), 1);
    // The depth is 1 again, but this time the page has taken the shell's place, so the shell's
    // items must disappear.
    EXPECT_TRUE(qml->waitFor([&] { return item(u"shellBranches"_s) == nullptr; }));
    EXPECT_TRUE(qml->waitFor([&] { return unavailableText().startsWith(u"Fitur ini"_s); }));
}

} // namespace

namespace {

// A view that notes being told it goes back, and one that does not listen.
constexpr char kTellingView[] = R"(import QtQuick
Item {
    objectName: "view"
    property var route
    property int told: 0
    function leavingBack() { told += 1 }
}
)";
constexpr char kDeafView[] = "import QtQuick\nItem { objectName: \"view\"; property var route }\n";

TEST(RoutePageTest, AViewWithLeavingBackIsToldBeforeItsPageGoesBack)
{
    QTemporaryDir dir;
    for (const auto &[name, text] :
         {std::pair{"Telling.qml", kTellingView}, std::pair{"Deaf.qml", kDeafView}}) {
        SCOPED_TRACE(name);
        QFile view(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(view.open(QIODevice::WriteOnly));
        view.write(text);
        view.close();
        QFile page(dir.filePath(u"Page.qml"_s));
        // Page.qml is written again for the second view, so the old text is cut off first.
        ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write("import QtQuick\nimport Velto.Widgets\nRoutePage { objectName: \"page\" }\n");
        page.close();
        velto::test::QmlSmoke qml;
        velto::test::QmlSmoke::Options options;
        options.initialProperties = {
            {u"route"_s, QVariantMap{{u"view"_s, QUrl::fromLocalFile(view.fileName())}}}};
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(page.fileName()), options));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"view"_s) != nullptr; }));
        QMetaObject::invokeMethod(qml.item(u"page"_s), "leaveBack");
        // The deaf view declares no "told", so its property reads as an invalid QVariant; the
        // other must have counted exactly one call.
        EXPECT_EQ(qml.item(u"view"_s)->property("told"),
                  QString::fromLatin1(name) == u"Telling.qml"_s ? QVariant(1) : QVariant());
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
