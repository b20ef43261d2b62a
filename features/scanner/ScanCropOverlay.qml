import QtQuick
import Velto.Core
import Velto.Widgets

// qmllint disable

// The crop outline over the photo: the outside darkened, the outline and the four corner rings.
Canvas {
    id: root

    property var quad: []
    property int active: -1

    onQuadChanged: root.requestPaint()
    onActiveChanged: root.requestPaint()
    onWidthChanged: root.requestPaint()
    onHeightChanged: root.requestPaint()
    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        if (root.quad.length !== 8)
            return;
        const w = root.width, h = root.height;
        ctx.beginPath();
        ctx.rect(0, 0, w, h);
        ctx.moveTo(root.quad[0] * w, root.quad[1] * h);
        for (let i = 3; i >= 1; --i)
            ctx.lineTo(root.quad[i * 2] * w, root.quad[i * 2 + 1] * h);
        ctx.closePath();
        ctx.fillStyle = Theme.fade(Theme.cropBackground, 0x88 / 255);
        ctx.fill();
        ctx.beginPath();
        ctx.moveTo(root.quad[0] * w, root.quad[1] * h);
        for (let j = 1; j < 4; ++j)
            ctx.lineTo(root.quad[j * 2] * w, root.quad[j * 2 + 1] * h);
        ctx.closePath();
        ctx.lineWidth = 2.5;
        ctx.strokeStyle = Theme.scanCropGuide;
        ctx.stroke();
        for (let k = 0; k < 4; ++k) {
            const r = k === root.active ? 16 : 13;
            ctx.beginPath();
            ctx.arc(root.quad[k * 2] * w, root.quad[k * 2 + 1] * h, r, 0, 2 * Math.PI);
            ctx.globalAlpha = 0x55 / 255;
            ctx.fillStyle = Theme.scanCropGuide;
            ctx.fill();
            ctx.globalAlpha = 1;
            ctx.lineWidth = 3;
            ctx.strokeStyle = Theme.cropInk;
            ctx.stroke();
        }
    }
}
