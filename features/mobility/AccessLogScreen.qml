import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter does not resolve the feature types' members and the rows' maps.
// qmllint disable

// Who looked at the user's location data: each time a superior or HR opened a route, a receipt,
// the registration photo, a claim or an export.
Rectangle {
    id: root

    objectName: "accessLogScreen"
    color: VeltoColors.paper
    Component.onCompleted: log.load()

    AccessLogState {
        id: log

        objectName: "accessLogState"
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Akses data lokasi"
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 760)
        loading: log.loading
        error: log.error ?? null
        empty: log.rows.length === 0
        onRefresh: log.load()
        emptyPanel: Component {
            EmptyState {
                glyph: "visibility_off"
                title: "Belum ada yang melihat"
                message: "Akses atasan atau HR ke rute, struk, dan STNK Anda akan tercatat di sini."
            }
        }
        content: Component {
            Flickable {
                id: flick

                contentHeight: rows.implicitHeight + Theme.spaceXxxl
                clip: true

                PullToRefresh {
                    parent: flick.parent
                    target: flick
                    onTriggered: log.load()
                }
                ColumnLayout {
                    id: rows

                    x: Theme.spaceL
                    width: flick.width - 2 * Theme.spaceL
                    spacing: 0

                    Repeater {
                        model: log.rows

                        delegate: MenuRow {
                            required property var modelData
                            required property int index

                            Layout.fillWidth: true
                            glyph: "visibility"
                            title: modelData.title
                            subtitle: modelData.subtitle
                            last: index === log.rows.length - 1
                        }
                    }
                }
            }
        }
    }
}
