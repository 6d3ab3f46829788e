// Style "Simple": the slides one after another over the whole movie, each coming in with its own effect
// and staying for its duration (or following its pan-and-zoom path), its title in a caption bar, with
// previous / pause / next buttons. Runs as a clip of the published movie, so it only uses its own
// timeline (never _root).
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/gallery_data.as"
#include "../../common/media.as"
#include "../../common/ui.as"
#include "transitions.as"
#include "pan_zoom.as"

stop();
var lvTimeline = this;
var lvStyleName = "Simple";
var lvParams = lvReadParams(SIMPLE_PARAMS_DEFINE, ParamsValue);
var lvMovie = lvReadMovieParams(globalMovieParamXML, Stage.width, Stage.height);
var W = lvMovie.width;
var H = lvMovie.height;

var LV_DEPTH_BACKGROUND = 1;
var LV_DEPTH_SLIDES = 2;
var LV_DEPTH_FRAME_MASK = 3;
var LV_DEPTH_CAPTION = 4;
var LV_DEPTH_TITLE = 5;
var LV_DEPTH_BUTTONS = 6;
var LV_DEPTH_CLOCK = 7;
var LV_DEPTH_NAME = 8;

var lvBackground = lvTimeline.createEmptyMovieClip("lvBackground", LV_DEPTH_BACKGROUND);
lvDrawRect(lvBackground, 0, 0, W, H, lvParamColor(lvParams, "Bg.Color"), 100);

// Slides move in from outside the frame and may be larger than it: the layer is cropped to the frame.
var lvLayer = lvTimeline.createEmptyMovieClip("lvSlides", LV_DEPTH_SLIDES);
var lvFrameMask = lvTimeline.createEmptyMovieClip("lvFrameMask", LV_DEPTH_FRAME_MASK);
lvDrawRect(lvFrameMask, 0, 0, W, H, 0xFFFFFF, 100);
lvLayer.setMask(lvFrameMask);

var lvSpeed = lvParamNumber(lvParams, "Slides.Speed", 25, 400) / 100;
var lvDefaultScaleMode = lvScaleModeOf(lvParamChoice(lvParams, "Slides.ScaleMode"));
var lvCaptionAtTop = lvParamChoice(lvParams, "Caption.Position") == "top";

// ---- caption bar
var lvCaption = lvTimeline.createEmptyMovieClip("lvCaption", LV_DEPTH_CAPTION);
var lvCaptionBar = lvCaption.createEmptyMovieClip("bar", 1);
var lvCaptionField = lvNewTextField(lvCaption, "field", 2, 8, 4, W - 16, 20);
lvCaptionField.autoSize = "left";
lvCaption._visible = false;

var lvCaptionHtml = null;

function lvShowCaption(html) {
    // Pan and zoom asks every frame; the text is only set again when it changes.
    if (html == lvCaptionHtml) return;
    lvCaptionHtml = html;
    if (!lvParamBool(lvParams, "Caption.Show") || html == "") {
        lvCaption._visible = false;
        return;
    }
    var size = lvParamNumber(lvParams, "Caption.FontSize", 8, 48);
    lvSetText(lvCaptionField, html, "Caption.Font", lvParamText(lvParams, "Caption.Font"), size,
              lvParamColor(lvParams, "Caption.TextColor"), "left");
    var barHeight = Math.min(Math.max(lvCaptionField._height + 8, size + 12), H / 2);
    lvCaptionBar.clear();
    lvDrawRect(lvCaptionBar, 0, 0, W, barHeight, lvParamColor(lvParams, "Caption.BarColor"),
               lvParamNumber(lvParams, "Caption.BarAlpha", 0, 100));
    lvCaption._y = lvCaptionAtTop ? 0 : H - barHeight;
    lvCaption._visible = true;
}

function lvSlideCaption(slide) {
    if (slide.description == "") return slide.name;
    if (slide.name == "") return slide.description;
    return slide.name + "<br>" + slide.description;
}

// ---- title
var lvTitle = lvParamText(lvParams, "Title.Text");
if (lvTitle != "") {
    var lvTitleField = lvNewTextField(lvTimeline, "lvTitleText", LV_DEPTH_TITLE, 8, 0, W - 100, 30);
    lvTitleField.autoSize = "left";
    lvSetText(lvTitleField, lvTitle, "Caption.Font", lvParamText(lvParams, "Caption.Font"),
              lvParamNumber(lvParams, "Caption.FontSize", 8, 48) + 4, lvParamColor(lvParams, "Caption.TextColor"),
              "left");
    lvTitleField._y = lvCaptionAtTop ? H - lvTitleField._height - 4 : 4;
}

