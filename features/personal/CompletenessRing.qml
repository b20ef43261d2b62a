import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The Qt 6.4 linter resolves neither Layout and dialog-button attached types, Qt enums and
// easing groups, nor deferred contents.
// qmllint disable

// The completeness ring on the data tab's dark header: the share filled animates in, and from
// the share shown to a new one.
Item {
    id: root

    property int percent: 0
    property real shown: 0
    readonly property color tone: PersonalLook.ringTone(root.percent) === "ok" ? VeltoColors.ok : PersonalLook.ringTone(root.percent) === "bad" ? VeltoTheme.brandOrange : VeltoColors.kraft

    implicitWidth: 76
    implicitHeight: 76
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Kelengkapan data " + root.percent + " persen"
    Component.onCompleted: root.shown = root.percent / 100
    onPercentChanged: root.shown = root.percent / 100
    onShownChanged: ring.requestPaint()
    onToneChanged: ring.requestPaint()

    Behavior on shown {
        NumberAnimation {
            duration: 700
            easing.type: Easing.OutCubic
        }
    }
    Canvas {
        id: ring

        anchors.fill: parent
        onPaint: {
            const ctx = ring.getContext("2d");
            ctx.reset();
            const r = (Math.min(width, height) - 7) / 2;
            ctx.lineWidth = 7;
            ctx.strokeStyle = VeltoColors.tint(VeltoTheme.lightInk, 0.14);
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI);
            ctx.stroke();
            const share = Math.max(0, Math.min(1, root.shown));
            if (share <= 0)
                return;
            ctx.lineCap = "round";
            ctx.strokeStyle = root.tone;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + share * 2 * Math.PI);
            ctx.stroke();
        }
    }
    Label {
        anchors.centerIn: parent
        text: Math.round(root.shown * 100) + "%"
        textFormat: Text.PlainText
        font: {
            const figure = Theme.titleMedium;
            figure.weight = Font.ExtraBold;
            return figure;
        }
        color: VeltoTheme.lightInk
    }
}
