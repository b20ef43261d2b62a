pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Office
import Velto.Office.Requests
import Velto.Widgets

// The body of the request detail: header, steps, data, new data, balance, warning,
// attachments, attendance write-back, letter draft, timeline and the comment box.
Column {
    id: root

    required property RequestDetailState detail
    readonly property var view: root.detail.view

    signal upload

    spacing: Theme.spaceM

    RowLayout {
        width: root.width
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: Theme.sizeTap
            Layout.preferredHeight: Theme.sizeTap
            radius: Theme.radiusNote
            color: VeltoColors.tint(CenterUi.tone(root.view.tone ?? "info"), 0.16)

            KitIcon {
                anchors.centerIn: parent
                glyph: CenterUi.glyph(root.view.icon ?? "")
                tone: CenterUi.tone(root.view.tone ?? "info")
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                objectName: "detailHeading"
                width: parent.width
                text: root.view.heading ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMediumBold
                color: VeltoColors.text
            }
            Label {
                objectName: "detailWho"
                width: parent.width
                text: root.view.who ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            Pill {
                objectName: "detailStatus"
                text: root.view.status ?? ""
                foreground: CenterUi.tone(root.view.statusTone ?? "warn")
                background: VeltoColors.tint(CenterUi.tone(root.view.statusTone ?? "warn"))
            }
        }
    }
    RequestStepBar {
        objectName: "stepBar"
        width: root.width
        steps: root.view.steps ?? []
        label: root.view.stepsLabel ?? ""
    }
    Rectangle {
        width: root.width
        height: Theme.sizeHairline
        color: VeltoColors.lineSoft
    }
    InfoCard {
        objectName: "infoCard"
        width: root.width
        rows: root.view.info ?? []
    }
    InfoCard {
        objectName: "changesCard"
        visible: (root.view.changes ?? []).length > 0
        width: root.width
        title: "Data baru"
        rows: root.view.changes ?? []
    }
    SoftCard {
        visible: (root.view.balance?.title ?? "").length > 0
        width: root.width
        innerPadding: Theme.spaceL

        Column {
            width: parent.width
            spacing: Theme.spaceS

            Label {
                text: root.view.balance?.title ?? ""
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            RowLayout {
                width: parent.width
                spacing: Theme.spaceS

                Repeater {
                    model: root.view.balance?.stats ?? []

                    delegate: MiniStat {
                        id: stat

                        required property var modelData

                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        value: stat.modelData.value
                        label: stat.modelData.label
                        tone: CenterUi.tone(stat.modelData.tone)
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "sickNoteWarning"
        visible: root.view.needsAttachment ?? false
        width: root.width
        height: warnRow.implicitHeight + 2 * Theme.spaceM
        radius: Theme.radiusNote
        color: VeltoColors.badSoft
        border.width: Theme.sizeHairline
        border.color: VeltoColors.tint(VeltoColors.bad, 0.3)

        RowLayout {
            id: warnRow

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceS

            KitIcon {
                glyph: Theme.iconWarning
                tone: VeltoColors.bad
            }
            Label {
                Layout.fillWidth: true
                text: "Surat dokter belum dilampirkan — HR tidak dapat menyetujui sebelum ada lampiran."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
        }
    }
    Column {
        visible: root.view.showAttachments ?? false
        width: root.width
        spacing: Theme.spaceS

        SectionHeader {
            width: parent.width
            title: "Lampiran"
            actionLabel: (root.view.canUpload ?? false) ? "Tambah" : ""
            onAction: root.upload()
        }
        Label {
            visible: (root.view.attachments ?? []).length === 0
            text: "Belum ada lampiran."
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.muted
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceSM

            Repeater {
                model: root.view.attachments ?? []

                delegate: AbstractButton {
                    id: tile

                    required property var modelData
                    required property int index

                    objectName: "detailAttachment_" + tile.index
                    width: Theme.sizeThumb * 0.8
                    height: width
                    Accessible.name: tile.modelData.label
                    onClicked: root.detail.openAttachment(tile.index)

                    contentItem: Item {
                        ProtectedImage {
                            visible: tile.modelData.image
                            anchors.fill: parent
                            path: tile.modelData.image ? tile.modelData.path : ""
                            radius: Theme.radiusControl
                        }
                        Rectangle {
                            visible: !tile.modelData.image
                            anchors.fill: parent
                            radius: Theme.radiusControl
                            color: VeltoColors.paper2

                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 2 * Theme.spaceS
                                spacing: Theme.spaceXs

                                KitIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    glyph: "picture_as_pdf"
                                    tone: VeltoColors.bad
                                }
                                Label {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: tile.modelData.name
                                    textFormat: Text.PlainText
                                    maximumLineCount: 2
                                    wrapMode: Text.WrapAnywhere
                                    elide: Text.ElideRight
                                    font: Theme.micro
                                    color: VeltoColors.text
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Column {
        visible: root.view.sync?.show ?? false
        width: root.width
        spacing: Theme.spaceS

        SectionHeader {
            width: parent.width
            title: "Diradiv (Hadiro)"
            actionLabel: (root.view.sync?.canResync ?? false) ? "Sinkron ulang" : ""
            onAction: root.detail.resync()
        }
        SoftCard {
            width: parent.width
            innerPadding: Theme.spaceL

            Column {
                width: parent.width
                spacing: Theme.spaceS

                Row {
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: Theme.iconFingerprint
                        tone: CenterUi.tone(root.view.sync?.tone ?? "warn")
                    }
                    Label {
                        objectName: "syncText"
                        text: root.view.sync?.text ?? ""
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                    }
                }
                Label {
                    visible: text.length > 0
                    width: parent.width
                    text: root.view.sync?.note ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
                Flow {
                    width: parent.width
                    spacing: Theme.spaceXsS

                    Repeater {
                        model: root.view.sync?.dates ?? []

                        delegate: Pill {
                            id: day

                            required property var modelData

                            text: day.modelData.label
                            foreground: CenterUi.tone(day.modelData.tone)
                            background: VeltoColors.tint(CenterUi.tone(day.modelData.tone))
                            ToolTip.text: day.modelData.message
                            ToolTip.visible: hover.hovered && day.modelData.message.length > 0

                            HoverHandler {
                                id: hover
                            }
                        }
                    }
                }
            }
        }
    }
    SoftCard {
        objectName: "letterLink"
        visible: root.view.letter ?? false
        width: root.width
        innerPadding: Theme.spaceL
        tappable: true
        accessibleLabel: "Draf surat dibuat di Dovudareve Vuruva"
        onTapped: root.detail.openLetter()

        RowLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitIcon {
                glyph: Theme.iconDocument
                tone: VeltoColors.ink3
            }
            Label {
                Layout.fillWidth: true
                text: "Draf surat dibuat di Dovudareve Vuruva"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            KitIcon {
                glyph: Theme.iconChevron
                tone: VeltoColors.muted
            }
        }
    }
    SectionHeader {
        width: root.width
        title: "Linimasa"
    }
    RequestTimeline {
        objectName: "timeline"
        width: root.width
        events: root.view.events ?? []
    }
    RowLayout {
        visible: root.view.canComment ?? false
        width: root.width
        spacing: Theme.spaceS

        KitTextArea {
            id: commentField

            objectName: "commentField"
            Layout.fillWidth: true
            label: "Komentar"
            hint: "Tulis komentar…"
            lines: 1
            textFormat: TextEdit.PlainText
            text: root.detail.comment
            onTextChanged: root.detail.comment = commentField.text
        }
        RoundIconButton {
            objectName: "sendComment"
            glyph: Theme.iconSend
            tooltip: "Kirim komentar"
            fill: Theme.primary
            ink: Theme.textOnPrimary
            // A blank comment sends nothing: the button waits for text.
            enabled: !root.detail.busy && commentField.text.trim().length > 0
            onClicked: root.detail.sendComment()
        }
    }
}
