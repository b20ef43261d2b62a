pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets
import Velto.Insights

// One project's week: the week bar, key figures, attendance, timesheet, tasks, budget, risks,
// deadlines and the weekly PDF reports.
Rectangle {
    id: root

    required property string projectId
    property string week
    readonly property var view: dash.view

    signal openRequested(string location, var done)
    signal backRequested

    color: VeltoColors.paper

    ProjectDashboardState {
        id: dash

        objectName: "projectDashboard"
        week: root.week
        projectId: root.projectId
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
        onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
        onDownloadRequested: (path, name, mime) => download.download(path, name, mime, {})
    }
    LetterDownload {
        id: download
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: main
    }
    Component {
        id: formPage

        FormPage {
            id: shownForm

            onClosed: {
                pages.pop();
                shownForm.destroy();
            }
        }
    }
    Item {
        id: main

        BigAppBar {
            id: bar

            objectName: "dashboardBar"
            width: parent.width
            title: root.view.title ?? "Dashboard projek"
            canGoBack: true
            onBack: root.backRequested()

            IconToolButton {
                objectName: "projectSettings"
                visible: root.view.canSettings === true
                glyph: "tune"
                tooltip: "Pengaturan"
                onClicked: dash.openSettings()
            }
        }
        Flickable {
            visible: !dash.hasData
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spaceL
            contentHeight: waiting.implicitHeight
            clip: true

            Column {
                id: waiting

                width: parent.width

                SkeletonList {
                    visible: Object.keys(dash.failure).length === 0
                    width: parent.width
                    rowCount: 4
                }
                CenterErrorView {
                    visible: Object.keys(dash.failure).length > 0
                    width: parent.width
                    failure: dash.failure
                    canRetry: true
                    onRetry: dash.load()
                }
            }
        }
        Flickable {
            id: body

            visible: dash.hasData
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            contentHeight: content.implicitHeight + Theme.spaceXxl * 2
            clip: true

            ColumnLayout {
                id: content

                x: Theme.spaceL
                y: Theme.spaceXs
                width: body.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                WeekBar {
                    Layout.fillWidth: true
                    view: root.view
                    loading: dash.loading
                    onShift: n => dash.shift(n)
                    onPick: picker.open()
                }
                ProgressLine {
                    Layout.fillWidth: true
                    opacity: dash.loading ? 1 : 0
                    value: 0
                }
                CenterErrorView {
                    visible: dash.hasData && Object.keys(dash.failure).length > 0
                    Layout.fillWidth: true
                    failure: dash.failure
                    canRetry: true
                    onRetry: dash.load()
                }
                RowLayout {
                    Layout.fillWidth: true

                    ColumnLayout {
                        Layout.fillWidth: true

                        Label {
                            Layout.fillWidth: true
                            text: root.view.place ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                        }
                        Label {
                            visible: (root.view.deadline ?? "").length > 0
                            text: root.view.deadline ?? ""
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: VeltoColors.muted
                        }
                    }
                    StatusPill {
                        status: root.view.status ?? ""
                    }
                }
                Flow {
                    objectName: "dashboardKpis"
                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    Repeater {
                        model: root.view.kpis ?? []

                        KpiCard {
                            required property var modelData

                            width: (parent.width - Theme.spaceM) / 2
                            card: modelData
                        }
                    }
                }
                DashboardSections {
                    Layout.fillWidth: true
                    view: root.view
                    dashboard: dash
                    onOpen: location => root.openRequested(location, () => dash.load())
                    onCosts: costs.openFor(root.projectId)
                }
            }
        }
    }
    DatePickerDialog {
        id: picker

        parent: Overlay.overlay
        firstDay: "2020-01-01"
        lastDay: root.view.pickLast ?? ""
        startDay: root.view.pickStart ?? ""
        title: "Pilih tanggal dalam minggu"
        onPicked: day => dash.pickWeek(day)
    }
    CostsSheet {
        id: costs

        parent: Overlay.overlay
        onClosed: dash.load()
    }
}
