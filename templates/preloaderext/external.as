// What every external preloader does besides drawing: read the page's query (swffile, bgcolor, color,
// width, height), load the movie it names into level 1 and report the progress. Included by the
// external preloaders' main.as files.

function lvQueryNumber(value, fallback) {
    var number = parseInt(value, 10);
    return isNaN(number) || number <= 0 ? fallback : number;
}

function lvQueryColor(value, fallback) {
    var color = lvColorOf(value);
    return isNaN(color) ? fallback : color;
}

// The query keys of this movie's address. A key the page left out falls back on the stage's size or on
// the colours the preloader declares (params, read from its ParamsDefine).
function lvReadQuery(params) {
    return {width: lvQueryNumber(_level0.width, Stage.width), height: lvQueryNumber(_level0.height, Stage.height),
            color: lvQueryColor(_level0.color, lvParamColor(params, "Bg.Color")),
            background: lvQueryColor(_level0.bgcolor, lvParamColor(params, "Bg.BgColor")), file: _level0.swffile};
}

// Only a movie file beside this one (or below it) is loaded: the name comes from the page's address,
// and another site's movie or a script address must not run with this site's rights. Any letters may
// make up the name itself (the page hands it over percent-encoded).
function lvSafeMovieFile(file) {
    if (typeof file != "string" || file.length < 5) return false;
    if (file.substr(file.length - 4).toLowerCase() != ".swf") return false;
    if (file.charAt(0) == "/" || file.indexOf("..") >= 0) return false;
    for (var i = 0; i < file.length; i++) {
        var letter = file.charAt(i);
        if (letter == ":" || letter == "\\" || letter < " ") return false;
    }
    return true;
}

// The name as an address: "#", "?", "%" and spaces would otherwise cut or change it. Letters, digits and
// "-_.~" stay as they are (escape() alone writes "." as "%2E", and the movie, which finds its gallery
// file from its own address's extension, then found none).
function lvMovieAddress(file) {
    var parts = file.split("/");
    for (var i = 0; i < parts.length; i++) {
        var part = "";
        for (var j = 0; j < parts[i].length; j++) {
            var letter = parts[i].charAt(j);
            part += "-_.~".indexOf(letter) >= 0 ? letter : escape(letter);
        }
        parts[i] = part;
    }
    return parts.join("/");
}

// A line of text across the screen, for when there is nothing to load.
function lvShowNotice(parent, depth, top, screenWidth, text, color) {
    var field = lvNewTextField(parent, "notice", depth, 0, top, screenWidth, 20);
    field.wordWrap = false;
    lvSetText(field, text, "", "_sans", 11, color, "center");
}

// Loads the file into level 1 and calls show(share) on every frame until all of it has arrived, then
// finished() and traces "TITLE: loaded FILE". Without a movie it may load, it traces "TITLE: no movie to
// load" and returns false.
function lvLoadExternal(timeline, title, file, show, finished) {
    show(0);
    if (!lvSafeMovieFile(file)) {
        trace(title + ": no movie to load");
        return false;
    }
    loadMovieNum(lvMovieAddress(file), 1);
    timeline.onEnterFrame = function () {
        var movie = _level1;
        if (movie == undefined) return;
        var total = movie.getBytesTotal();
        var loaded = movie.getBytesLoaded();
        if (total > 0) show(Math.min(loaded / total, 1));
        if (total > 0 && loaded >= total) {
            delete timeline.onEnterFrame;
            finished();
            trace(title + ": loaded " + file);
        }
    };
    return true;
}
