// The look of "Dots", shared by Dots and Dots_Ext: a row of faint dots that fill one after another from
// the left, each growing from its centre while its share of the movie arrives.

// Sets up the row centred on (centreX, centreY) of parent, at most maxWidth wide.
function lvNewDots(parent, depth, centreX, centreY, maxWidth, params, color, backdrop) {
    var holder = parent.createEmptyMovieClip("dotsHolder", depth);
    var count = lvParamNumber(params, "Dots.Count", 3, 16);
    // Many large dots would run off a small movie: they shrink to the room there is. Half a dot between
    // two dots makes the row count 1.5 dots for each dot but the last.
    var size = Math.min(lvParamNumber(params, "Dots.Size", 4, 24), maxWidth / (count * 1.5 - 0.5));
    var pitch = size * 1.5;
    holder._x = Math.round(centreX - (pitch * (count - 1)) / 2);
    holder._y = Math.round(centreY);
    var state = {fills: [], count: count, shown: -1};
    var faint = lvMixColor(color, backdrop, 0.22);
    for (var i = 0; i < count; i++) {
        lvDrawCircle(holder.createEmptyMovieClip("hole" + i, 2 * i + 1), i * pitch, 0, size / 2, faint, 100);
        var fill = holder.createEmptyMovieClip("fill" + i, 2 * i + 2);
        lvDrawCircle(fill, 0, 0, size / 2, color, 100);
        fill._x = i * pitch;
        fill._xscale = 0;
        fill._yscale = 0;
        state.fills.push(fill);
    }
    return state;
}

function lvShowDots(state, share) {
    var filled = share * state.count;
    // Rounded to a hundredth of a dot, so an unchanged share does no work.
    var step = Math.floor(filled * 100);
    if (step == state.shown) return;
    state.shown = step;
    for (var i = 0; i < state.count; i++) {
        var part = Math.max(0, Math.min(1, filled - i));
        state.fills[i]._xscale = part * 100;
        state.fills[i]._yscale = part * 100;
    }
}
