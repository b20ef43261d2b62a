import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// One tender: its score, sources with their codes, opportunity and time left, and the AI
// go/no-go analysis on demand.
Rectangle {
    id: root

    required property string tenderId

    signal backRequested

    color: VeltoColors.paper

    TenderDetailState {
        id: detail

        objectName: "tenderDetail"
        tenderId: root.tenderId
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Tender"
        canGoBack: true
        onBack: root.backRequested()
    }
    Flickable {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + Theme.spaceXxl * 2
        clip: true

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceXs
            width: body.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            SkeletonList {
                visible: !detail.hasTender && Object.keys(detail.failure).length === 0
                Layout.fillWidth: true
                rowCount: 4
            }
            CenterErrorView {
                visible: Object.keys(detail.failure).length > 0
                Layout.fillWidth: true
                failure: detail.failure
                canRetry: true
                onRetry: detail.load()
            }
            TenderTile {
                visible: detail.hasTender
                Layout.fillWidth: true
                tile: detail.tile
                tappable: false
            }
            CardSection {
                visible: detail.hasTender
                Layout.fillWidth: true
                title: "Analisis AI"

                Label {
                    visible: (detail.decision.verdict ?? "").length > 0
                    text: detail.decision.verdict ?? ""
                    textFormat: Text.PlainText
                    font: Theme.listTitle
                    color: VeltoColors.text
                }
                Label {
                    visible: (detail.decision.summary ?? "").length > 0
                    width: parent ? parent.width : 0
                    text: detail.decision.summary ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
                Repeater {
                    model: detail.decision.risks ?? []

                    Label {
                        required property string modelData

                        width: parent ? parent.width : 0
                        text: "• " + modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
                Label {
                    visible: detail.analysisError.length > 0
                    width: parent ? parent.width : 0
                    text: detail.analysisError
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.errorText
                    color: VeltoColors.bad
                }
                KitButton {
                    objectName: "analyzeTender"
                    text: detail.analysisError.length > 0 ? "Coba lagi" : "Analisis go/no-go"
                    glyph: "auto_awesome"
                    busy: detail.analysing
                    enabled: !detail.analysing
                    onClicked: detail.analyze()
                }
            }
        }
    }
}
