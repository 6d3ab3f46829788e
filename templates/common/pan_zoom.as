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
    var p = path.linear ? at.p : lvEase(at.p);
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

// An automatic camera for a photo without a path of its own, as a path of two points over ms: a slow zoom
// in, a pan or a zoom out by strength % of the picture, the direction turning from one variant to the
// next so that two slides in a row never move alike. The picture keeps the fit it would have standing
// still, and the camera never shows past its edges (a fitted picture only zooms).
var LV_DRIFT_DIRECTIONS = [[1, 0], [-1, 1], [0, -1], [1, 1], [-1, 0], [1, -1], [0, 1], [-1, -1]];

function lvDriftPath(box, w, h, fitMode, strength, variant, ms) {
    var bounds = box.content.getBounds(box.content);
    var cw = bounds.xMax - bounds.xMin;
    var ch = bounds.yMax - bounds.yMin;
    if (!(cw > 0 && ch > 0)) {
        cw = w;
        ch = h;
    }
    var cover = Math.max(w / cw, h / ch);
    var unit = cover;
    if (fitMode == "noscale") unit = 1;
    else if (fitMode != "scaletofill") unit = Math.min(w / cw, h / ch);
    var pw = cw * unit;
    var ph = ch * unit;
    var direction = LV_DRIFT_DIRECTIONS[variant % LV_DRIFT_DIRECTIONS.length];
    var kind = variant % 3;
    var close = 100 + strength;
    // Zoom in to a side, pan across while closing in a little, or zoom out from a side.
    var from = lvDriftPoint(pw, ph, w, h, kind == 0 ? 100 : (kind == 1 ? 100 + strength / 2 : close), direction,
                            kind == 0 ? 0 : (kind == 1 ? -1 : 1));
    var to = lvDriftPoint(pw, ph, w, h, kind == 2 ? 100 : close, direction, kind == 2 ? 0 : 1);
    from.move = 0;
    to.move = ms / 1000;
    var slide = {imagezoom: 100 * unit / cover, imagewidth: 0, points: [from, to]};
    var path = lvStartPanZoom(box, slide, w, h);
    path.linear = true;
    return path;
}

// A camera point at scale %, its centre moved from the picture's middle by share (-1 to 1) of the room
// the view leaves in the direction.
function lvDriftPoint(pw, ph, w, h, scale, direction, share) {
    var roomX = Math.max(0, (pw - w * 100 / scale) / 2);
    var roomY = Math.max(0, (ph - h * 100 / scale) / 2);
    return {x: pw / 2 + direction[0] * share * roomX, y: ph / 2 + direction[1] * share * roomY, scale: scale,
            alpha: 100, pause: 0, text: "", link: "", target: ""};
}
