import QtQuick
import Velto.Core
import Velto.Widgets

// The viewfinder over the camera's picture: everything outside a rounded square dimmed, the
// square outlined. It ignores touches and repaints only when its side or size changes.
Canvas {
    id: root

    property real side: 0

    onSideChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()
    onPaint: {
        const ctx = getContext("2d");
        const x = (width - side) / 2;
        const y = (height - side) / 2 - 20;
        const r = 24;
        ctx.reset();
        ctx.fillStyle = Theme.cropScrim;
        ctx.beginPath();
        ctx.rect(0, 0, width, height);
        ctx.roundedRect(x, y, side, side, r, r);
        ctx.fillRule = Qt.OddEvenFill;
        ctx.fill();
        ctx.lineWidth = 3;
        ctx.strokeStyle = VeltoColors.kraftLight;
        ctx.beginPath();
        ctx.roundedRect(x, y, side, side, r, r);
        ctx.stroke();
    }
}
