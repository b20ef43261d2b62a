import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// The automatic assessment of whether the package is worth pursuing: verdict, risk score, the
// weighted signals, the points in its favour, the missing data and the selection result.
CardSection {
    id: root

    required property TenderDetailState detail
    readonly property var card: root.detail.opportunity

    signal resultRequested

    title: "Peluang"
    trailing: root.detail.edit ? resultButton : null

    Component {
        id: resultButton

        TextLinkButton {
            objectName: "recordResult"
            enabled: !root.detail.busy
            text: "Catat hasil"
            onClicked: root.resultRequested()
        }
    }
    RowLayout {
        width: parent ? parent.width : 0
        spacing: Theme.spaceS

        KitIcon {
            glyph: root.card.icon ?? "help"
            tone: InsightsUi.color(root.card.tone ?? "ink3")
        }
        Label {
            Layout.fillWidth: true
            text: root.card.label ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.titleMedium.pixelSize
            font.weight: Font.ExtraBold
            color: InsightsUi.color(root.card.tone ?? "ink3")
        }
        Label {
            visible: text.length > 0
            text: root.card.risk ?? ""
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
    }
    Label {
        width: parent ? parent.width : 0
        topPadding: Theme.spaceXs
        text: root.card.method ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.caption
        color: VeltoColors.muted
    }
    Repeater {
        model: root.card.signals ?? []

        RowLayout {
            required property var modelData

            width: parent ? parent.width : 0
            spacing: Theme.spaceS

            KitIcon {
                Layout.alignment: Qt.AlignTop
                glyph: "warning"
                size: 18
                tone: VeltoColors.warn
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.weight: Font.Bold
                    color: VeltoColors.text
                }
                Label {
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: modelData.detail
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
        }
    }
    Repeater {
        model: root.card.positives ?? []

        RowLayout {
            required property string modelData

            width: parent ? parent.width : 0
            spacing: Theme.spaceS

            KitIcon {
                Layout.alignment: Qt.AlignTop
                glyph: "check_circle"
                size: 18
                tone: VeltoColors.ok
            }
            Label {
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodySmall
                color: VeltoColors.text
            }
        }
    }
    Label {
        visible: text.length > 0
        width: parent ? parent.width : 0
        topPadding: Theme.spaceXs
        text: root.card.result ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.caption
        color: VeltoColors.text
    }
    Label {
        visible: text.length > 0
        width: parent ? parent.width : 0
        topPadding: Theme.spaceXs
        text: root.card.missing ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.caption
        color: VeltoColors.muted
    }
    Label {
        width: parent ? parent.width : 0
        topPadding: Theme.spaceXs
        text: root.card.closing ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.labelSmall.pixelSize
        font.italic: true
        color: VeltoColors.muted
    }
}
