// A slideshow in a clip of its own: the slides one after another in a w x h area, each coming in with its
// own effect and staying for its duration (or following its pan-and-zoom path); a video slide plays to
// its end. Styles place a show and draw captions and buttons around it; the show calls them back.
//
// Time is counted in frames of the movie (1000 / fps ms each), not read from the clock: a slideshow
// then shows the same picture at the same frame however busy the machine is.
//
// settings: {
//   name: the style's name, for the trace lines;
//   fps: the movie's frame rate;
//   speed: factor on every duration and effect speed (1 = as the slides say);
//   fitMode: scale word for slides without their own;
//   loop: rounds to play before stopping on the last slide (0 or less: endless);
//   pauseOnMouseOver: hold the rotation while the mouse is over the show;
//   videoPreview: a video slide shows its preview picture with a play button instead of playing at once;
//   link, target: the movie link, for slides without their own;
//   changed: function (show) after another slide came or the show paused, went on or ended;
//   caption: function (show, html) when the text to show changes ("" for none)
//
// Optional, for styles that dress each slide (none of them changes a show that does not set it):
//   mount: function (show, slot, box, slide, ok) returning {w, h}: each slide lives in a clip of its own,
//     the slot, with its medium (box) in slot.window. Once the medium has its size the style draws what
//     it likes in the slot, places and turns the slot, masks the window, and says how large the picture
//     window is in the window clip's units: the medium is fitted there, and the camera of pan and zoom
//     moves inside it (a path's points suppose a view of the show's size: a smaller window is best given
//     as that size, with the window clip scaled down). The slide's effect brings in the whole slot;
//   retire: function (show, slot) takes the slot of a slide that went out, instead of its removal (the
//     effect then brings the new slide in over it, leaving it as it is); its video is stopped first;
//   drift: a strength in % for an automatic camera move on photos without a pan-and-zoom path: each
//     slide gets a slow move of its own, which runs while it comes in, stays and goes out (slots are then
//     used too, so that a moving effect and the camera do not move the same clip).
// }

var LV_DEPTH_SHOW_SLIDES = 1;
var LV_DEPTH_SHOW_FRAME = 2;
var LV_DEPTH_SHOW_PLAY = 3;

function lvNewShow(parent, name, depth, x, y, w, h, slides, inner, settings) {
    var clip = parent.createEmptyMovieClip(name, depth);
    clip._x = x;
    clip._y = y;
    // Slides move in from outside the area and may be larger than it: the layer is cropped to it.
    var layer = clip.createEmptyMovieClip("slides", LV_DEPTH_SHOW_SLIDES);
    var frame = clip.createEmptyMovieClip("frame", LV_DEPTH_SHOW_FRAME);
    lvDrawRect(frame, 0, 0, w, h, 0xFFFFFF, 100);
    layer.setMask(frame);
    var show = {clip: clip, layer: layer, w: w, h: h, slides: slides, inner: inner, settings: settings,
                index: -1, box: null, outgoing: null, effect: null, path: null, phase: "idle", phaseStart: 0,
                clock: 0, paused: false, rounds: 0, nextDepth: 10, ended: false, captionHtml: null,
                video: "none", traced: {}, preloaded: null,
                mounted: settings.mount != undefined || settings.drift > 0, driftCount: 0};
    clip.onEnterFrame = function () {
        lvShowTick(show);
    };
    return show;
}

// Ends the show: its videos and their sound stop, and its clip goes.
function lvShowRemove(show) {
    lvStopVideo(show.box);
    lvStopVideo(show.outgoing);
    show.phase = "idle";
    show.clip.removeMovieClip();
}

// The clip that comes and goes for the slide whose medium is box: the box, or its slot.
function lvShowSlot(show, box) {
    return show.mounted ? box._parent._parent : box;
}

