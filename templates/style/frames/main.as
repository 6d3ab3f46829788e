// Style "Frames": every photo a print on white paper with a wide bottom border, dropped on a table with a
// slight turn of its own over the few prints before it. Each print comes in with its slide's effect and
// stays for the slide's time (or follows its pan-and-zoom path inside its picture window); the caption is
// written on the wide border. Previous / pause / next buttons at the table's edge and the arrow keys; a
// click on the top print opens its link. Runs as a clip of the published movie, so it only uses its own
// timeline (never _root).
#include "params_define.as"
#include "../../common/params.as"
#include "../../common/gallery_data.as"
#include "../../common/media.as"
#include "../../common/ui.as"
#include "../../common/transitions.as"
#include "../../common/pan_zoom.as"
#include "../../common/slideshow.as"

stop();
var lvTimeline = this;
var lvStyleName = "Frames";
var lvParams = lvReadParams(FRAMES_PARAMS_DEFINE, ParamsValue);
var lvMovie = lvReadMovieParams(globalMovieParamXML, Stage.width, Stage.height);
// Long names: in version 6 movies names are case-insensitive, and a short "w" would be "W".
var lvWidth = lvMovie.width;
var lvHeight = lvMovie.height;

var LV_DEPTH_TABLE = 1;
var LV_DEPTH_SHOW = 2;
var LV_DEPTH_LABEL = 4;
var LV_DEPTH_BUTTONS = 6;
var LV_DEPTH_NAME = 8;

var lvPaperColor = lvParamColor(lvParams, "Print.Color");
var lvInkColor = lvParamColor(lvParams, "Caption.TextColor");
var lvCaptionSize = lvParamNumber(lvParams, "Caption.FontSize", 8, 36);
var lvWriting = lvParamBool(lvParams, "Caption.Show");
var lvBorder = lvParamNumber(lvParams, "Print.Border", 2, 40);
// The wide bottom border: room for two written lines, or three borders when nothing is written on it.
var lvBottomBorder = lvWriting ? lvBorder + Math.round(lvCaptionSize * 2.7) + 4 : lvBorder * 3;
var lvPrintShare = lvParamNumber(lvParams, "Print.Size", 50, 100) / 100;
var lvTilt = lvParamNumber(lvParams, "Print.Tilt", 0, 20);
var lvStackSize = lvParamNumber(lvParams, "Print.Stack", 0, 8);
var lvShadow = lvParamNumber(lvParams, "Print.Shadow", 0, 100) / 100;
var lvShow = null;
var lvPrints = [];       // the prints under the top one, the oldest first
var lvPrintCount = 0;

// A number from 0 to 1 that looks random but is the same for the same n in every play: the prints of a
// show fall the same way each time it is watched.
function lvChance(n) {
    var x = Math.sin(n * 12.9898 + 78.233) * 43758.5453;
    return x - Math.floor(x);
}

// ---- the table: a texture drawn in light and dark strokes over the project's background (or the table's
// own colour when asked for), so that it suits whatever colour is under it. Strokes come in six kinds,
// dark or light at three strengths, and a texture draws every stroke of a kind before the next kind: the
// player then draws a few shapes rather than hundreds, each frame.
function lvStrokeKind(light, strength) {
    return (light ? 3 : 0) + Math.min(2, Math.floor(strength * 3));
}

function lvStrokeStyle(clip, kind, thickness, alphas) {
    clip.lineStyle(thickness, kind >= 3 ? 0xFFFFFF : 0x000000, alphas[kind % 3]);
}

function lvDrawLinen(clip, w, h) {
    // Threads a pixel or two apart, each a shade apart from its neighbours, most of them barely there,
    // and a few thicker slubs.
    var alphas = [2, 4, 7];
    for (var kind = 0; kind < 6; kind++) {
        lvStrokeStyle(clip, kind, 1, alphas);
        var y = 0;
        while (y < h) {
            var shade = lvChance(y + 1);
            if (lvStrokeKind(shade > 0.55, shade * shade) == kind) {
                clip.moveTo(0, y + 0.5);
                clip.lineTo(w, y + 0.5);
            }
            y += lvChance(y + 77) > 0.6 ? 2 : 3;
        }
        var x = 0;
        while (x < w) {
            var tone = lvChance(x + 5000);
            if (lvStrokeKind(tone < 0.45, tone * tone * 0.7) == kind) {
                clip.moveTo(x + 0.5, 0);
                clip.lineTo(x + 0.5, h);
            }
            x += lvChance(x + 99) > 0.6 ? 2 : 3;
        }
    }
    clip.lineStyle(2, 0x000000, 4);
    var slubs = Math.round(w * h / 2500);
    for (var i = 0; i < slubs; i++) {
        var sx = lvChance(i * 3 + 11) * w;
        var sy = Math.round(lvChance(i * 3 + 12) * h / 2) * 2 + 0.5;
        clip.moveTo(sx, sy);
        clip.lineTo(sx + 6 + lvChance(i * 3 + 13) * 18, sy);
    }
}

