import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// qmllint disable

// "Potong": the range's ends and length, the range slider and the note that nothing is
// re-encoded.
ColumnLayout {
    // The editor screen: its colours, its state and its player actions.
    required property Item page

    spacing: Theme.spaceS

    RowLayout {
        Layout.fillWidth: true

        VideoPanelLabel {
            text: page.editor.clock(page.editor.trimStart)
        }
        VideoPanelLabel {
            objectName: "videoTrimLine"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: page.editor.trimLine
            font.bold: true
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
        }
        VideoPanelLabel {
            text: page.editor.clock(page.editor.trimEnd)
        }
    }
    RangeSlider {
        id: range

        objectName: "videoTrimSlider"
        Layout.fillWidth: true
        from: 0
        to: Math.max(page.editor.duration, 0.1)
        Material.accent: page.accent
        first.onMoved: range.propose()
        second.onMoved: range.propose()
        Accessible.name: page.editor.clock(page.editor.trimStart) + " – " + page.editor.clock(page.editor.trimEnd)

        // Set after every change rather than bound: a bound value is clamped to the old
        // bounds when it changes together with them.
        Component.onCompleted: range.setValues(page.editor.trimStart, page.editor.trimEnd)

        Connections {
            target: page.editor

            // After the bounds have followed the same change.
            function onChanged() {
                Qt.callLater(range.sync);
            }
        }

        function sync() {
            range.setValues(page.editor.trimStart, page.editor.trimEnd);
        }
        function propose() {
            const to = page.editor.setTrim(range.first.value, range.second.value);
            if (to >= 0)
                page.pauseAt(to);
            // The slider shows the kept range, also when the proposal was changed or refused.
            range.setValues(page.editor.trimStart, page.editor.trimEnd);
        }
    }
    VideoPanelLabel {
        Layout.fillWidth: true
        text: "Potongan diputar tanpa render ulang (video asli diunggah utuh, maks. 100 MB)."
        color: page.faint
        font: Theme.helper
    }
    Item {
        Layout.fillHeight: true
    }
}