// Places the slide's medium at depth: in the layer, or in the window of a new slot there.
function lvShowPlace(show, slide, depth, ready) {
    var source = lvSlideSource(slide, show.inner, show.settings.videoPreview);
    if (!show.mounted) return lvPlaceMedium(show.layer, "slide" + depth, depth, source, show.inner, ready);
    var slot = show.layer.createEmptyMovieClip("slide" + depth, depth);
    lvPlaceMedium(slot.createEmptyMovieClip("window", 2), "medium", 1, source, show.inner, ready);
    return slot;
}

function lvShowSlide(show) {
    return show.index >= 0 ? show.slides[show.index] : null;
}

function lvShowChanged(show) {
    if (show.settings.changed != undefined) show.settings.changed(show);
}

function lvShowCaption(show, html) {
    // Pan and zoom asks every frame; the style hears only of changes.
    if (html == show.captionHtml) return;
    show.captionHtml = html;
    if (show.settings.caption != undefined) show.settings.caption(show, html);
}

function lvSlideCaption(slide) {
    if (slide.description == "") return slide.name;
    if (slide.name == "") return slide.description;
    return slide.name + "<br>" + slide.description;
}

function lvShowEffectMs(show, slide) {
    var speed = slide.speed > 0 ? slide.speed : 3;
    return Math.max(100, 3000 / speed) / show.settings.speed;
}

// The link a click on the slide opens: the point the camera last reached, the slide's, the movie's.
function lvShowLink(show, slide) {
    if (show.path != null) {
        var point = lvPanZoomPoint(show.path, show.clock - show.phaseStart);
        if (point.link != "") return {link: point.link, target: point.target};
    }
    if (slide.link != "") return {link: slide.link, target: slide.target};
    return {link: show.settings.link, target: show.settings.target};
}

function lvShowHasLink(show, slide) {
    if (slide.link != "" || show.settings.link != "") return true;
    for (var i = 0; i < slide.points.length; i++) {
        if (slide.points[i].link != "") return true;
    }
    return false;
}

function lvShowGoTo(show, index) {
    var count = show.slides.length;
    if (count == 0) return;
    index = (index % count + count) % count;
    // A slide still coming in is finished at once.
    if (show.effect != null) lvShowEndEffect(show);
    show.index = index;
    show.phase = "loading";
    show.ended = false;
    var slide = show.slides[index];
    var early = show.preloaded;
    show.preloaded = null;
    if (early != null && early.index == index) {
        // Loaded while the slide before was shown.
        early.wanted = true;
        if (early.done) lvShowSlideReady(show, slide, index, early.depth, early.medium, early.ok);
    } else {
        if (early != null) early.box.removeMovieClip();
        var depth = show.nextDepth;
        show.nextDepth += 2;
        lvShowPlace(show, slide, depth, function (box, ok) {
            lvShowSlideReady(show, slide, index, depth, box, ok);
        });
    }
    lvShowChanged(show);
}

// Loads the slide after the one on screen while that one is shown, out of sight, so that it can come in
// on time: the media of a gallery are files that take a moment to arrive.
function lvShowPreload(show) {
    var index = (show.index + 1) % show.slides.length;
    if (show.slides.length < 2 || show.preloaded != null) return;
    var slide = show.slides[index];
    // An embedded video would start its sound at once.
    if (slide.type == "flv" && show.inner && !show.settings.videoPreview) return;
    // box: what to remove when the slide is not wanted; medium: the box its medium is in (its slot's).
    var early = {index: index, depth: show.nextDepth, box: null, medium: null, ok: false, done: false, wanted: false};
    show.nextDepth += 2;
    show.preloaded = early;
    early.box = lvShowPlace(show, slide, early.depth, function (box, ok) {
        early.medium = box;
        early.ok = ok;
        early.done = true;
        if (early.wanted) {
            lvShowSlideReady(show, slide, index, early.depth, box, ok);
            return;
        }
        // A movie slide waits on its first frame, out of sight and silent, until its turn.
        box._visible = false;
        if (box.content._totalframes > 1) {
            box.content.gotoAndStop(1);
            box.lvHeld = true;
        }
    });
}

