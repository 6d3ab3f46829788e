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

// The medium a slide shows first: a video is its exported clip in the movie, or its preview picture
// when it is streamed from a file (gallery mode) or waits for a click on its play button (videoPreview).
function lvSlideSource(slide, inner, videoPreview) {
    if (slide.type == "flv" && (!inner || videoPreview) && slide.previewsrc != "") return slide.previewsrc;
    return slide.src;
}

// The area of the box's content in the box.
function lvContentArea(box) {
    var bounds = box.content.getBounds(box);
    return {x: bounds.xMin, y: bounds.yMin, w: bounds.xMax - bounds.xMin, h: bounds.yMax - bounds.yMin};
}

// Lays a clip over the box's content (the video over its preview picture).
function lvCoverContent(box, clip) {
    var area = lvContentArea(box);
    if (area.w > 0 && area.h > 0) {
        clip._x = area.x;
        clip._y = area.y;
        clip._width = area.w;
        clip._height = area.h;
    }
}

// Slideshow mode: the exported clip of the video, which plays its frames with their sound, over the
// preview. False when the movie has no such clip.
function lvAttachVideo(box, exportName) {
    var clip = box.attachMovie(exportName, "video", 5);
    if (clip == undefined) return false;
    lvCoverContent(box, clip);
    return true;
}

// Gallery mode: the video file streamed into the movie's video display (compiled into the style with
// `asc --video-display lvVideoDisplay`), over the preview, with its sound. False when there is no display.
function lvStreamVideo(box, address) {
    var display = box.attachMovie("lvVideoDisplay", "video", 5);
    if (display == undefined) return false;
    lvCoverContent(box, display);
    var connection = new NetConnection();
    connection.connect(null);
    var stream = new NetStream(connection);
    display.video.attachVideo(stream);
    var sound = box.createEmptyMovieClip("sound", 6);
    sound.attachAudio(stream);
    box.lvStream = stream;
    box.lvStreamDone = false;
    box.lvStreamStarted = getTimer();
    box.lvStreamBuffered = false;
    stream.onStatus = function (info) {
        if (info.code == "NetStream.Buffer.Full") box.lvStreamBuffered = true;
        if (info.code == "NetStream.Play.Stop" || info.code == "NetStream.Play.StreamNotFound") box.lvStreamDone = true;
    };
    stream.play(address);
    return true;
}

// Whether the box's video has played to its end (a file that never arrives counts as ended after
// 20 seconds).
function lvVideoFinished(box) {
    if (box.lvStream != undefined) {
        if (!box.lvStreamBuffered && getTimer() - box.lvStreamStarted > 20000) return true;
        return box.lvStreamDone;
    }
    var clip = box.video != undefined ? box.video : box.content;
    return clip._totalframes <= 1 || clip._currentframe >= clip._totalframes;
}

function lvStopVideo(box) {
    if (box == null || box.lvStream == undefined) return;
    box.lvStream.close();
    delete box.lvStream;
}

// Holds or goes on with whatever moves by itself in the box: a streamed video, a video or SWF clip.
function lvPauseMedium(box, paused) {
    if (box == null) return;
    if (box.lvStream != undefined) {
        box.lvStream.pause(paused);
        return;
    }
    var clip = box.video != undefined ? box.video : box.content;
    if (clip == undefined || clip._totalframes <= 1) return;
    if (paused) clip.stop();
    else if (clip._currentframe < clip._totalframes) clip.play();
}

// A scale mode word from a style's choice ("fit", "fill", "none").
function lvScaleModeOf(choice) {
    if (choice == "fill") return "scaletofill";
    if (choice == "none") return "noscale";
    return "scaletofit";
}
