// Pan and zoom: a camera visits the slide's anchor points in order, pausing at each and moving on to the
// next. A point's x and y are positions in the picture scaled to just cover the frame; at a point of
// scale c the frame shows the region of (w, h) * 100 / c around it.

// Scales the box's content to cover the frame with its top left corner at the box's origin, and returns
// the path with its total time in ms.
function lvStartPanZoom(box, points, w, h) {
    var content = box.content;
    content._xscale = 100;
    content._yscale = 100;
    var bounds = content.getBounds(content);
    var cw = bounds.xMax - bounds.xMin;
    var ch = bounds.yMax - bounds.yMin;
    var cover = cw > 0 && ch > 0 ? Math.max(w / cw, h / ch) : 1;
    content._xscale = cover * 100;
    content._yscale = cover * 100;
    content._x = -bounds.xMin * cover;
    content._y = -bounds.yMin * cover;
    var total = 0;
    for (var i = 0; i < points.length; i++) {
        if (i > 0) total += Math.max(points[i].move, 0) * 1000;
        total += Math.max(points[i].pause, 0) * 1000;
    }
    var path = {points: points, total: total, w: w, h: h};
    lvMovePanZoom(path, box, 0);
    return path;
}

// Where the camera is after t ms: {from, to, p} with p the share of the move from point "from" to "to".
function lvPanZoomAt(path, t) {
    var points = path.points;
    for (var i = 0; i < points.length; i++) {
        if (i > 0) {
            var move = Math.max(points[i].move, 0) * 1000;
            if (t < move) return {from: i - 1, to: i, p: t / move};
            t -= move;
        }
        var pause = Math.max(points[i].pause, 0) * 1000;
        if (t < pause || i == points.length - 1) return {from: i, to: i, p: 0};
        t -= pause;
    }
    return {from: 0, to: 0, p: 0};
}

// The point the camera last reached (its text and link are the ones shown).
function lvPanZoomPoint(path, t) {
    var at = lvPanZoomAt(path, t);
    return path.points[at.from];
}

function lvMovePanZoom(path, box, t) {
    var at = lvPanZoomAt(path, t);
    var a = path.points[at.from];
    var b = path.points[at.to];
    var p = lvEase(at.p);
    var x = a.x + (b.x - a.x) * p;
    var y = a.y + (b.y - a.y) * p;
    var scale = Math.max(a.scale + (b.scale - a.scale) * p, 1);
    box._xscale = scale;
    box._yscale = scale;
    box._x = path.w / 2 - x * scale / 100;
    box._y = path.h / 2 - y * scale / 100;
    box._alpha = a.alpha + (b.alpha - a.alpha) * p;
    return a;
}
