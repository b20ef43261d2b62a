import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the review's rows here.
// qmllint disable

// The AI's attendee suggestions: per name heard in the meeting its directory candidates and a
// guest, then one confirmation for all.
VeltoSheet {
    id: root

    required property RecordingDetailScreenState detail
    readonly property alias review: review

    objectName: "attendeeSuggestionSheet"
    openFraction: 0.75

    AttendeeSuggestionsState {
        id: review
    }
    ColumnLayout {
        width: root.width
        height: root.bodyHeight
        spacing: Theme.spaceS

        RowLayout {
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            spacing: Theme.spaceS

            KitIcon {
                glyph: "auto_awesome"
                tone: VeltoColors.accentAi
            }
            Label {
                Layout.fillWidth: true
                text: "Saran peserta dari Velto AI"
                wrapMode: Text.Wrap
                font: Theme.titleLarge
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: "Nama yang disebut dalam rapat dicocokkan dengan direktori VELTO. Pilih orang yang benar lalu konfirmasi."
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        EmptyNote {
            objectName: "suggestionEmpty"
            visible: review.rows.length === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            glyph: "person_search"
            title: "Tidak ada nama terdeteksi"
            message: "Tambahkan peserta secara manual dari tab Info."
        }
        ListView {
            id: mentions

            objectName: "suggestionList"
            visible: review.rows.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: review.rows

            delegate: ColumnLayout {
                id: block

                required property var modelData
                required property int index

                width: mentions.width
                spacing: Theme.spaceXs

                Label {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    Layout.leftMargin: Theme.spaceXl
                    Layout.rightMargin: Theme.spaceXl
                    text: block.modelData.mention
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Label {
                    visible: block.modelData.evidence.length > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceXl
                    Layout.rightMargin: Theme.spaceXl
                    text: block.modelData.evidence
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceXl
                    Layout.rightMargin: Theme.spaceXl
                    Layout.bottomMargin: Theme.spaceM
                    spacing: Theme.spaceS

                    Repeater {
                        model: block.modelData.chips

                        KitChip {
                            required property var modelData
                            required property int index

                            objectName: "suggestionChip"
                            text: modelData.label
                            chosen: modelData.selected
                            enabled: modelData.enabled
                            onClicked: review.choose(block.index, index, !chosen)
                        }
                    }
                    KitChip {
                        objectName: "suggestionGuest"
                        text: block.modelData.guestLabel
                        chosen: block.modelData.guestSelected
                        onClicked: review.choose(block.index, -1, !chosen)
                    }
                }
                Rectangle {
                    visible: block.index < review.rows.length - 1
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: VeltoColors.lineSoft
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceXl
            spacing: Theme.spaceM

            KitButton {
                objectName: "suggestionCancel"
                Layout.fillWidth: true
                text: "Batal"
                onClicked: root.close()
            }
            KitButton {
                objectName: "suggestionConfirm"
                Layout.fillWidth: true
                text: review.confirmLabel
                fill: Theme.primary
                ink: Theme.textOnPrimary
                onClicked: {
                    root.detail.confirmSuggestions(review);
                    root.close();
                }
            }
        }
    }
}
