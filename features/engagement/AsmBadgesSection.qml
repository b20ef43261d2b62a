import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Assessment
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The user's competency badges on the own badges screen: one row per badge (its certificate or
// the assessment hub on a tap), or a note that leads to the assessments.
Column {
    id: root

    // The rows of BadgesScreenState.asmBadges.
    property var rows: []

    signal open(string location)

    spacing: Theme.spaceM

    SectionHeader {
        width: parent.width
        title: "Asesmen Kearsipan"
        actionLabel: "Buka"
        onAction: root.open("/assessment")
    }
    EmptyNote {
        objectName: "asmEmpty"
        width: parent.width
        visible: root.rows.length === 0
        glyph: "military_tech"
        title: "Belum ada lencana asesmen"
        message: "Lulus latihan atau asesmen kearsipan untuk meraih lencana kompetensi & sertifikat."
        actionControl: Component {
            KitButton {
                text: "Mulai belajar"
                fill: VeltoColors.tint(Theme.accent)
                ink: Theme.accent
                onClicked: root.open("/assessment")
            }
        }
    }
    SoftCard {
        width: parent.width
        visible: root.rows.length > 0
        innerPadding: 0

        Column {
            width: parent.width

            Repeater {
                model: root.rows

                ItemDelegate {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "asmBadgeRow"
                    width: parent.width
                    padding: Theme.spaceL
                    Accessible.role: Accessible.Button
                    Accessible.name: row.modelData.accessibleLabel
                    onClicked: root.open(row.modelData.route)

                    background: Rectangle {
                        color: row.down ? VeltoColors.tint(VeltoColors.text, 0.06) : Theme.transparent

                        Rectangle {
                            visible: row.index < root.rows.length - 1
                            anchors.bottom: parent.bottom
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: Theme.spaceL
                            height: Theme.sizeHairline
                            color: VeltoColors.lineSoft
                        }
                    }
                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        Item {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 52
                            implicitHeight: 52

                            AsmBadgeIcon {
                                anchors.fill: parent
                                badge: row.modelData
                                size: 52
                            }
                            Rectangle {
                                visible: row.modelData.isNew
                                anchors.right: parent.right
                                anchors.top: parent.top
                                width: Theme.spaceS
                                height: width
                                radius: width / 2
                                color: Theme.accent
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceXxs

                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.title
                                textFormat: Text.PlainText
                                font: Theme.titleSmall
                                color: VeltoColors.text
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.modelData.trackName + " · " + row.modelData.levelLabel
                                textFormat: Text.PlainText
                                font: Theme.bodySmall
                                color: VeltoColors.ink3
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: Theme.spaceXs

                                TierChip {
                                    tier: row.modelData.tier
                                    label: row.modelData.tierLabel
                                }
                                Rectangle {
                                    visible: row.modelData.isNew
                                    width: newText.implicitWidth + 2 * Theme.spaceS
                                    height: newText.implicitHeight + 2 * Theme.spaceXxs
                                    radius: height / 2
                                    color: VeltoColors.warnSoft

                                    Label {
                                        id: newText

                                        anchors.centerIn: parent
                                        text: "Baru"
                                        font: Theme.badgeLabel
                                        color: VeltoColors.warn
                                    }
                                }
                                Label {
                                    visible: text.length > 0
                                    text: row.modelData.details
                                    textFormat: Text.PlainText
                                    font: Theme.caption
                                    color: VeltoColors.muted
                                }
                            }
                        }
                        KitIcon {
                            glyph: row.modelData.hasCertificate ? "card_membership" : Theme.iconChevron
                            tone: row.modelData.hasCertificate ? Theme.accent : VeltoColors.faint
                        }
                    }
                }
            }
        }
    }
}