// ---- the player
var lvSlides = [];
var lvInner = false;
var lvIndex = -1;
var lvBox = null;        // the slide on screen (or coming in)
var lvOutgoing = null;   // the slide it replaces, while the effect runs
var lvEffect = null;
var lvPath = null;       // the pan-and-zoom path of the slide on screen
var lvPhase = "idle";    // "loading", "effect", "showing", "idle"
var lvPhaseStart = 0;
var lvClockTime = 0;     // play time in ms; stands still while paused
var lvLastTimer = getTimer();
var lvPaused = false;
var lvRounds = 0;
var lvNextDepth = 1;
var lvTraced = 0;

function lvPausedNow() {
    if (lvPaused) return true;
    if (!lvMovie.pauseOnMouseOver) return false;
    var x = lvTimeline._xmouse;
    var y = lvTimeline._ymouse;
    return x >= 0 && y >= 0 && x < W && y < H;
}

function lvEffectMs(slide) {
    var speed = slide.speed > 0 ? slide.speed : 3;
    return Math.max(100, 3000 / speed) / lvSpeed;
}

function lvSlideLink(slide) {
    if (lvPath != null) {
        var point = lvPanZoomPoint(lvPath, lvClockTime - lvPhaseStart);
        if (point.link != "") return {link: point.link, target: point.target};
    }
    if (slide.link != "") return {link: slide.link, target: slide.target};
    return {link: lvMovie.link, target: lvMovie.target};
}

function lvHasLink(slide) {
    if (slide.link != "" || lvMovie.link != "") return true;
    for (var i = 0; i < slide.points.length; i++) {
        if (slide.points[i].link != "") return true;
    }
    return false;
}

function lvGoTo(index) {
    if (lvSlides.length == 0) return;
    index = (index + lvSlides.length) % lvSlides.length;
    // A slide still coming in is finished at once.
    if (lvEffect != null) lvEndEffect();
    lvIndex = index;
    lvPhase = "loading";
    var slide = lvSlides[index];
    var depth = lvNextDepth;
    lvNextDepth += 2;
    lvPlaceMedium(lvLayer, "slide" + depth, depth, lvSlideSource(slide, lvInner), lvInner, function (box, ok) {
        lvSlideReady(slide, index, depth, box, ok);
    });
}

function lvSlideReady(slide, index, depth, box, ok) {
    if (index != lvIndex) {
        // Another slide was chosen while this one loaded.
        box.removeMovieClip();
        return;
    }
    var panZoom = slide.effect == "panzoom" && slide.points.length > 0 && ok;
    if (panZoom) lvPath = lvStartPanZoom(box, slide.points, W, H);
    else {
        lvPath = null;
        lvFitMedium(box, W, H, slide.scalemode != "" ? slide.scalemode : lvDefaultScaleMode);
    }
    if (lvTraced < lvSlides.length) {
        lvTraced++;
        var size = "missing";
        if (ok) {
            var bounds = box.content.getBounds(box.content);
            size = Math.round(bounds.xMax - bounds.xMin) + "x" + Math.round(bounds.yMax - bounds.yMin);
        }
        trace(lvStyleName + ": slide " + (index + 1) + "/" + lvSlides.length + " " + slide.src + " " + size);
    }
    if (lvHasLink(slide)) {
        box.onRelease = function () {
            var target = lvSlideLink(slide);
            lvOpenLink(target.link, target.target);
        };
    }
    lvOutgoing = lvBox;
    lvBox = box;
    lvEffect = lvTransition(panZoom ? "panzoom" : slide.effect, box, lvOutgoing, lvLayer, depth + 1, W, H);
    lvEffect.duration = panZoom || slide.effect == "noeffect" ? 0 : lvEffectMs(slide);
    lvPhase = "effect";
    lvPhaseStart = lvClockTime;
    if (lvPaused) lvPlayMedium(false);
    lvShowCaption(lvSlideCaption(slide));
}

function lvEndEffect() {
    lvEffect.finish();
    lvEffect = null;
    if (lvOutgoing != null) {
        lvOutgoing.removeMovieClip();
        lvOutgoing = null;
    }
    lvPhase = "showing";
    lvPhaseStart = lvClockTime;
}

// Whether the slide on screen has been shown long enough.
function lvSlideDone(slide, shown) {
    if (lvPath != null) return shown >= lvPath.total;
    if (shown < slide.duration * 1000 / lvSpeed) return false;
    // A video slide plays to its end.
    var content = lvBox.content;
    if (slide.type == "flv" && lvInner && content._totalframes > 1) return content._currentframe >= content._totalframes;
    return true;
}