function lvDrawWood(clip, w, h) {
    // Planks across the table, each of its own shade, with long wavy grain and now and then a knot; a
    // dark seam and a light edge between planks.
    var grain = [];
    var seams = [];
    var top = 0;
    var plank = 0;
    while (top < h) {
        var height = Math.round(h / 6 + lvChance(plank * 7 + 1) * h / 7);
        var tone = lvChance(plank * 7 + 2);
        lvDrawRect(clip, 0, top, w, height, tone > 0.5 ? 0xFFFFFF : 0x000000, 2 + tone * 6);
        var lines = Math.round(height / 3);
        for (var i = 0; i < lines; i++) {
            var seed = plank * 1000 + i * 10;
            var y = top + (i + 0.5) * height / lines;
            var line = {kind: lvStrokeKind(lvChance(seed + 4) > 0.8, lvChance(seed + 3)), y: y, curves: []};
            var steps = 2 + Math.round(lvChance(seed + 5) * 3);
            for (var s = 1; s <= steps; s++) {
                var x = w * s / steps;
                var bend = (lvChance(seed + s * 7) - 0.5) * height / 4;
                line.curves.push([x - w / steps / 2, y + bend, x, y + (lvChance(seed + s * 7 + 1) - 0.5) * 3]);
            }
            grain.push(line);
        }
        if (lvChance(plank * 7 + 3) > 0.45) lvDrawKnot(clip, plank, lvChance(plank * 7 + 4) * w, top + height / 2, height);
        top += height;
        seams.push(top);
        plank++;
    }
    var alphas = [4, 8, 12];
    for (var kind = 0; kind < 6; kind++) {
        lvStrokeStyle(clip, kind, 1, alphas);
        for (var g = 0; g < grain.length; g++) {
            if (grain[g].kind != kind) continue;
            clip.moveTo(0, grain[g].y);
            for (var c = 0; c < grain[g].curves.length; c++) {
                var curve = grain[g].curves[c];
                clip.curveTo(curve[0], curve[1], curve[2], curve[3]);
            }
        }
    }
    for (var light = 0; light < 2; light++) {
        clip.lineStyle(2 - light, light == 1 ? 0xFFFFFF : 0x000000, light == 1 ? 10 : 35);
        for (var j = 0; j < seams.length; j++) {
            clip.moveTo(0, seams[j] + light * 2);
            clip.lineTo(w, seams[j] + light * 2);
        }
    }
}

// A knot: a dark core in rings, drawn round and stretched along the plank.
function lvDrawKnot(clip, number, x, y, height) {
    var knot = clip.createEmptyMovieClip("knot" + number, number + 1);
    lvDrawCircle(knot, 0, 0, 3, 0x000000, 22);
    for (var ring = 1; ring <= 3; ring++) {
        var radius = 3 + ring * 2.5;
        knot.lineStyle(1, 0x000000, 16 - ring * 3);
        knot.moveTo(radius, 0);
        for (var k = 1; k <= 8; k++) {
            var angle = k * Math.PI / 4;
            var middle = angle - Math.PI / 8;
            var control = radius / Math.cos(Math.PI / 8);
            knot.curveTo(Math.cos(middle) * control, Math.sin(middle) * control, Math.cos(angle) * radius,
                         Math.sin(angle) * radius);
        }
    }
    knot._x = x;
    knot._y = y;
    knot._xscale = 320;
    knot._yscale = Math.min(100, height * 4);
}

