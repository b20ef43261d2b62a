import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The job page's column: header card, actions, funnel, interviews, poster, warnings, content.
ColumnLayout {
    id: root

    required property JobAdminState job
    readonly property var header: root.job.view.header || ({})
    readonly property var statusButton: root.job.view.statusButton || ({})
    readonly property var poster: root.job.view.poster || ({})

    signal editRequested
    signal studioRequested
    signal pipelineRequested(string stage)
    signal applicantRequested(string id, string name)

    spacing: Theme.spaceM

    HeroCard {
        id: hero

        Layout.fillWidth: true
        innerPadding: Theme.spaceL

        ColumnLayout {
            width: hero.width - 2 * Theme.spaceL
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true

                Rectangle {
                    implicitWidth: pillRow.implicitWidth + 2 * Theme.spaceM
                    implicitHeight: pillRow.implicitHeight + Theme.spaceXs
                    radius: height / 2
                    color: VeltoColors.tint(root.header.statusColor, 0.25)
                    border.width: 1
                    border.color: VeltoColors.tint(root.header.statusColor, 0.6)

                    Row {
                        id: pillRow

                        anchors.centerIn: parent
                        spacing: Theme.spaceXs

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Theme.sizeDot
                            height: Theme.sizeDot
                            radius: width / 2
                            color: root.header.dotColor
                        }
                        Label {
                            text: root.header.statusLabel
                            textFormat: Text.PlainText
                            font: Theme.badgeLabel
                            color: Theme.textOnDark
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: root.header.department
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.eyebrow
                    color: VeltoColors.kraft
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.header.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.headlineSmall
                color: Theme.textOnDark
            }
            Label {
                Layout.fillWidth: true
                visible: text !== ""
                text: root.header.line
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                opacity: 0.72
                color: Theme.textOnDark
            }
            // Positioners, not layouts, hold what the job's reloads make anew: a Qt 6.4 layout
            // moved while its Repeater replaces its items reads an item already being destroyed
            // (a crash).
            Row {
                id: heroStats

                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceXs
                // The gap a layout leaves by default, as before.
                spacing: 5

                Repeater {
                    model: [[root.header.applicants, "pelamar"], [root.header.hires, "diterima"], [root.header.deadline, root.header.deadlineLabel]]

                    // Three equal columns across the card.
                    ColumnLayout {
                        required property var modelData

                        width: (heroStats.width - 2 * heroStats.spacing) / 3
                        spacing: 0

                        Label {
                            text: modelData[0]
                            textFormat: Text.PlainText
                            font: Theme.titleLarge
                            color: Theme.textOnDark
                        }
                        Label {
                            text: modelData[1]
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: Theme.textOnDarkMuted
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                visible: root.header.quotaFraction >= 0
                implicitHeight: Theme.spaceXs + Theme.spaceXxs
                radius: Theme.spaceXs
                color: VeltoColors.tint(Theme.textOnDark, 0.12)

                Rectangle {
                    width: parent.width * Math.max(0, root.header.quotaFraction)
                    height: parent.height
                    radius: parent.radius
                    color: VeltoColors.ok
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: root.job.canManage
        spacing: Theme.spaceS

        KitButton {
            objectName: "jobEdit"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: !root.job.busy
            text: "Sunting"
            glyph: "edit"
            onClicked: root.editRequested()
        }
        KitButton {
            objectName: "jobStatusButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: !root.job.busy
            text: root.statusButton.label || ""
            glyph: root.statusButton.glyph || ""
            fill: root.statusButton.fill !== undefined ? root.statusButton.fill : Theme.primary
            ink: root.statusButton.ink !== undefined ? root.statusButton.ink : Theme.textOnPrimary
            onClicked: root.job.statusAction()
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Corong kandidat"
    }
    SoftCard {
        Layout.fillWidth: true
        implicitHeight: funnel.implicitHeight + 2 * Theme.spaceS

        // A positioner, not a layout: the rows are made anew with every reload of the job.
        Column {
            id: funnel

            x: Theme.spaceL
            y: Theme.spaceS
            width: parent.width - 2 * Theme.spaceL
            spacing: 0

            Repeater {
                model: root.job.funnel

                JobFunnelRow {
                    width: funnel.width
                    onActivated: stage => root.pipelineRequested(stage)
                }
            }
        }
    }
    AccentButton {
        objectName: "jobAllCandidates"
        Layout.fillWidth: true
        text: "Kelola semua kandidat"
        glyph: "groups"
        onClicked: root.pipelineRequested("")
    }
    SectionHeader {
        Layout.fillWidth: true
        visible: root.job.upcoming.length > 0
        title: "Jadwal seleksi terdekat"
    }
    SoftCard {
        Layout.fillWidth: true
        visible: root.job.upcoming.length > 0
        implicitHeight: upcomingRows.implicitHeight

        // A positioner, not a layout: the rows are made anew with every reload of the job.
        Column {
            id: upcomingRows

            width: parent.width
            spacing: 0

            Repeater {
                model: root.job.upcoming

                MenuRow {
                    required property var modelData
                    required property int index

                    width: upcomingRows.width
                    glyph: modelData.glyph
                    tone: VeltoColors.info
                    title: modelData.name
                    subtitle: modelData.subtitle
                    tappable: true
                    last: index === root.job.upcoming.length - 1
                    onActivated: root.applicantRequested(modelData.applicantId, modelData.name)
                }
            }
        }
    }
    JobPosterCard {
        Layout.fillWidth: true
        job: root.job
        onStudioRequested: root.studioRequested()
    }
    KitButton {
        Layout.fillWidth: true
        text: "Bagikan tautan lowongan"
        glyph: "share"
        onClicked: root.job.shareLink()
    }
    InclusivityNote {
        Layout.fillWidth: true
        visible: root.job.warnings.length > 0
        warnings: root.job.warnings
    }
    SectionHeader {
        Layout.fillWidth: true
        title: "Isi lowongan"
    }
    JobAdminContent {
        Layout.fillWidth: true
        lines: root.job.content
        salary: root.job.view.salary || ""
    }
    Label {
        Layout.fillWidth: true
        text: root.job.view.footer || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.bodySmall
        color: VeltoColors.muted
    }
}
