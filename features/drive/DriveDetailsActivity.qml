import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The lower half of a file's details page: access figures, versions with restore, the access
// history and the technical metadata the service extracted.
ColumnLayout {
    id: root

    required property DriveDetailsScreenState details

    spacing: Theme.spaceL

    SectionTitle {
        Layout.fillWidth: true
        title: "Statistik akses"
    }
    ErrorNote {
        visible: root.details.error !== ""
        Layout.fillWidth: true
        error: root.details.error
        canRetry: true
        onRetry: root.details.reload()
    }
    SkeletonList {
        visible: !root.details.loaded && root.details.error === ""
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.sizeTap + Theme.spaceL
        rowCount: 1
    }
    GridLayout {
        visible: root.details.loaded
        Layout.fillWidth: true
        columns: 2
        columnSpacing: Theme.spaceM
        rowSpacing: Theme.spaceM

        Repeater {
            model: root.details.stats

            StatTile {
                required property var modelData

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: modelData.value
                label: modelData.label
                glyph: modelData.glyph
            }
        }
    }
    DriveDetailsSection {
        objectName: "detailsVersions"
        visible: root.details.loaded
        Layout.fillWidth: true
        title: "Versi"
        trailing: root.details.versions.length > 0 ? versionCount : null

        Component {
            id: versionCount

            Label {
                text: String(root.details.versions.length)
                textFormat: Text.PlainText
                font: Theme.labelSmall
                color: VeltoColors.muted
            }
        }
        Label {
            visible: root.details.versions.length === 0
            width: parent.width
            text: "Belum ada versi lama. Versi tersimpan otomatis saat diedit di Office."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Repeater {
            model: root.details.versions

            MenuRow {
                id: version

                required property var modelData
                required property int index

                width: parent.width
                glyph: "history"
                title: version.modelData.title
                subtitle: version.modelData.subtitle
                last: version.index === root.details.versions.length - 1
                trailing: root.details.canRestore ? restoreButton : null

                Component {
                    id: restoreButton

                    TextLinkButton {
                        text: "Pulihkan"
                        Accessible.name: "Pulihkan versi " + version.modelData.number
                        onClicked: root.details.restore(version.modelData.id)
                    }
                }
            }
        }
    }
    DriveDetailsSection {
        visible: root.details.loaded
        Layout.fillWidth: true
        title: "Riwayat akses"

        Label {
            visible: root.details.events.length === 0
            width: parent.width
            text: "Belum ada akses tercatat."
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        Repeater {
            model: root.details.events

            MenuRow {
                required property var modelData
                required property int index

                width: parent.width
                glyph: modelData.glyph
                title: modelData.title
                subtitle: modelData.subtitle
                last: index === root.details.events.length - 1
            }
        }
    }
    DriveDetailsSection {
        visible: root.details.metaRows.length + root.details.metaNested.length > 0
        Layout.fillWidth: true
        title: "Metadata teknis"
        trailing: copyButton

        Component {
            id: copyButton

            TextLinkButton {
                text: "Salin"
                glyph: "content_copy"
                onClicked: root.details.copyMetadata()
            }
        }
        Repeater {
            model: root.details.metaRows

            // A hairline under every row but the last plain one when no nested entry follows.
            Column {
                id: meta

                required property var modelData
                required property int index

                width: parent.width

                InfoRow {
                    width: parent.width
                    label: meta.modelData.label
                    value: meta.modelData.value
                    copyable: true
                }
                Rectangle {
                    visible: meta.index < root.details.metaRows.length - 1 || root.details.metaNested.length > 0
                    width: parent.width
                    height: 1
                    color: VeltoColors.lineSoft
                }
            }
        }
        Repeater {
            model: root.details.metaNested

            Column {
                id: nested

                required property var modelData
                property bool open: false

                width: parent.width

                MenuRow {
                    width: parent.width
                    glyph: nested.open ? "expand_less" : "expand_more"
                    title: nested.modelData.key
                    tappable: true
                    last: true
                    // The leading chevron shows that it opens in place: no second one pointing
                    // to another page.
                    trailing: Component {
                        Item {}
                    }
                    onActivated: nested.open = !nested.open
                }
                Rectangle {
                    visible: nested.open
                    width: parent.width
                    height: json.implicitHeight + 2 * Theme.spaceM
                    radius: Theme.radiusControl
                    color: VeltoColors.paper2

                    TextEdit {
                        id: json

                        x: Theme.spaceM
                        y: Theme.spaceM
                        width: parent.width - 2 * Theme.spaceM
                        text: nested.modelData.json
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: Text.WrapAnywhere
                        font: Theme.helper
                        color: VeltoColors.text
                        selectionColor: VeltoColors.infoSoft
                        selectedTextColor: VeltoColors.text
                    }
                }
            }
        }
    }
}