function lvDrawPaperTexture(clip, w, h) {
    // Specks and short fibres.
    var specks = Math.round(w * h / 250);
    var alphas = [10, 17, 25];
    for (var kind = 0; kind < 6; kind++) {
        clip.lineStyle();
        clip.beginFill(kind >= 3 ? 0xFFFFFF : 0x000000, alphas[kind % 3]);
        for (var i = 0; i < specks; i++) {
            if (lvStrokeKind(lvChance(i + 9000) > 0.5, lvChance(i + 7000)) != kind) continue;
            lvPathRect(clip, Math.round(lvChance(i * 2 + 1) * w), Math.round(lvChance(i * 2 + 2) * h), 1, 1);
        }
        clip.endFill();
    }
    var fibres = Math.round(w * h / 2000);
    for (var light = 0; light < 2; light++) {
        clip.lineStyle(1, light == 1 ? 0xFFFFFF : 0x000000, 8);
        for (var f = 0; f < fibres; f++) {
            if ((lvChance(f * 4 + 20003) > 0.5) != (light == 1)) continue;
            var fx = lvChance(f * 4 + 20001) * w;
            var fy = lvChance(f * 4 + 20002) * h;
            clip.moveTo(fx, fy);
            clip.curveTo(fx + 4, fy + (lvChance(f * 4 + 20004) - 0.5) * 8, fx + 9, fy + 2);
        }
    }
}

function lvDrawTable() {
    var table = lvTimeline.createEmptyMovieClip("lvTableClip", LV_DEPTH_TABLE);
    // The project's own background (a colour or the page behind a transparent movie) shows unless the
    // table is asked to have a colour of its own.
    if (lvParamBool(lvParams, "Table.Fill")) lvDrawRect(table, 0, 0, lvWidth, lvHeight, lvParamColor(lvParams, "Table.Color"), 100);
    var surface = lvParamChoice(lvParams, "Table.Surface");
    var texture = table.createEmptyMovieClip("texture", 1);
    if (surface == "linen") lvDrawLinen(texture, lvWidth, lvHeight);
    else if (surface == "wood") lvDrawWood(texture, lvWidth, lvHeight);
    else if (surface == "paper") lvDrawPaperTexture(texture, lvWidth, lvHeight);
    // The table never changes: a player that keeps it as a picture (SWF 8 on) draws its strokes once
    // instead of in every frame.
    table.cacheAsBitmap = true;
}

// ---- a print: the slot the show gives each slide, its origin the print's middle
// The picture window: the photo's own shape (the print is made to fit it) with "fit", the movie's with
// "fill" and for a pan-and-zoom path (its points frame a movie-shaped view), at most the print's size.
// exact: the picture fills the window to its edges and no further, so that it needs no mask (masks are
// dear to the player, and a table holds several prints).
function lvPrintWindow(box, slide, ok) {
    var most = {w: lvWidth * lvPrintShare - 2 * lvBorder, h: lvHeight * lvPrintShare - lvBorder - lvBottomBorder};
    var shapeW = lvWidth;
    var shapeH = lvHeight;
    var mode = slide.scalemode != "" ? slide.scalemode : lvScaleModeOf(lvParamChoice(lvParams, "Print.ScaleMode"));
    var panZoom = slide.effect == "panzoom" && slide.points.length > 0;
    var scale = Math.min(most.w / shapeW, most.h / shapeH);
    var exact = false;
    if (ok && !panZoom && mode != "scaletofill") {
        var bounds = box.content.getBounds(box.content);
        if (bounds.xMax - bounds.xMin > 0 && bounds.yMax - bounds.yMin > 0) {
            shapeW = bounds.xMax - bounds.xMin;
            shapeH = bounds.yMax - bounds.yMin;
            scale = Math.min(most.w / shapeW, most.h / shapeH);
            if (mode == "noscale") scale = Math.min(scale, 1);
            exact = mode == "scaletofit" && slide.type != "swf";
        }
    }
    return {w: Math.max(8, Math.round(shapeW * scale)), h: Math.max(8, Math.round(shapeH * scale)), exact: exact};
}

