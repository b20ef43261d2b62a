import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The sections of an application: header, stage track, documents, AI screening, interviews,
// HR assessment, the applicant's data, other applications and the timeline.
ColumnLayout {
    id: root

    required property ApplicantScreenState applicant

    signal stagePickerRequested
    signal notifyRequested
    signal scheduleRequested
    signal resultRequested(var row)
    signal applicantRequested(string id)

    spacing: Theme.spaceM

    ApplicantHeader {
        Layout.fillWidth: true
        header: root.applicant.header
        onOpenLink: url => root.applicant.openLink(url)
    }
    StageTrack {
        Layout.fillWidth: true
        track: root.applicant.track
    }
    Label {
        Layout.fillWidth: true
        visible: root.applicant.rejectLine !== ""
        text: root.applicant.rejectLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.bad
    }
    RowLayout {
        Layout.fillWidth: true
        visible: root.applicant.canManage
        spacing: Theme.spaceS

        TextLinkButton {
            objectName: "applicantMove"
            Layout.fillWidth: true
            enabled: !root.applicant.busy
            text: "Pindah tahap"
            glyph: "swap_horiz"
            onClicked: root.stagePickerRequested()
        }
        TextLinkButton {
            objectName: "applicantNotify"
            Layout.fillWidth: true
            enabled: !root.applicant.busy
            text: "Kirim kabar"
            glyph: "send"
            onClicked: root.notifyRequested()
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Dokumen"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: docs.implicitHeight

        Column {
            id: docs

            width: parent.width

            Repeater {
                model: root.applicant.documents

                MenuRow {
                    id: doc

                    required property var modelData
                    required property int index

                    width: docs.width
                    glyph: doc.modelData.glyph
                    tone: doc.modelData.tone
                    title: doc.modelData.title
                    subtitle: doc.modelData.subtitle
                    tappable: doc.modelData.action !== ""
                    last: doc.index === root.applicant.documents.length - 1
                    onActivated: root.applicant.openDocument(doc.modelData.action, doc.modelData.url ?? "")
                }
            }
        }
    }
    SectionHeader {
        objectName: "applicantAiHeader"
        Layout.fillWidth: true
        enabled: !root.applicant.busy
        title: "Screening AI"
        actionLabel: root.applicant.canManage ? (root.applicant.ai.has === true ? "Ulangi" : "Jalankan") : ""
        onAction: root.applicant.runScreening()
    }
    AiCard {
        Layout.fillWidth: true
        ai: root.applicant.ai
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Seleksi & interview"
        actionLabel: root.applicant.canSchedule ? "Jadwalkan sesi" : ""
        onAction: root.scheduleRequested()
    }
    InterviewList {
        Layout.fillWidth: true
        rows: root.applicant.interviews
        canManage: root.applicant.canManage
        onResultRequested: row => root.resultRequested(row)
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Penilaian HR"
    }
    AssessmentCard {
        Layout.fillWidth: true
        rating: root.applicant.rating
        notes: root.applicant.notes
        canManage: root.applicant.canManage
        onRate: star => root.applicant.rate(star)
        onSaveNotes: notes => root.applicant.saveNotes(notes)
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Data pelamar"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: profile.implicitHeight + 2 * Theme.spaceM

        // Positioners, not layouts: the lines are made anew with every reload of the record.
        Column {
            id: profile

            x: Theme.spaceL
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceXs

            Repeater {
                model: root.applicant.profile

                Item {
                    id: field

                    required property var modelData

                    width: profile.width
                    height: Math.max(fieldLabel.implicitHeight, fieldValue.implicitHeight)

                    Label {
                        id: fieldLabel

                        width: 118
                        text: field.modelData.label
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                    }
                    TextEdit {
                        id: fieldValue

                        x: fieldLabel.width + Theme.spaceS
                        width: field.width - x
                        text: field.modelData.value
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        readOnly: true
                        selectByMouse: true
                        font: Theme.sans(14.5, Font.DemiBold, 0)
                        color: VeltoColors.text
                        selectionColor: Theme.fade(Theme.accent, 0.3)
                    }
                }
            }
            Item {
                width: parent.width
                height: Theme.spaceS
                visible: root.applicant.experience !== ""
            }
            Rectangle {
                width: parent.width
                height: 1
                visible: root.applicant.experience !== ""
                color: VeltoColors.lineSoft
            }
            Label {
                width: parent.width
                visible: root.applicant.experience !== ""
                text: "Pengalaman"
                textFormat: Text.PlainText
                font: Theme.titleSmall
                color: VeltoColors.text
            }
            Label {
                width: parent.width
                visible: root.applicant.experience !== ""
                text: root.applicant.experience
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        visible: root.applicant.history.length > 0
        title: "Riwayat projek VELTO"
    }
    SoftCard {
        objectName: "applicantHistory"
        Layout.fillWidth: true
        visible: root.applicant.history.length > 0
        implicitHeight: history.implicitHeight

        Column {
            id: history

            width: parent.width

            Repeater {
                model: root.applicant.history

                MenuRow {
                    id: assignment

                    required property var modelData
                    required property int index

                    width: history.width
                    glyph: "work_history"
                    tone: assignment.modelData.tone
                    title: assignment.modelData.title
                    subtitle: assignment.modelData.subtitle
                    last: assignment.index === root.applicant.history.length - 1
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        visible: root.applicant.otherApplications.length > 0
        title: "Lamaran lain"
    }
    SoftCard {
        Layout.fillWidth: true
        visible: root.applicant.otherApplications.length > 0
        implicitHeight: others.implicitHeight

        Column {
            id: others

            width: parent.width

            Repeater {
                model: root.applicant.otherApplications

                MenuRow {
                    id: other

                    required property var modelData

                    width: others.width
                    glyph: other.modelData.glyph
                    tone: other.modelData.tone
                    title: other.modelData.title
                    subtitle: other.modelData.subtitle
                    tappable: true
                    onActivated: root.applicantRequested(other.modelData.id)
                }
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Linimasa"
    }
    Label {
        Layout.fillWidth: true
        visible: root.applicant.timeline.length === 0
        text: "Belum ada aktivitas."
        textFormat: Text.PlainText
        color: VeltoColors.muted
    }
    SoftCard {
        objectName: "applicantTimeline"
        Layout.fillWidth: true
        visible: root.applicant.timeline.length > 0
        implicitHeight: events.implicitHeight + 2 * Theme.spaceL

        Column {
            id: events

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL

            Repeater {
                model: root.applicant.timeline

                Item {
                    id: event

                    required property var modelData
                    required property int index
                    readonly property bool lastEvent: event.index === root.applicant.timeline.length - 1

                    width: events.width
                    height: Math.max(28, eventText.implicitHeight) + (event.lastEvent ? 0 : Theme.spaceM)

                    Rectangle {
                        visible: !event.lastEvent
                        x: 14 - 0.75
                        y: 28
                        width: 1.5
                        height: event.height - 28
                        color: VeltoColors.lineSoft
                    }
                    Rectangle {
                        width: 28
                        height: 28
                        radius: 14
                        color: VeltoColors.paper2

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: event.modelData.glyph
                            size: 15
                            tone: VeltoColors.muted
                        }
                    }
                    Column {
                        id: eventText

                        x: 28 + Theme.spaceM
                        width: parent.width - x
                        spacing: 2

                        Label {
                            width: parent.width
                            text: event.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.text
                        }
                        Label {
                            width: parent.width
                            text: event.modelData.when
                            textFormat: Text.PlainText
                            font: Theme.sans(11.5, Font.Normal, 0)
                            color: VeltoColors.muted
                        }
                    }
                }
            }
        }
    }
}
