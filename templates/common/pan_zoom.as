// Pan and zoom: a camera visits the slide's anchor points in order, pausing at each and moving on to the
// next. The points are positions in the picture as the anchor editor showed it: scaled to just cover the
// frame at an image zoom of 100, zoom / 100 times that at another zoom, or at its own pixel size when the
// zoom is -1. At a point of scale c the frame shows the region of (w, h) * 100 / c around the point.

// How many of the box content's own units make one unit of the points' picture.
function lvPanZoomUnit(slide, cw, ch, w, h) {
    var zoom = slide.imagezoom;
    if (zoom > 0) return Math.max(w / cw, h / ch) * zoom / 100;
    // At its own size: the prepared picture may have been made smaller than the file the points were
    // placed on.
    if (slide.imagewidth > 0) return slide.imagewidth / cw;
    return 1;
}

// Scales the box's content into the points' picture with its top left corner at the box's origin, and
// returns the path with its total time in ms.
function lvStartPanZoom(box, slide, w, h) {
    var content = box.content;
    content._xscale = 100;
    content._yscale = 100;
    var bounds = content.getBounds(content);
    var cw = bounds.xMax - bounds.xMin;
    var ch = bounds.yMax - bounds.yMin;
    var unit = cw > 0 && ch > 0 ? lvPanZoomUnit(slide, cw, ch, w, h) : 1;
    content._xscale = unit * 100;
    content._yscale = unit * 100;
    content._x = -bounds.xMin * unit;
    content._y = -bounds.yMin * unit;
    var points = slide.points;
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