// A soft shadow: rings of faint dark, falling down and to the right on the table whatever the print's turn.
// Each ring leaves out the middle, which the paper covers: a full shape under it would cost the player
// its whole area again in every frame, for each print on the table.
function lvDrawPrintShadow(slot, left, top, w, h, turn) {
    if (lvShadow <= 0) return;
    var angle = -turn * Math.PI / 180;
    var fall = 2 + 4 * lvShadow;
    var dx = fall * 0.5 * Math.cos(angle) - fall * Math.sin(angle);
    var dy = fall * 0.5 * Math.sin(angle) + fall * Math.cos(angle);
    for (var i = 4; i >= 1; i--) {
        var spread = i * (0.9 + 1.5 * lvShadow);
        slot.beginFill(0x000000, 10 * lvShadow);
        lvPathRect(slot, left + dx - spread, top + dy - spread, w + 2 * spread, h + 2 * spread);
        lvPathRect(slot, left + 1, top + 1, w - 2, h - 2);
        slot.endFill();
    }
}

function lvPathRect(clip, x, y, w, h) {
    clip.moveTo(x, y);
    clip.lineTo(x + w, y);
    clip.lineTo(x + w, y + h);
    clip.lineTo(x, y + h);
    clip.lineTo(x, y);
}

// Paper a touch darker towards one corner, with a fine edge so that a white print stands apart from a
// white page.
function lvDrawPaper(slot, left, top, w, h) {
    var shade = lvShade(lvPaperColor, 0.93);
    var matrix = {matrixType: "box", x: left, y: top, w: w, h: h, r: Math.PI / 4};
    slot.lineStyle(1, lvShade(lvPaperColor, 0.72), 70);
    slot.beginGradientFill("linear", [lvPaperColor, shade], [100, 100], [90, 255], matrix);
    slot.moveTo(left, top);
    slot.lineTo(left + w, top);
    slot.lineTo(left + w, top + h);
    slot.lineTo(left, top + h);
    slot.lineTo(left, top);
    slot.endFill();
    slot.lineStyle();
}

// The colour with each channel times share.
function lvShade(color, share) {
    var r = Math.round(((color >> 16) & 255) * share);
    var g = Math.round(((color >> 8) & 255) * share);
    var b = Math.round((color & 255) * share);
    return (r << 16) | (g << 8) | b;
}

function lvMountPrint(show, slot, box, slide, ok) {
    // The print on top is about to go under this one: from now on it only stands there, so the player may
    // keep it as a picture while the new print comes in over it.
    if (show.box != null) lvShowSlot(show, show.box).cacheAsBitmap = true;
    var area = lvPrintWindow(box, slide, ok);
    var printW = area.w + 2 * lvBorder;
    var printH = area.h + lvBorder + lvBottomBorder;
    var left = -printW / 2;
    var top = -printH / 2;
    var count = lvPrintCount++;
    // Turned one way and then the other, by at least a third of the tilt, and a little off the middle.
    var side = count % 2 == 0 ? -1 : 1;
    var turn = side * lvTilt * (0.35 + 0.65 * lvChance(count * 3 + 1));
    lvDrawPrintShadow(slot, left, top, printW, printH, turn);
    lvDrawPaper(slot, left, top, printW, printH);
    var windowX = left + lvBorder;
    var windowY = top + lvBorder;
    if (!ok) lvDrawRect(slot, windowX, windowY, area.w, area.h, 0x808080, 30);
    slot.window._x = windowX;
    slot.window._y = windowY;
    // Pan-and-zoom points are places in a movie-sized view: the camera works at the movie's size in a
    // window scaled down to the print's.
    var view = area;
    if (slide.effect == "panzoom" && slide.points.length > 0) {
        view = {w: lvWidth, h: lvHeight};
        slot.window._xscale = area.w / lvWidth * 100;
        slot.window._yscale = area.h / lvHeight * 100;
    }
    if (!area.exact) {
        var hole = slot.createEmptyMovieClip("hole", 3);
        lvDrawRect(hole, windowX, windowY, area.w, area.h, 0xFFFFFF, 100);
        slot.window.setMask(hole);
    }
    // The picture's edge, as on a real print.
    var edge = slot.createEmptyMovieClip("edge", 5);
    edge.lineStyle(1, 0x000000, 18);
    edge.moveTo(windowX, windowY);
    edge.lineTo(windowX + area.w, windowY);
    edge.lineTo(windowX + area.w, windowY + area.h);
    edge.lineTo(windowX, windowY + area.h);
    edge.lineTo(windowX, windowY);
    slot.lvWritingArea = {x: windowX, y: windowY + area.h + 2, w: area.w, h: lvBottomBorder - lvBorder / 2 - 2};
    slot._x = lvWidth / 2 + (lvChance(count * 3 + 2) - 0.5) * lvWidth * 0.05;
    slot._y = lvHeight / 2 + (lvChance(count * 3 + 3) - 0.5) * lvHeight * 0.05;
    slot._rotation = turn;
    slot.cacheAsBitmap = slide.type == "img" && view == area;
    return view;
}

