import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps as C++ types; the view uses them as QML does.
// qmllint disable

// One package seen in several places: "candidates" offers the packages that may be this one,
// "links" lists the appearances joined into this record, with how each was joined.
CardSection {
    id: root

    required property TenderDetailState detail
    // "candidates" or "links".
    required property string part
    readonly property bool candidates: root.part === "candidates"
    readonly property var rows: root.candidates ? root.detail.candidates : root.detail.links

    signal linkRequested(string id, string title)
    signal searchRequested
    signal unlinkRequested(string identity, string message)

    visible: root.rows.length > 0
    title: root.candidates ? "Kemungkinan paket yang sama" : "Sumber tertaut"
    trailing: !root.candidates && root.detail.edit ? searchButton : null

    Component {
        id: searchButton

        TextLinkButton {
            objectName: "searchLink"
            enabled: !root.detail.busy
            text: "Tautkan"
            Accessible.name: "Tautkan sumber lain"
            onClicked: root.searchRequested()
        }
    }
    Label {
        visible: root.candidates
        width: parent ? parent.width : 0
        bottomPadding: Theme.spaceXs
        text: root.detail.candidatesIntro
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
    Repeater {
        model: root.candidates ? root.rows : []

        RowLayout {
            id: candidate

            required property var modelData

            width: parent ? parent.width : 0
            spacing: Theme.spaceS

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: candidate.modelData.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodySmall.pixelSize
                    font.weight: Font.DemiBold
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: candidate.modelData.meta
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
            TextLinkButton {
                enabled: !root.detail.busy
                text: "Tautkan"
                Accessible.name: "Tautkan " + candidate.modelData.title
                onClicked: root.linkRequested(candidate.modelData.id, candidate.modelData.linkTitle)
            }
        }
    }
    Repeater {
        model: root.candidates ? [] : root.rows

        RowLayout {
            id: link

            required property var modelData

            width: parent ? parent.width : 0
            spacing: Theme.spaceS

            Badge2 {
                Layout.alignment: Qt.AlignTop
                text: link.modelData.kind
                tone: InsightsUi.color(link.modelData.tone)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: link.modelData.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMedium.pixelSize
                    font.weight: Font.DemiBold
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: link.modelData.line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
            IconToolButton {
                visible: link.modelData.url.length > 0
                glyph: "open_in_new"
                iconSize: 18
                tooltip: "Buka halaman sumber"
                onClicked: root.detail.openLink(link.modelData.url)
            }
            TextLinkButton {
                visible: link.modelData.canUnlink
                enabled: !root.detail.busy
                text: "Lepas"
                Accessible.name: "Lepas " + link.modelData.name
                onClicked: root.unlinkRequested(link.modelData.identity, link.modelData.confirm)
            }
        }
    }
}
