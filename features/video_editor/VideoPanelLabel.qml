import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.VideoEditor

// qmllint disable

// A white text of the editor's panels.
Label {
    textFormat: Text.PlainText
    color: Theme.studioWhite
    wrapMode: Text.WordWrap
}
