import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Jobs

// The job board's pages under "/jobs": the list, and one posting when the location names it or
// the list opens one.
// qmllint disable unqualified
Item {
    id: root

    required property var route
    readonly property string initialSlug: JobsUi.slugOf(String(root.route.location ?? ""))

    function open(slug: string) {
        if (slug.length > 0)
            pages.push(detail, {
                    "slug": slug
                });
    }

    Component.onCompleted: root.open(root.initialSlug)

    StackView {
        id: pages

        anchors.fill: parent
        initialItem: list
        onDepthChanged: {
            if (pages.depth === 1)
                list.reload();
        }
    }
    JobsScreen {
        id: list

        onOpenRequested: slug => root.open(slug)
        onBackRequested: VeltoOneAppState.router.pop()
    }
    Component {
        id: detail

        JobDetailScreen {
            onBackRequested: {
                if (pages.depth > 1)
                    pages.pop();
                else
                    VeltoOneAppState.router.pop();
            }
        }
    }
}