// The caption written on the top print's wide border; a text in a colour that does not stand out on the
// paper gets a label of a colour that does.
function lvFramesCaption(show, html) {
    if (!lvWriting || show.box == null) return;
    var slot = lvShowSlot(show, show.box);
    var area = slot.lvWritingArea;
    var writing = slot.createEmptyMovieClip("writing", 4);
    if (html == "") return;
    var field = lvNewTextField(writing, "field", 2, area.x, area.y, area.w, area.h);
    // A longer text is written smaller, down to 8 pixels, to stay on the border.
    var size = lvCaptionSize + 1;
    do {
        size--;
        lvSetText(field, html, "Caption.Font", lvParamText(lvParams, "Caption.Font"), size, lvInkColor,
                  lvParamChoice(lvParams, "Caption.Align"));
    } while (size > 8 && field.textHeight + 4 > area.h);
    var height = lvFitFieldHeight(field, area.h);
    field._y = area.y + Math.max(0, (area.h - height) / 2);
    var backing = lvBackingColor(field, lvPaperColor);
    if (backing != lvPaperColor) {
        var labelW = Math.min(area.w, field.textWidth + 16);
        var align = lvParamChoice(lvParams, "Caption.Align");
        var labelX = align == "left" ? area.x : (align == "right" ? area.x + area.w - labelW : area.x + (area.w - labelW) / 2);
        lvDrawRect(writing, labelX, field._y + 1, labelW, height - 2, backing, 85);
    }
}

// A print that went under the new one stays on the table (no longer a link) until enough lie on it.
function lvRetirePrint(show, slot) {
    delete slot.onRelease;
    // Prints under the top one no longer change: kept as pictures, they cost a copy a frame each instead
    // of their shadow, paper, mask and picture (the top print was made one when the next came).
    slot.cacheAsBitmap = true;
    lvPrints.push(slot);
    while (lvPrints.length > lvStackSize) lvPrints.shift().removeMovieClip();
    trace(lvStyleName + ": " + lvPrints.length + " prints under the top one");
}

// ---- a label on the table, taped over the corner, with the movie's title
function lvDrawLabel() {
    var text = lvParamText(lvParams, "Table.Label");
    if (text == "") return;
    var label = lvTimeline.createEmptyMovieClip("lvLabelClip", LV_DEPTH_LABEL);
    var field = lvNewTextField(label, "field", 3, 10, 5, lvWidth / 2, lvCaptionSize * 3);
    field.wordWrap = false;
    lvSetText(field, text, "Caption.Font", lvParamText(lvParams, "Caption.Font"), lvCaptionSize, lvInkColor, "left");
    field._width = field.textWidth + 8;
    field._height = field.textHeight + 6;
    var w = field._width + 20;
    var h = field._height + 10;
    var paper = label.createEmptyMovieClip("paper", 1);
    lvDrawPrintShadow(paper, 0, 0, w, h, -4);
    lvDrawPaper(paper, 0, 0, w, h);
    lvDrawRect(label, w / 2 - 18, -6, 36, 13, 0xE8DDB5, 70);
    label._x = 12;
    label._y = 12;
    label._rotation = -4;
}

// ---- buttons: round paper chips in the table's right margin
var LV_CHIP = 22;

function lvDrawChip(button, icon) {
    button.clear();
    lvDrawCircle(button, 1, 2, LV_CHIP / 2, 0x000000, 25);
    lvDrawCircle(button, 0, 0, LV_CHIP / 2, lvShade(lvPaperColor, 0.72), 100);
    lvDrawCircle(button, 0, 0, LV_CHIP / 2 - 1, lvPaperColor, 100);
    button.beginFill(lvParamColor(lvParams, "Navigation.Color"), 100);
    if (icon == "previous") {
        button.moveTo(3, -5); button.lineTo(3, 5); button.lineTo(-5, 0); button.lineTo(3, -5);
    } else if (icon == "next") {
        button.moveTo(-3, -5); button.lineTo(-3, 5); button.lineTo(5, 0); button.lineTo(-3, -5);
    } else if (icon == "play") {
        button.moveTo(-3, -5); button.lineTo(-3, 5); button.lineTo(5, 0); button.lineTo(-3, -5);
    } else {
        button.moveTo(-4, -5); button.lineTo(-1, -5); button.lineTo(-1, 5); button.lineTo(-4, 5); button.lineTo(-4, -5);
        button.moveTo(1, -5); button.lineTo(4, -5); button.lineTo(4, 5); button.lineTo(1, 5); button.lineTo(1, -5);
    }
    button.endFill();
}