function lvShowSlideReady(show, slide, index, depth, box, ok) {
    if (index != show.index || show.phase != "loading") {
        // Another slide was chosen while this one loaded.
        lvShowSlot(show, box).removeMovieClip();
        return;
    }
    box._visible = true;
    if (box.lvHeld) {
        delete box.lvHeld;
        box.content.play();
    }
    var slot = lvShowSlot(show, box);
    var area = {w: show.w, h: show.h};
    if (show.settings.mount != undefined) area = show.settings.mount(show, slot, box, slide, ok);
    var panZoom = slide.effect == "panzoom" && slide.points.length > 0 && ok;
    var fitMode = slide.scalemode != "" ? slide.scalemode : show.settings.fitMode;
    if (panZoom) {
        show.path = lvStartPanZoom(box, slide, area.w, area.h);
    } else {
        show.path = null;
        lvFitMedium(box, area.w, area.h, fitMode);
        if (show.settings.drift > 0 && slide.type == "img" && ok) {
            // The move lasts the slide's time and both effects, its own and the next slide's.
            var moving = 2 * lvShowEffectMs(show, slide) + slide.duration * 1000 / show.settings.speed;
            box.lvDrift = {path: lvDriftPath(box, area.w, area.h, fitMode, show.settings.drift, show.driftCount++, moving),
                           start: show.clock};
        }
    }
    if (lvShowHasLink(show, slide)) {
        slot.onRelease = function () {
            var target = lvShowLink(show, slide);
            lvOpenLink(target.link, target.target);
        };
    }
    show.outgoing = show.box;
    show.box = box;
    var effect = panZoom ? "panzoom" : slide.effect;
    var leaving = show.outgoing != null && show.settings.retire == undefined ? lvShowSlot(show, show.outgoing) : null;
    show.effect = lvTransition(effect, slot, leaving, show.layer, depth + 1, show.w, show.h);
    show.effect.duration = panZoom || effect == "noeffect" ? 0 : lvShowEffectMs(show, slide);
    show.phase = "effect";
    show.phaseStart = show.clock;
    show.video = "none";
    if (slide.type == "flv" && ok) {
        if (show.settings.videoPreview) lvShowPlayButton(show, true);
        else if (show.inner) show.video = "playing";
        else lvShowStartVideo(show);
    }
    if (show.paused) lvPauseMedium(box, true);
    if (show.traced[index] == undefined) {
        show.traced[index] = true;
        var size = "missing";
        if (ok) {
            var bounds = box.content.getBounds(box.content);
            size = Math.round(bounds.xMax - bounds.xMin) + "x" + Math.round(bounds.yMax - bounds.yMin);
        }
        trace(show.settings.name + ": slide " + (index + 1) + "/" + show.slides.length + " " + slide.src + " " + size +
              " " + show.effect.name);
    }
    lvShowCaption(show, lvSlideCaption(slide));
    lvShowChanged(show);
    lvShowPreload(show);
}

// A video slide plays: streamed from its file over the preview picture (gallery mode), or the exported
// clip with its sound attached over the preview (slideshow mode after a click on the play button).
function lvShowStartVideo(show) {
    var box = show.box;
    var slide = lvShowSlide(show);
    lvShowPlayButton(show, false);
    var started = show.inner ? lvAttachVideo(box, slide.src) : lvStreamVideo(box, slide.src);
    show.video = started ? "playing" : "none";
    if (started) trace(show.settings.name + ": video " + slide.src + " started");
    if (show.paused) lvPauseMedium(box, true);
}

