import QtQuick
import Velto.Core
import Velto.Widgets

// Marks the scan window over the camera: everything outside it dimmed, and a bracket at each
// corner, in kraft while a code is being looked up. Takes no touches.
Canvas {
    id: root

    property real windowX
    property real windowY
    property real windowSide
    property bool busy: false

    readonly property real cornerRadius: 26
    readonly property real strokeWidth: 5
    readonly property real strokeFrom: 14
    readonly property real strokeTo: 34

    Accessible.ignored: true
    onWindowXChanged: root.requestPaint()
    onWindowYChanged: root.requestPaint()
    onWindowSideChanged: root.requestPaint()
    onBusyChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()
    onPaint: {
        const ctx = root.getContext("2d");
        const w = {
            "x": root.windowX,
            "y": root.windowY,
            "width": root.windowSide,
            "height": root.windowSide
        };
        ctx.reset();
        ctx.fillStyle = Theme.fade(Theme.nearBlack, 0.55);
        ctx.beginPath();
        ctx.rect(0, 0, root.width, root.height);
        ctx.roundedRect(w.x, w.y, w.width, w.height, root.cornerRadius, root.cornerRadius);
        ctx.fillRule = Qt.OddEvenFill;
        ctx.fill();
        ctx.strokeStyle = root.busy ? VeltoColors.kraft : Theme.accent;
        ctx.lineWidth = root.strokeWidth;
        ctx.lineCap = "round";
        const corners = [[w.x, w.y, 1, 1], [w.x + w.width, w.y, -1, 1], [w.x, w.y + w.height, 1, -1], [w.x + w.width, w.y + w.height, -1, -1]];
        ctx.beginPath();
        for (const c of corners) {
            ctx.moveTo(c[0] + c[2] * root.strokeFrom, c[1]);
            ctx.lineTo(c[0] + c[2] * root.strokeTo, c[1]);
            ctx.moveTo(c[0], c[1] + c[3] * root.strokeFrom);
            ctx.lineTo(c[0], c[1] + c[3] * root.strokeTo);
        }
        ctx.stroke();
    }
}
