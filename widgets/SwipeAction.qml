import QtQml

// One action uncovered by swiping a row.
QtObject {
    property string glyph
    property string label
    property var tone: undefined
    property bool destructive: false

    signal triggered
}
