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
    // A long section is made a few cards a frame after its first ones, so that its first frame
    // comes at once and the window stays responsive: each frame gets a few milliseconds of cards.
    Timer {
        interval: 16
        repeat: true
        running: fillState.questionRows.limit >= 0 && fillState.questionRows.limit < fillState.questionRows.total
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

        sourceComponent: SkeletonList {
            rowCount: 4
        }
    }
    Loader {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: fillState.body === "error"
        visible: active

        sourceComponent: ErrorState {
            error: fillState.loadError
            canRetry: true
            onRetry: fillState.retry()
        }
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
            maximumWidth: Theme.sizeFormWidth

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
                    Layout.fillWidth: true
                    active: fillState.body === "form" && fillState.showProgress
                    visible: active

                    sourceComponent: ProgressBar {
                        id: progressBar

                        objectName: "fillProgress"
                        value: fillState.progress
                        Accessible.name: "Kemajuan " + Math.round(fillState.progress * 100) + " persen"

                        Behavior on value {
                            NumberAnimation {
                                duration: Motion.duration(280)
                            }
                        }
                        background: Rectangle {
                            implicitHeight: Theme.spaceXs + Theme.spaceXxs
                            radius: height / 2
                            color: VeltoColors.line
                        }
                        contentItem: Item {
                            implicitHeight: Theme.spaceXs + Theme.spaceXxs

                            Rectangle {
                                width: progressBar.visualPosition * parent.width
                                height: parent.height
                                radius: height / 2
                                color: fillState.accent
                            }
                        }
                    }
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
                    Layout.fillWidth: true
                    active: fillState.body === "form" && fillState.consentShown
                    visible: active

                    sourceComponent: Rectangle {
                        objectName: "consentCard"
                        implicitHeight: consentColumn.implicitHeight + 2 * Theme.spaceL
                        radius: Theme.radiusCard
                        color: VeltoColors.tint(fillState.accent, 0.08)

                        ColumnLayout {
                            id: consentColumn

                            x: Theme.spaceL
                            y: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            spacing: Theme.spaceS

                            RowLayout {
                                spacing: Theme.spaceS

                                KitIcon {
                                    glyph: "shield"
                                    tone: fillState.accent
                                }
                                Label {
                                    text: "Pelindungan data pribadi"
                                    font: Theme.titleSmall
                                    color: VeltoColors.text
                                }
                            }
                            Label {
                                Layout.fillWidth: true
                                text: fillState.pdpNotice
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.text
                            }
                            KitCheckRow {
                                id: consentBox

                                objectName: "consentBox"
                                Layout.fillWidth: true
                                // The box is ticked in the form's own colour, as its choices are.
                                accent: fillState.accent
                                checked: fillState.consent
                                text: "Saya menyetujui pemrosesan data pribadi saya untuk keperluan formulir ini."
                                onToggled: fillState.setConsent(consentBox.checked)
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: fillState.errors["__consent"] ?? ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Theme.bodySmall
                                color: VeltoColors.bad
                            }
                        }
                    }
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
                    Layout.fillWidth: true
                    active: fillState.body === "done"
                    visible: active

                    sourceComponent: ColumnLayout {
                        spacing: Theme.spaceM

                        Rectangle {
                            id: doneMark

                            Layout.alignment: Qt.AlignHCenter
                            Layout.topMargin: Theme.spaceXl
                            implicitWidth: Theme.sizeAvatarProfile
                            implicitHeight: Theme.sizeAvatarProfile
                            radius: width / 2
                            color: VeltoColors.okSoft
                            // Grows in once the view is made.
                            scale: 0.6
                            Component.onCompleted: doneMark.scale = 1

                            Behavior on scale {
                                NumberAnimation {
                                    duration: Motion.duration(500)
                                    easing.type: Easing.OutElastic
                                }
                            }
                            KitIcon {
                                anchors.centerIn: parent
                                glyph: Theme.iconCheck
                                tone: VeltoColors.ok
                                size: Theme.sizeIconLarge
                            }
                        }
                        Label {
                            objectName: "doneTitle"
                            Layout.alignment: Qt.AlignHCenter
                            text: fillState.endView.title ?? ""
                            textFormat: Text.PlainText
                            font: Theme.headlineSmall
                            color: VeltoColors.text
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: fillState.endView.message ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Theme.bodyMedium
                            color: VeltoColors.muted
                        }
                        KitButton {
                            Layout.alignment: Qt.AlignHCenter
                            visible: fillState.endView.canEdit ?? false
                            text: "Ubah jawaban"
                            glyph: Theme.iconEdit
                            onClicked: fillState.editAgain()
                        }
                        TextLinkButton {
                            objectName: "doneFinish"
                            Layout.alignment: Qt.AlignHCenter
                            text: "Selesai"
                            onClicked: root.doneRequested()
                        }
                    }
                }
                Loader {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXl
                    active: fillState.body === "closed" || fillState.body === "submitted"
                    visible: active

                    sourceComponent: EmptyState {
                        objectName: "fillEndState"
                        glyph: fillState.body === "closed" ? "lock_clock" : "task_alt"
                        tone: fillState.body === "closed" ? VeltoColors.ink3 : VeltoColors.ok
                        title: fillState.endView.title ?? ""
                        message: fillState.endView.message ?? ""
                    }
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