function lvShowPlayButton(show, visible) {
    if (!visible) {
        show.clip.lvPlay.removeMovieClip();
        return;
    }
    var button = lvNewButton(show.clip, "lvPlay", LV_DEPTH_SHOW_PLAY, function (b) {
        lvDrawCircle(b, 0, 0, 28, 0x000000, 60);
        b.beginFill(0xFFFFFF, 100);
        b.moveTo(-9, -14);
        b.lineTo(15, 0);
        b.lineTo(-9, 14);
        b.lineTo(-9, -14);
        b.endFill();
    }, function () {
        lvShowStartVideo(show);
    });
    // Over the middle of the picture: a style that dresses its slides may place it off the show's middle.
    var middle = {x: show.w / 2, y: show.h / 2};
    if (show.mounted && show.box != null) {
        var bounds = show.box.getBounds(show.clip);
        if (bounds.xMax > bounds.xMin) middle = {x: (bounds.xMin + bounds.xMax) / 2, y: (bounds.yMin + bounds.yMax) / 2};
    }
    button._x = middle.x;
    button._y = middle.y;
}

function lvShowEndEffect(show) {
    show.effect.finish();
    show.effect = null;
    if (show.outgoing != null) {
        lvStopVideo(show.outgoing);
        if (show.settings.retire != undefined) {
            lvPauseMedium(show.outgoing, true);
            show.settings.retire(show, lvShowSlot(show, show.outgoing));
        } else {
            lvShowSlot(show, show.outgoing).removeMovieClip();
        }
        show.outgoing = null;
    }
    show.phase = "showing";
    show.phaseStart = show.clock;
}

// Whether the slide on screen has been shown long enough; a playing video also has to reach its end.
function lvShowSlideDone(show, slide, shown) {
    if (show.path != null) return shown >= show.path.total;
    if (shown < slide.duration * 1000 / show.settings.speed) return false;
    if (show.video == "playing") return lvVideoFinished(show.box);
    return true;
}

function lvShowMouseInside(show) {
    var x = show.clip._xmouse;
    var y = show.clip._ymouse;
    return x >= 0 && y >= 0 && x < show.w && y < show.h;
}

// A slide that comes in finishes coming in even while the show is paused; only the time a slide stays
// stands still.
function lvShowTick(show) {
    if (show.phase == "loading" || show.phase == "idle") return;
    var frame = 1000 / show.settings.fps;
    lvShowDrift(show, show.box);
    lvShowDrift(show, show.outgoing);
    if (show.phase == "effect") {
        show.clock += frame;
        var coming = show.clock - show.phaseStart;
        if (coming >= show.effect.duration) lvShowEndEffect(show);
        else show.effect.apply(coming / show.effect.duration);
        return;
    }
    if (show.paused || (show.settings.pauseOnMouseOver && lvShowMouseInside(show))) return;
    show.clock += frame;
    var shown = show.clock - show.phaseStart;
    var slide = lvShowSlide(show);
    if (show.path != null) {
        var point = lvMovePanZoom(show.path, show.box, shown);
        lvShowCaption(show, point.text != "" ? point.text : lvSlideCaption(slide));
    }
    if (lvShowSlideDone(show, slide, shown)) lvShowNext(show, true);
}

// The automatic camera of a box, where the show's clock has it.
function lvShowDrift(show, box) {
    if (box != null && box.lvDrift != undefined) lvMovePanZoom(box.lvDrift.path, box, show.clock - box.lvDrift.start);
}

// The next slide; an automatic step from the last slide counts a round, and the show stops on that
// slide once the loop count is reached.
function lvShowNext(show, automatic) {
    if (automatic && show.index == show.slides.length - 1) {
        show.rounds++;
        if (show.slides.length < 2 || (show.settings.loop > 0 && show.rounds >= show.settings.loop)) {
            show.phase = "idle";
            show.ended = true;
            lvShowChanged(show);
            return;
        }
    }
    lvShowGoTo(show, show.index + 1);
}

function lvShowPrevious(show) {
    lvShowGoTo(show, show.index - 1);
}

function lvShowSetPaused(show, paused) {
    show.paused = paused;
    lvPauseMedium(show.box, paused);
    // Play after the end starts a new round.
    if (!paused && show.ended) {
        show.rounds = 0;
        lvShowGoTo(show, show.index + 1);
    }
    lvShowChanged(show);
}
