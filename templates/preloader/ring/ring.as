// The look of "Ring", shared by Ring and Ring_Ext: an arc that closes clockwise from twelve o'clock into a
// full ring over a faint track, with the percentage inside when the ring leaves room for it.

// Strokes the part of a circle around (0, 0) between two shares of a turn, counted clockwise from the top.
function lvStrokeArc(clip, radius, fromShare, toShare, thickness, color) {
    if (toShare <= fromShare) return;
    var start = -Math.PI / 2 + fromShare * 2 * Math.PI;
    var sweep = (toShare - fromShare) * 2 * Math.PI;
    // No curve spans more than an eighth of a turn: a quadratic curve strays from the circle beyond that.
    var steps = Math.ceil(sweep / (Math.PI / 4));
    var step = sweep / steps;
    var control = radius / Math.cos(step / 2);
    clip.lineStyle(thickness, color, 100);
    clip.moveTo(Math.cos(start) * radius, Math.sin(start) * radius);
    for (var i = 1; i <= steps; i++) {
        var angle = start + i * step;
        var middle = angle - step / 2;
        clip.curveTo(Math.cos(middle) * control, Math.sin(middle) * control, Math.cos(angle) * radius,
                     Math.sin(angle) * radius);
    }
    clip.lineStyle();
}

// Draws the empty ring centred on (centreX, centreY) of parent; lvShowRing fills it in.
function lvNewRing(parent, depth, centreX, centreY, params, color, backdrop) {
    var holder = parent.createEmptyMovieClip("ringHolder", depth);
    holder._x = centreX;
    holder._y = centreY;
    var radius = lvParamNumber(params, "Ring.Radius", 10, 50);
    var thickness = lvParamNumber(params, "Ring.Thickness", 1, 16);
    lvStrokeArc(holder.createEmptyMovieClip("track", 1), radius, 0, 1, thickness, lvMixColor(color, backdrop, 0.2));
    var state = {arc: holder.createEmptyMovieClip("arc", 2), radius: radius, thickness: thickness, color: color,
                 label: null, textSize: 0, shown: -1};
    var room = radius - thickness / 2 - 3;
    if (room >= 9) {
        state.textSize = Math.min(Math.round(room * 0.62), 26);
        var fieldHeight = Math.round(state.textSize * 1.35) + 4;
        state.label = lvNewTextField(holder, "label", 3, -room, -Math.round(fieldHeight / 2), room * 2, fieldHeight);
        state.label.wordWrap = false;
    }
    return state;
}

function lvShowRing(state, share) {
    var percent = Math.floor(share * 100);
    // Redrawn only when the figure changes: a hundred steps look smooth and spare the player.
    if (percent == state.shown) return;
    state.shown = percent;
    state.arc.clear();
    lvStrokeArc(state.arc, state.radius, 0, share, state.thickness, state.color);
    if (state.label != null) {
        lvSetText(state.label, "<b>" + percent + "%</b>", "", "_sans", state.textSize, state.color, "center");
    }
}
