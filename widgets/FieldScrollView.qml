import QtQuick
import QtQuick.Controls

// The scrolling frame of a multi-line field. It takes the wheel only while the field's text is
// taller than the frame: a stock scroll view takes every wheel over it, so over a field that
// has nothing to scroll the page around it did not move.
ScrollView {
    wheelEnabled: contentHeight > availableHeight + 0.5
}
