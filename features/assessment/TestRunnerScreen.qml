import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// The test runner: the header with the question counter, save label, countdown and question
// list; the progress row and the integrity warning; the question with its editor; previous, flag
// and next or submit; the overlay while submitting; and the submit and leave questions.
Rectangle {
    id: root

    property string attemptId
    readonly property var item: runner.item
    readonly property TestRunnerState runnerState: runner
    // The waiting view is asked for only once the runner has started: an attempt handed over
    // applies at once, and its first frame then makes no skeleton only to drop it.
    property bool started: false

    signal replaceRequested(string location)
    signal backRequested

    function askLeave() {
        if (runner.submitting)
            return;
        root.openLeave();
    }
    function askSubmit() {
        const figures = runner.submitFigures();
        if (!submitDialog.item)
            submitDialog.setSource("RunnerSubmitDialog.qml", {
                "runner": runner,
                "parent": root
            });
        submitDialog.item.figures = figures;
        submitDialog.item.open();
    }
    // The question list and the two questions are made the first time they open.
    function openLeave() {
        if (!leaveDialog.item)
            leaveDialog.setSource("RunnerLeaveDialog.qml", {
                "runner": runner,
                "guard": guard,
                "parent": root
            });
        leaveDialog.item.open();
    }
    function showNavigator() {
        if (!navigator.item)
            navigator.setSource("NavigatorSheet.qml", {
                "runner": root.runnerState
            });
        navigator.item.show();
    }

    objectName: "testRunnerScreen"
    color: VeltoColors.paper
    Component.onCompleted: {
        runner.start();
        root.started = true;
    }

    TestRunnerState {
        id: runner

        objectName: "testRunnerState"
        attemptId: root.attemptId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onResultReady: location => {
            guard.release();
            root.replaceRequested(location);
        }
        onLeaveReady: {
            if (guard.pending)
                guard.proceed();
            else
                root.backRequested();
        }
    }
    LeaveGuard {
        id: guard

        active: !runner.closed
        onAsked: {
            if (runner.submitting)
                guard.cancel();
            else
                root.openLeave();
        }
    }
    BigAppBar {
        id: bar

        objectName: "runnerBar"
        width: parent.width
        title: runner.title
        subtitle: runner.loaded ? runner.saveText : ""
        canGoBack: true
        backGlyph: "close"
        backLabel: "Keluar"
        backEnabled: !runner.submitting
        onBack: root.askLeave()

        Row {
            spacing: Theme.spaceS
            visible: runner.loaded

            TimerPill {
                objectName: "runnerTimer"
                anchors.verticalCenter: parent.verticalCenter
                visible: runner.timed
                seconds: runner.remaining
                text: runner.countdown
            }
            IconToolButton {
                objectName: "runnerNavigator"
                glyph: "grid_view"
                tooltip: "Daftar soal"
                onClicked: root.showNavigator()
            }
        }
    }
    Item {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.visible ? bottomBar.top : parent.bottom

        // The failed and waiting views are made only while they show.
        Loader {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeColumnWidth)
            active: !runner.loaded && runner.errorText !== ""
            visible: active
            source: "RunnerFailed.qml"
            onLoaded: item.runner = runner
        }
        Loader {
            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            active: root.started && !runner.loaded && runner.errorText === ""
            visible: active
            source: "QuestionSkeleton.qml"
        }
        ColumnLayout {
            anchors.fill: parent
            visible: runner.loaded
            spacing: 0

            ContentWidth {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceM
                maximumWidth: Theme.sizeFormWidth
                implicitHeight: progressRow.implicitHeight

                RowLayout {
                    id: progressRow

                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    spacing: Theme.spaceM

                    ThinProgress {
                        Layout.fillWidth: true
                        value: runner.itemCount > 0 ? runner.answeredCount / runner.itemCount : 0
                        tone: VeltoColors.text
                        barHeight: 5
                    }
                    Label {
                        objectName: "runnerProgress"
                        text: runner.answeredCount + "/" + runner.itemCount + " terjawab"
                        textFormat: Text.PlainText
                        font: Theme.labelMedium
                        color: VeltoColors.muted
                    }
                }
            }
            ContentWidth {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceM
                visible: runner.warning !== ""
                maximumWidth: Theme.sizeFormWidth
                implicitHeight: banner.implicitHeight

                WarningBanner {
                    id: banner

                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL
                    text: runner.warning
                    onClosed: runner.dismissWarning()
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.fillHeight: true
                objectName: "runnerEmpty"
                visible: runner.itemCount === 0
                text: "Tidak ada soal."
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: VeltoColors.muted
                font: Theme.bodyLarge
            }
            AsmQuestion {
                id: question

                objectName: "runnerQuestion"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: runner.itemCount > 0
                runner: runner
                item: root.item
            }
        }
        // The overlay while the answers go in, made only then.
        Loader {
            anchors.fill: parent
            active: runner.submitting
            visible: active
            source: "RunnerSubmitting.qml"
        }
    }
    Rectangle {
        id: bottomBar

        objectName: "runnerBottomBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: runner.loaded && runner.itemCount > 0
        implicitHeight: bottomRow.implicitHeight + 2 * Theme.spaceM
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: VeltoColors.line
        }
        ContentWidth {
            anchors.fill: parent
            maximumWidth: Theme.sizeFormWidth

            RowLayout {
                id: bottomRow

                x: Theme.spaceL
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceS

                KitButton {
                    objectName: "runnerPrevious"
                    Layout.preferredWidth: 48
                    glyph: "chevron_left"
                    enabled: runner.index > 0
                    Accessible.name: "Sebelumnya"
                    ToolTip.visible: hovered
                    ToolTip.text: "Sebelumnya"
                    onClicked: runner.goTo(runner.index - 1)
                }
                KitButton {
                    objectName: "runnerFlag"
                    Layout.fillWidth: true
                    readonly property bool flagged: root.item.flagged ?? false

                    glyph: flagged ? "flag" : "outlined_flag"
                    text: flagged ? "Ditandai" : "Tandai"
                    ink: flagged ? VeltoColors.warn : VeltoColors.muted
                    // Unflagged it is the kit's outlined button; flagged it keeps an amber rim.
                    fill: flagged ? VeltoColors.warnSoft : Theme.transparent
                    onClicked: runner.toggleFlag()

                    Rectangle {
                        anchors.fill: parent
                        visible: parent.flagged
                        radius: Theme.radiusControl
                        color: Theme.transparent
                        border.width: Theme.sizeHairline
                        border.color: Theme.fade(VeltoColors.warn, 0.5)
                    }
                }
                KitButton {
                    objectName: "runnerNext"
                    Layout.fillWidth: true
                    readonly property bool last: root.item.last ?? false

                    glyph: last ? "send" : "chevron_right"
                    text: last ? "Kumpulkan" : "Berikutnya"
                    fill: last ? AsmStyle.accent : Theme.primary
                    ink: last ? AsmStyle.white : Theme.textOnPrimary
                    enabled: !(last && runner.submitting)
                    onClicked: {
                        if (last)
                            root.askSubmit();
                        else
                            runner.goTo(runner.index + 1);
                    }
                }
            }
        }
    }
    // The question list, the two questions, the failed view and the overlay are made from their
    // own files the first time they show, so that their types are not loaded for the first frame.
    Loader {
        id: navigator
    }
    Connections {
        target: navigator.item
        ignoreUnknownSignals: true

        function onPicked(index) {
            // The question on screen chosen again starts over at its top as well.
            if (index === root.runnerState.index)
                question.contentY = 0;
            else
                root.runnerState.goTo(index);
        }
        function onSubmitAsked() {
            root.askSubmit();
        }
    }
    Loader {
        id: submitDialog
    }
    Loader {
        id: leaveDialog
    }
}
