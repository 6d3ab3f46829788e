// The effects a slide comes in with, over the slide that was shown before. lvTransition prepares one and
// returns { name, apply: function (p) for p from 0 to 1, finish: function () }; the caller removes the
// outgoing clip.

var LV_RANDOM_EFFECTS = ["fadein", "fadeinout", "fadeleftin", "faderightin", "leftin", "rightin", "heart",
                         "star", "rollleft", "rolltop"];

function lvEase(p) {
    return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
}

// A heart 200 units wide around the origin.
function lvDrawHeart(clip) {
    clip.beginFill(0xFFFFFF, 100);
    clip.moveTo(0, -40);
    clip.curveTo(40, -110, 100, -50);
    clip.curveTo(130, 20, 0, 110);
    clip.curveTo(-130, 20, -100, -50);
    clip.curveTo(-40, -110, 0, -40);
    clip.endFill();
}

// A five-pointed star of outer radius 100 and inner radius 40.
function lvDrawStar(clip) {
    clip.beginFill(0xFFFFFF, 100);
    for (var i = 0; i <= 10; i++) {
        var angle = Math.PI * i / 5 - Math.PI / 2;
        var radius = i % 2 == 0 ? 100 : 40;
        var x = Math.cos(angle) * radius;
        var y = Math.sin(angle) * radius;
        if (i == 0) clip.moveTo(x, y);
        else clip.lineTo(x, y);
    }
    clip.endFill();
}

function lvTransition(effect, box, outgoing, layer, maskDepth, w, h) {
    if (effect == "random") effect = LV_RANDOM_EFFECTS[random(LV_RANDOM_EFFECTS.length)];
    // Where the box rests once it is in: the moving effects start from there.
    var homeX = box._x;
    var mask = null;
    var apply;
    var diagonal = Math.sqrt(w * w + h * h);
    if (effect == "noeffect" || effect == "panzoom") {
        apply = function (p) {};
    } else if (effect == "fadeinout" && outgoing != null) {
        apply = function (p) {
            outgoing._alpha = p < 0.5 ? 100 - 200 * p : 0;
            box._alpha = p < 0.5 ? 0 : 200 * p - 100;
        };
    } else if (effect == "fadeleftin" || effect == "faderightin") {
        var side = effect == "fadeleftin" ? -1 : 1;
        apply = function (p) {
            box._alpha = 100 * p;
            box._x = homeX + side * (1 - lvEase(p)) * w / 4;
        };
    } else if (effect == "leftin" || effect == "rightin") {
        var from = effect == "leftin" ? -w : w;
        apply = function (p) {
            box._x = homeX + from * (1 - lvEase(p));
        };
    } else if (effect == "heart" || effect == "star") {
        mask = layer.createEmptyMovieClip("lvEffectMask", maskDepth);
        if (effect == "heart") lvDrawHeart(mask);
        else lvDrawStar(mask);
        mask._x = w / 2;
        mask._y = h / 2;
        // Large enough at the end for the shape's inner part to cover the whole frame.
        var full = effect == "heart" ? diagonal * 1.6 : diagonal * 100 / 80;
        apply = function (p) {
            mask._xscale = mask._yscale = lvEase(p) * full;
        };
    } else if (effect == "rollleft" || effect == "rolltop") {
        mask = layer.createEmptyMovieClip("lvEffectMask", maskDepth);
        lvDrawRect(mask, 0, 0, w, h, 0xFFFFFF, 100);
        var horizontal = effect == "rollleft";
        apply = function (p) {
            if (horizontal) mask._xscale = lvEase(p) * 100;
            else mask._yscale = lvEase(p) * 100;
        };
    } else {
        apply = function (p) {
            box._alpha = 100 * p;
        };
    }
    if (mask != null) box.setMask(mask);
    apply(0);
    return {
        name: effect,
        apply: apply,
        finish: function () {
            box._alpha = 100;
            box._x = homeX;
            if (outgoing != null) outgoing._alpha = 0;
            if (mask != null) {
                box.setMask(null);
                mask.removeMovieClip();
            }
        }
    };
}
