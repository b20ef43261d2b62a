pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The home card of contracts, guarantees, licences and certificates due within 90 days or
// overdue; it leads to the compliance list and to each item, and reloads on coming back.
Item {
    id: root

    property bool pending: false
    readonly property bool onHome: VeltoOneAppState.router.topLocation === "/"

    function open(location: string) {
        root.pending = true;
        VeltoOneAppState.router.push(location);
    }

    implicitHeight: card.visible ? card.implicitHeight + Theme.spaceM : 0
    onOnHomeChanged: {
        if (root.onHome && root.pending) {
            root.pending = false;
            renewals.load();
        }
    }
    Component.onCompleted: Qt.callLater(renewals.start)

    RenewalsCardState {
        id: renewals

        objectName: "renewalsCard"
    }
    SoftCard {
        id: card

        visible: renewals.shown
        y: Theme.spaceM
        width: root.width
        innerPadding: Theme.spaceL
        implicitHeight: column.implicitHeight + 2 * Theme.spaceL

        ColumnLayout {
            id: column

            width: card.availableWidth
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                Rectangle {
                    Layout.preferredWidth: Theme.sizeRowIcon
                    Layout.preferredHeight: Theme.sizeRowIcon
                    radius: Theme.radiusNote
                    color: VeltoColors.tint(VeltoColors.warn)
                    Accessible.ignored: true

                    CenterIcon {
                        anchors.centerIn: parent
                        name: "autorenew"
                        tone: VeltoColors.warn
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        text: "Perlu diperpanjang"
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        Accessible.role: Accessible.Heading
                    }
                    Label {
                        objectName: "renewalsLine"
                        Layout.fillWidth: true
                        text: renewals.line
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                }
                TextLinkButton {
                    text: "Lihat semua"
                    onClicked: root.open("/insights/compliance?tab=active")
                }
            }
            Repeater {
                model: renewals.rows

                KitItemDelegate {
                    id: row

                    required property var modelData

                    Layout.fillWidth: true
                    Accessible.name: row.modelData.title + ", " + row.modelData.days
                    onClicked: root.open(InsightsLinks.complianceItem(row.modelData.id))

                    contentItem: RowLayout {
                        spacing: Theme.spaceSM

                        CenterIcon {
                            name: row.modelData.icon
                            tone: VeltoColors.muted
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: Theme.listTitle.pixelSize
                                font.weight: Font.Bold
                                color: VeltoColors.text
                            }
                            Label {
                                text: row.modelData.due
                                textFormat: Text.PlainText
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                        }
                        Label {
                            text: row.modelData.days
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: InsightsUi.color(row.modelData.tone)
                        }
                    }
                }
            }
        }
    }
}
