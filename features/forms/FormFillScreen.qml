import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// Filling a form: the header, one section at a time with its questions, the consent card on the
// last section, and the done, closed and already-submitted views.
Rectangle {
    id: root

    property string slug
    // The builder's preview as a fill reply's JSON text; nothing is sent in preview.
    property string previewJson
    // The screen's first frame is on screen: the later cards of a long section wait for it, so
    // that making them does not hold up that frame.
    property bool drawn: false

    signal backRequested
    signal doneRequested

    objectName: "formFillScreen"
    color: VeltoColors.paper

    FormFillState {
        id: fillState

        previewJson: root.previewJson
        slug: root.slug
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onScrollToTop: flick.contentY = 0
        onFocusQuestion: id => Qt.callLater(() => {
                fillState.questionRows.limit = -1;
                for (let i = 0; i < questionRepeater.count; ++i) {
                    const item = questionRepeater.itemAt(i);
                    if (item && item.q.id === id) {
                        const y = item.mapToItem(flick.contentItem, 0, 0).y;
                        flick.contentY = Math.max(0, Math.min(y - flick.height * 0.15, flick.contentHeight - flick.height));
                        return;
                    }
                }
            })
    }
    Connections {
        target: root.Window.window
        enabled: !root.drawn

        function onFrameSwapped() {
            root.drawn = true;
        }
    }
    // A long section is made a few cards a frame after its first ones, so that its first frame
    // comes at once and the window stays responsive: each frame gets a few milliseconds of cards.
    Timer {
        interval: 16
        repeat: true
        running: root.drawn && fillState.questionRows.limit >= 0 && fillState.questionRows.limit < fillState.questionRows.total
        onTriggered: {
            const rows = fillState.questionRows;
            const until = Date.now() + 6;
            do
                rows.limit += 1;
            while (rows.limit < rows.total && Date.now() < until)
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: fillState.barTitle
        canGoBack: true
        onBack: root.backRequested()
    }
    // The waiting and failed views are made only while they show.
    Loader {
        anchors.top: bar.bottom
        width: parent.width
        active: fillState.body === "loading"
        visible: active
        source: "FillWaiting.qml"
    }
    Loader {
        id: failedView

        readonly property bool wanted: fillState.body === "error"

        function place() {
            if (!failedView.wanted)
                failedView.source = "";
            else if (!failedView.item)
                failedView.setSource("FillFailed.qml", {
                    "fill": fillState
                });
        }

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: failedView.wanted
        onWantedChanged: failedView.place()
        Component.onCompleted: failedView.place()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: fillState.body !== "loading" && fillState.body !== "error"
        contentWidth: width
        contentHeight: holder.implicitHeight + Theme.spaceXxxl
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        Behavior on contentY {
            NumberAnimation {
                duration: Motion.duration(280)
                easing.type: Easing.OutCubic
            }
        }
        ContentWidth {
            id: holder

            y: Theme.spaceL
            width: flick.width
            maximumWidth: Theme.sizeReadingWidth

            ColumnLayout {
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM

                FormHeader {
                    Layout.fillWidth: true
                    visible: fillState.body !== "form" || fillState.showHeader
                    header: fillState.header
                    accent: fillState.accent
                    compact: fillState.body === "done"
                }
                // The form view. The progress bar and the consent card are made only while they
                // show.
                Loader {
                    id: progressView

                    readonly property bool wanted: fillState.body === "form" && fillState.showProgress

                    function place() {
                        if (!progressView.wanted)
                            progressView.source = "";
                        else if (!progressView.item)
                            progressView.setSource("FillProgress.qml", {
                                "fill": fillState
                            });
                    }

                    Layout.fillWidth: true
                    visible: progressView.wanted
                    onWantedChanged: progressView.place()
                    Component.onCompleted: progressView.place()
                }
                SoftCard {
                    Layout.fillWidth: true
                    visible: fillState.body === "form" && ((fillState.section.title ?? "") !== "" || (fillState.section.description ?? "") !== "" || (fillState.section.image ?? "") !== "")
                    innerPadding: Theme.spaceL

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceXs

                        Image {
                            Layout.fillWidth: true
                            Layout.preferredHeight: visible ? Theme.sizeHero : 0
                            visible: (fillState.section.image ?? "") !== "" && status !== Image.Error
                            source: fillState.section.image ?? ""
                            fillMode: Image.PreserveAspectCrop
                            clip: true
                        }
                        Label {
                            objectName: "fillSectionTitle"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: fillState.section.title ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.titleMedium
                            color: VeltoColors.text
                            Accessible.role: Accessible.Heading
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: fillState.section.description ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: VeltoColors.muted
                        }
                    }
                }
                Repeater {
                    id: questionRepeater

                    model: fillState.body === "form" ? fillState.questionRows : null

                    Loader {
                        id: slot

                        required property var modelData
                        readonly property var q: slot.modelData

                        Layout.fillWidth: true
                        sourceComponent: FormQuestionField {
                            fill: fillState
                            q: slot.modelData
                            answer: fillState.answers[slot.modelData.id]
                            files: fillState.files[slot.modelData.id] ?? []
                            uploads: fillState.uploads[slot.modelData.id] ?? []
                            error: fillState.errors[slot.modelData.id] ?? ""
                            accent: fillState.accent
                            onPickDate: (id, type) => pickers.start(id, type)
                        }
                    }
                }
                Loader {
                    id: consentView

                    readonly property bool wanted: fillState.body === "form" && fillState.consentShown

                    function place() {
                        if (!consentView.wanted)
                            consentView.source = "";
                        else if (!consentView.item)
                            consentView.setSource("FillConsent.qml", {
                                "fill": fillState
                            });
                    }

                    Layout.fillWidth: true
                    visible: consentView.wanted
                    onWantedChanged: consentView.place()
                    Component.onCompleted: consentView.place()
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: fillState.body === "form"
                    spacing: Theme.spaceM

                    KitButton {
                        objectName: "fillBack"
                        visible: fillState.canGoBack
                        text: "Kembali"
                        glyph: Theme.iconBack
                        onClicked: fillState.back()
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    KitButton {
                        objectName: "fillMain"
                        Layout.minimumWidth: Theme.sizeHero
                        enabled: !fillState.submitting
                        text: fillState.mainLabel
                        glyph: fillState.isLast ? Theme.iconSend : "arrow_forward"
                        fill: fillState.accent
                        ink: FormsLook.white
                        onClicked: fillState.advance()
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: fillState.body === "form" && text !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: fillState.editingNote
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
                // The end views, made only when the form ends in one.
                Loader {
                    id: doneView

                    readonly property bool wanted: fillState.body === "done"

                    function place() {
                        if (!doneView.wanted)
                            doneView.source = "";
                        else if (!doneView.item)
                            doneView.setSource("FillDone.qml", {
                                "fill": fillState
                            });
                    }

                    Layout.fillWidth: true
                    visible: doneView.wanted
                    onWantedChanged: doneView.place()
                    Component.onCompleted: doneView.place()
                }
                Connections {
                    target: doneView.item
                    ignoreUnknownSignals: true

                    function onFinished() {
                        root.doneRequested();
                    }
                }
                Loader {
                    id: endView

                    readonly property bool wanted: fillState.body === "closed" || fillState.body === "submitted"

                    function place() {
                        if (!endView.wanted)
                            endView.source = "";
                        else if (!endView.item)
                            endView.setSource("FillEndState.qml", {
                                "fill": fillState
                            });
                    }

                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXl
                    visible: endView.wanted
                    onWantedChanged: endView.place()
                    Component.onCompleted: endView.place()
                }
            }
        }
    }
    // The pickers are made on the first date or time question's tap.
    Loader {
        id: pickers

        function start(id: string, type: string) {
            if (!pickers.item)
                pickers.setSource("FillPickers.qml", {
                    "fill": fillState
                });
            pickers.item.start(id, type);
        }
    }
}