function lvPlayMedium(play) {
    if (lvBox == null || lvBox.content == undefined || lvBox.content._totalframes <= 1) return;
    if (play) lvBox.content.play();
    else lvBox.content.stop();
}

function lvTick() {
    var now = getTimer();
    // A frame that took very long (a loading page) does not skip the rest of an effect.
    var step = Math.min(now - lvLastTimer, 250);
    lvLastTimer = now;
    if (lvPausedNow()) return;
    lvClockTime += step;
    var shown = lvClockTime - lvPhaseStart;
    var slide = lvSlides[lvIndex];
    if (lvPhase == "effect") {
        if (shown >= lvEffect.duration) lvEndEffect();
        else lvEffect.apply(shown / lvEffect.duration);
    }
    if (lvPhase == "showing") {
        if (lvPath != null) {
            var point = lvMovePanZoom(lvPath, lvBox, shown);
            lvShowCaption(point.text != "" ? point.text : lvSlideCaption(slide));
        }
        if (lvSlideDone(slide, shown)) lvNext(true);
    }
}

function lvNext(automatic) {
    if (lvSlides.length < 2 && automatic) {
        lvPhase = "idle";
        return;
    }
    if (automatic && lvIndex == lvSlides.length - 1) {
        lvRounds++;
        if (lvMovie.loop > 0 && lvRounds >= lvMovie.loop) {
            lvPhase = "idle";
            return;
        }
    }
    lvGoTo(lvIndex + 1);
}

// ---- buttons
function lvDrawButtonPlate(button) {
    lvDrawRect(button, 0, 0, 22, 22, 0x000000, 40);
    button.beginFill(lvParamColor(lvParams, "Navigation.Color"), 100);
}

function lvAddButtons() {
    var bar = lvTimeline.createEmptyMovieClip("lvButtons", LV_DEPTH_BUTTONS);
    lvNewButton(bar, "previous", 1, function (b) {
        lvDrawButtonPlate(b);
        b.moveTo(15, 5); b.lineTo(15, 17); b.lineTo(6, 11); b.lineTo(15, 5);
        b.endFill();
    }, function () { lvGoTo(lvIndex - 1); });
    var pause = lvNewButton(bar, "pause", 2, function (b) {}, function () {
        lvPaused = !lvPaused;
        lvPlayMedium(!lvPaused);
        lvDrawPauseButton(pause);
    });
    pause._x = 26;
    lvDrawPauseButton(pause);
    var next = lvNewButton(bar, "next", 3, function (b) {
        lvDrawButtonPlate(b);
        b.moveTo(7, 5); b.lineTo(7, 17); b.lineTo(16, 11); b.lineTo(7, 5);
        b.endFill();
    }, function () { lvNext(false); });
    next._x = 52;
    bar._x = W - 82;
    bar._y = lvCaptionAtTop ? H - 30 : 8;
}

function lvDrawPauseButton(b) {
    b.clear();
    lvDrawButtonPlate(b);
    if (lvPaused) {
        b.moveTo(8, 5); b.lineTo(8, 17); b.lineTo(17, 11); b.lineTo(8, 5);
    } else {
        b.moveTo(6, 5); b.lineTo(10, 5); b.lineTo(10, 17); b.lineTo(6, 17); b.lineTo(6, 5);
        b.moveTo(12, 5); b.lineTo(16, 5); b.lineTo(16, 17); b.lineTo(12, 17); b.lineTo(12, 5);
    }
    b.endFill();
}

// ---- start
function lvStart(gallery, mode) {
    if (gallery == null) {
        trace(lvStyleName + ": no data");
        lvShowStyleName(lvTimeline, LV_DEPTH_NAME, W, H, lvParamColor(lvParams, "Bg.Color"), lvStyleName);
        return;
    }
    lvSlides = gallery.slides;
    lvInner = mode == "slideshow";
    trace(lvStyleName + ": " + mode + ", " + gallery.albums.length + " albums, " + lvSlides.length + " slides, " +
          lvParams.given + " of " + lvParams.names.length + " values given");
    if (lvSlides.length == 0) return;
    if (lvParamBool(lvParams, "Navigation.Show") && lvSlides.length > 1) lvAddButtons();
    var clock = lvTimeline.createEmptyMovieClip("lvClock", LV_DEPTH_CLOCK);
    clock.onEnterFrame = lvTick;
    lvGoTo(0);
}

lvLoadGallery(lvTimeline, lvStart);