function lvChipButton(bar, name, depth, slot, icon, clicked) {
    var button = lvNewButton(bar, name, depth, function (b) {
        lvDrawChip(b, icon);
    }, clicked);
    button._y = -slot * (LV_CHIP + 6);
    button._alpha = 80;
    button.onRollOver = function () {
        this._alpha = 100;
    };
    button.onRollOut = function () {
        this._alpha = 80;
    };
    return button;
}

function lvAddButtons() {
    var bar = lvTimeline.createEmptyMovieClip("lvButtons", LV_DEPTH_BUTTONS);
    lvChipButton(bar, "next", 1, 0, "next", function () { lvStep("next"); });
    lvChipButton(bar, "pause", 2, 1, "pause", function () { lvStep("pause"); });
    lvChipButton(bar, "previous", 3, 2, "previous", function () { lvStep("previous"); });
    bar._x = lvWidth - LV_CHIP / 2 - 6;
    bar._y = lvHeight - LV_CHIP / 2 - 6;
}

// The pause chip shows what a click does: play while paused or stopped at the end, else pause.
function lvFramesChanged(show) {
    var b = lvTimeline.lvButtons.pause;
    if (b != undefined) lvDrawChip(b, show.paused || show.ended ? "play" : "pause");
}

function lvStep(action) {
    if (lvShow == null) return;
    if (action == "next") lvShowNext(lvShow, false);
    else if (action == "previous") lvShowPrevious(lvShow);
    else lvShowSetPaused(lvShow, !(lvShow.paused || lvShow.ended));
    var state = action == "pause" ? (lvShow.paused ? "paused on" : "playing from") : action + ", now";
    trace(lvStyleName + ": " + state + " slide " + (lvShow.index + 1) + "/" + lvShow.slides.length);
}

var lvKeys = {
    onKeyDown: function () {
        var code = Key.getCode();
        if (code == Key.LEFT) lvStep("previous");
        else if (code == Key.RIGHT) lvStep("next");
        else if (code == Key.SPACE) lvStep("pause");
    }
};

// ---- start
function lvStart(gallery, mode) {
    lvDrawTable();
    if (gallery == null) {
        trace(lvStyleName + ": no data");
        lvShowStyleName(lvTimeline, LV_DEPTH_NAME, lvWidth, lvHeight, lvParamColor(lvParams, "Table.Color"), lvStyleName);
        return;
    }
    trace(lvStyleName + ": " + mode + ", " + gallery.albums.length + " albums, " + gallery.slides.length + " slides, " +
          lvParams.given + " of " + lvParams.names.length + " values given");
    lvDrawLabel();
    if (gallery.slides.length == 0) return;
    lvShow = lvNewShow(lvTimeline, "lvShowClip", LV_DEPTH_SHOW, 0, 0, lvWidth, lvHeight, gallery.slides,
                       mode == "slideshow", {
        name: lvStyleName, fps: lvMovie.fps, speed: lvParamNumber(lvParams, "Slides.Speed", 25, 400) / 100,
        fitMode: lvScaleModeOf(lvParamChoice(lvParams, "Print.ScaleMode")), loop: lvMovie.loop,
        pauseOnMouseOver: lvMovie.pauseOnMouseOver, videoPreview: lvMovie.videoPreview,
        link: lvMovie.link, target: lvMovie.target,
        changed: lvFramesChanged, caption: lvFramesCaption, mount: lvMountPrint, retire: lvRetirePrint
    });
    if (lvParamBool(lvParams, "Navigation.Show") && gallery.slides.length > 1) lvAddButtons();
    Key.addListener(lvKeys);
    lvShowGoTo(lvShow, 0);
}

lvLoadGallery(lvTimeline, lvStart);
