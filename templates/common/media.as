// Slide media in a clip: attached from the movie's library under its export name when the gallery was put
// into the movie, loaded from its address when the gallery file lies beside the movie.

// A new clip holder[name] at depth whose child "content" shows the medium. ready(box, ok) runs once the
// medium has its size: at once for an attached one, after loading for a file; ok is false when the
// medium cannot be shown (no such export, a file that does not load within 20 seconds).
function lvPlaceMedium(holder, name, depth, source, inner, ready) {
    var box = holder.createEmptyMovieClip(name, depth);
    if (source == undefined || source == "") {
        ready(box, false);
        return box;
    }
    if (inner) {
        var attached = box.attachMovie(source, "content", 1);
        ready(box, attached != undefined);
        return box;
    }
    box.createEmptyMovieClip("content", 1);
    box.content.loadMovie(source);
    box.lvStarted = getTimer();
    box.lvLoadedAt = -1;
    box.onEnterFrame = function () {
        var content = this.content;
        var total = content.getBytesTotal();
        var now = getTimer();
        if (total > 0 && content.getBytesLoaded() >= total && this.lvLoadedAt < 0) this.lvLoadedAt = now;
        // A loaded movie may show nothing in its first frame: give it a moment to get a size.
        if (this.lvLoadedAt >= 0 && (content._width > 0 || now - this.lvLoadedAt > 1000)) {
            delete this.onEnterFrame;
            ready(this, true);
        } else if (now - this.lvStarted > 20000) {
            delete this.onEnterFrame;
            ready(this, false);
        }
    };
    return box;
}

// Scales and centres the box's content in the w x h area at the box's origin: "scaletofill" covers the
// area (the caller crops), "noscale" keeps the size, anything else fits the whole medium inside.
function lvFitMedium(box, w, h, mode) {
    var content = box.content;
    if (content == undefined) return;
    content._xscale = 100;
    content._yscale = 100;
    var bounds = content.getBounds(content);
    var cw = bounds.xMax - bounds.xMin;
    var ch = bounds.yMax - bounds.yMin;
    if (!(cw > 0 && ch > 0)) return;
    var scale = 1;
    if (mode == "scaletofill") scale = Math.max(w / cw, h / ch);
    else if (mode != "noscale") scale = Math.min(w / cw, h / ch);
    content._xscale = scale * 100;
    content._yscale = scale * 100;
    content._x = (w - cw * scale) / 2 - bounds.xMin * scale;
    content._y = (h - ch * scale) / 2 - bounds.yMin * scale;
}

// The medium a slide shows: a video is its exported clip in the movie, its preview picture from a file
// (a timeline cannot create a video display by script).
function lvSlideSource(slide, inner) {
    if (slide.type == "flv" && !inner && slide.previewsrc != "") return slide.previewsrc;
    return slide.src;
}

// A scale mode word from a style's choice ("fit", "fill", "none").
function lvScaleModeOf(choice) {
    if (choice == "fill") return "scaletofill";
    if (choice == "none") return "noscale";
    return "scaletofit";
}
