import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Newly earned badges celebrated one by one over the whole window: a turning halo, the badge
// popping in, a confetti burst, and a button that steps through them.
Popup {
    id: root

    property var badges: []
    property int index: 0
    property bool offerCollection: false
    readonly property var badge: root.badges[root.index] ?? null
    readonly property bool last: root.index >= root.badges.length - 1

    // The overlay has closed (by any path): the badges it showed.
    signal finished(var ids)
    // "Lihat koleksi lencana".
    signal collection

    function celebrate(list: var, withCollection: bool) {
        if (list.length === 0) {
            root.finished([]);
            return;
        }
        root.badges = list;
        root.index = 0;
        root.offerCollection = withCollection;
        root.open();
        root.play();
    }
    function play() {
        confetti.seed = confetti.newSeed();
        if (Theme.motionReduced) {
            spin.stop();
            confettiRun.stop();
            confetti.progress = 0;
            pop.stop();
            root.badgeScale = 1;
            root.textFade = 1;
            return;
        }
        if (!spin.running)
            spin.start();
        confettiRun.restart();
        pop.restart();
    }
    function next() {
        if (root.last) {
            root.close();
            return;
        }
        root.index += 1;
        root.play();
    }

    // The pop's two views: the badge's size with an elastic overshoot over its first 85 %, and
    // the halo and texts fading in, easing out, over its last 65 %.
    property real badgeScale: 1
    property real textFade: 1
    property real spinAngle: 0

    objectName: "celebrationOverlay"
    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: true
    // The page's own backdrop below does the dimming.
    Overlay.modal: Item {
    }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The backdrop: black at 78 %; a tap on it, outside the badge and its texts, closes the
    // whole overlay.
    background: Rectangle {
        color: Theme.fade(Theme.cropBackground, 0.78)
        Accessible.role: Accessible.Button
        Accessible.name: "Tutup perayaan lencana"
        Accessible.onPressAction: root.close()
    }
    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.motionReduced ? 0 : 220
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: Theme.motionReduced ? 0 : 220
        }
    }
    onClosed: {
        spin.stop();
        confettiRun.stop();
        const ids = root.badges.map(b => b.id);
        root.badges = [];
        root.finished(ids);
    }

    // The halo turns once in 14 s. Each window frame is a whole redraw, so it turns in 15 steps a
    // second (under 2 degrees each, which the eye still reads as turning) instead of one a frame,
    // and not at all while the window is hidden or minimised.
    Timer {
        id: spin

        interval: 1000 / 15
        repeat: true
        onTriggered: {
            const shown = root.contentItem.Window.window;
            if (!shown || shown.visibility === Window.Hidden || shown.visibility === Window.Minimized)
                return;
            root.spinAngle = (root.spinAngle + 360 * interval / 14000) % 360;
        }
    }
    NumberAnimation {
        id: confettiRun

        target: confetti
        property: "progress"
        from: 0
        to: 1
        duration: 3200
    }
    ParallelAnimation {
        id: pop

        NumberAnimation {
            target: root
            property: "badgeScale"
            from: 0
            to: 1
            duration: 1100 * 0.85
            easing.type: Easing.OutElastic
            easing.amplitude: 1
            easing.period: 0.4
        }
        SequentialAnimation {
            PropertyAction {
                target: root
                property: "textFade"
                value: 0
            }
            PauseAnimation {
                duration: 1100 * 0.35
            }
            NumberAnimation {
                target: root
                property: "textFade"
                from: 0
                to: 1
                duration: 1100 * 0.65
                easing.type: Easing.OutCubic
            }
        }
    }

    contentItem: Item {
        TapHandler {
            objectName: "celebrationBackdrop"
            onTapped: point => {
                const inside = celebrationContent.mapFromItem(null, point.scenePosition);
                if (!celebrationContent.contains(inside))
                    root.close();
            }
        }
        ConfettiItem {
            id: confetti

            objectName: "celebrationConfetti"

            anchors.fill: parent
            accent: root.badge?.tint ?? Theme.accent
        }
        ColumnLayout {
            id: celebrationContent

            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceXl, Theme.sizeSheetWidth)
            spacing: Theme.spaceM

            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 240
                implicitHeight: 240

                RaysItem {
                    anchors.fill: parent
                    color: root.badge?.tint ?? Theme.accent
                    opacity: root.textFade
                    rotation: root.spinAngle
                }
                BadgeIcon {
                    objectName: "celebrationBadge"
                    anchors.centerIn: parent
                    badge: root.badge
                    size: 150
                    scale: root.badgeScale
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS
                opacity: root.textFade
                Accessible.role: Accessible.AlertMessage

                Label {
                    objectName: "celebrationLabel"
                    Layout.alignment: Qt.AlignHCenter
                    text: root.badges.length > 1 ? "LENCANA BARU · " + (root.index + 1) + "/" + root.badges.length : "LENCANA BARU"
                    textFormat: Text.PlainText
                    font: Theme.eyebrow
                    color: Theme.textOnDarkMuted
                }
                Label {
                    objectName: "celebrationName"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: root.badge?.name ?? ""
                    textFormat: Text.PlainText
                    font: Theme.headlineMedium
                    color: Theme.textOnDark
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    text: root.badge?.description ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodyLarge
                    color: Theme.textOnDarkMuted
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    visible: (root.badge?.earnedText ?? "").length > 0
                    text: "Diraih " + (root.badge?.earnedText ?? "")
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: Theme.textOnDarkMuted
                }
                AccentButton {
                    objectName: "celebrationNext"
                    ink: Theme.white
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: 260
                    Layout.topMargin: Theme.spaceM
                    fullWidth: false
                    text: root.last ? "Keren!" : "Berikutnya"
                    onClicked: root.next()
                }
                TextLinkButton {
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.offerCollection
                    text: "Lihat koleksi lencana"
                    onClicked: {
                        root.close();
                        root.collection();
                    }
                }
            }
        }
    }
}
