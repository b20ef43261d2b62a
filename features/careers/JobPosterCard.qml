import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The "Poster" section of a job: the studio's invitation, or the attached poster's thumbnail.
ColumnLayout {
    id: root

    required property JobAdminState job
    readonly property var poster: root.job.view.poster || ({})

    signal studioRequested

    spacing: Theme.spaceS

    SectionHeader {
        Layout.fillWidth: true
        title: "Poster"
        actionLabel: root.job.view.posterAction || ""
        onAction: root.studioRequested()
    }
    SoftCard {
        objectName: "jobPosterCard"
        Layout.fillWidth: true
        implicitHeight: (root.poster.has ? posterRow.implicitHeight : invite.implicitHeight) + 2 * Theme.spaceM
        tappable: true
        accessibleLabel: root.poster.has ? "Poster terlampir" : "Studio poster rekrutmen"
        onTapped: root.studioRequested()

        RowLayout {
            id: invite

            visible: !root.poster.has
            x: Theme.spaceL
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Rectangle {
                implicitWidth: Theme.sizeTap
                implicitHeight: Theme.sizeTap
                radius: Theme.radiusControl
                color: VeltoColors.tint(VeltoColors.accentCareers, 0.14)

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "campaign"
                    tone: VeltoColors.accentCareers
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: "Studio poster rekrutmen"
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: "Templat bermerek VELTO untuk feed, story, dan A4 — teks bisa ditulis Velto AI."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitIcon {
                glyph: Theme.iconChevron
                tone: VeltoColors.faint
            }
        }
        RowLayout {
            id: posterRow

            visible: root.poster.has === true
            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            spacing: Theme.spaceM

            Item {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Theme.sizeThumb * 0.9
                implicitHeight: Theme.sizeThumb * 0.9 * 1.25

                Image {
                    id: thumb

                    anchors.fill: parent
                    source: root.poster.has ? root.poster.source : ""
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: UiKit.decodePx(Theme.sizeThumb * 0.9, Screen.devicePixelRatio)
                    asynchronous: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Poster lowongan"
                }
                Rectangle {
                    anchors.fill: parent
                    visible: thumb.status === Image.Error
                    radius: Theme.radiusSmall
                    color: VeltoColors.paper2
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Poster gagal dimuat"

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: "broken_image"
                        tone: VeltoColors.faint
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: "Poster terlampir"
                    textFormat: Text.PlainText
                    font: Theme.titleMediumBold
                    color: VeltoColors.text
                }
                Label {
                    Layout.fillWidth: true
                    text: root.poster.meta || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Label {
                    Layout.fillWidth: true
                    text: root.poster.updated || ""
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                TextLinkButton {
                    visible: root.poster.canCopy === true
                    text: "Salin tautan poster"
                    glyph: "link"
                    onClicked: root.job.copyPosterLink()
                }
            }
        }
    }
}
