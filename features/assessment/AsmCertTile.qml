import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// One certificate in the hub: its track and level, code and validity, status and tier.
SoftCard {
    id: root

    required property var cert

    objectName: "asmCertTile"
    tappable: true
    innerPadding: Theme.spaceL
    accessibleLabel: "Sertifikat " + (root.cert.title ?? "")

    RowLayout {
        width: parent.width
        spacing: Theme.spaceM

        Rectangle {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Theme.sizeRowIcon
            implicitHeight: Theme.sizeRowIcon
            radius: Theme.radiusControl
            color: VeltoColors.kraftLight

            KitIcon {
                anchors.centerIn: parent
                glyph: "workspace_premium"
                tone: VeltoColors.kraftDark
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.cert.title ?? ""
                textFormat: Text.PlainText
                font: Theme.sans(14, Font.Bold, 0)
                color: VeltoColors.text
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                text: root.cert.line ?? ""
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceXsS

                Pill {
                    text: root.cert.status ?? ""
                    tone: root.cert.tone === "bad" ? UiKit.Bad : (root.cert.tone === "warn" ? UiKit.Warn : UiKit.Ok)
                }
                TierChip {
                    tier: root.cert.tier ?? 0
                    label: root.cert.tierLabel ?? ""
                }
            }
        }
        KitIcon {
            glyph: "chevron_right"
            tone: VeltoColors.faint
        }
    }
}
