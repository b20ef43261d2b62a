import QtQuick
import Velto.Core
import Velto.Widgets

// The scanner's frame: everything around a rounded square dimmed, with a mark at each corner.
Canvas {
    id: root

    property real side: 0
    readonly property color mark: VeltoColors.kraft

    onSideChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()
    onMarkChanged: root.requestPaint()
    onPaint: {
        const ctx = root.getContext("2d");
        ctx.reset();
        const s = root.side;
        const x = (root.width - s) / 2;
        const y = (root.height - s) / 2 - Theme.spaceXl;
        const r = Theme.radiusSheet;
        ctx.fillStyle = Theme.fade(Theme.cropBackground, 0.55);
        ctx.fillRule = Qt.OddEvenFill;
        ctx.beginPath();
        ctx.rect(0, 0, root.width, root.height);
        ctx.roundedRect(x, y, s, s, r, r);
        ctx.fill();
        const m = Theme.spaceXxlXxxl;
        ctx.strokeStyle = root.mark;
        ctx.lineWidth = Theme.spaceXs;
        ctx.lineCap = "round";
        ctx.beginPath();
        for (const [cx, cy, dx, dy] of [[x, y, 1, 1], [x + s, y, -1, 1], [x, y + s, 1, -1], [x + s, y + s, -1, -1]]) {
            ctx.moveTo(cx + dx * m, cy);
            ctx.lineTo(cx, cy);
            ctx.lineTo(cx, cy + dy * m);
        }
        ctx.stroke();
    }
}
