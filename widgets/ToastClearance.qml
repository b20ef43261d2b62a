pragma Singleton
import QtQml

// The bars along the bottom of a page (a form's action bar, the navigation bar) that the window's
// floating toast stays above, so that it never covers their buttons.
QtObject {
    property var bars: []

    function add(bar: QtObject) {
        if (bars.indexOf(bar) < 0)
            bars = bars.concat([bar]);
    }
    function remove(bar: QtObject) {
        bars = bars.filter(other => other !== bar);
    }
}
