// "Minimal": a complete style in one file. It shows the slides one after another, each fading in over
// the one before, with its name under it; a click opens the slide's link. Compile it with
//     lumivale-cli asc minimal_style.as -o Minimal --swf-version 6 --size 400x300
// and put the file Minimal into the program's style folder.
stop();
var PARAMS = "<ParamsDefine><Text.Color type='color' default='0xFFFFFF' category='Text' caption='Text Colour'/><Slide.Seconds type='integer' min='1' max='60' default='3' category='Slides' caption='Seconds a Slide'/></ParamsDefine>";
var here = this;
var movieWidth = Stage.width;
var movieHeight = Stage.height;
var frameRate = 24;
var settings = new XML(globalMovieParamXML);
if (settings.firstChild != null) {
    movieWidth = Number(settings.firstChild.attributes.width);
    movieHeight = Number(settings.firstChild.attributes.height);
    frameRate = Number(settings.firstChild.attributes.fps);
}

// A value the user set in the property grid, or the declared default.
function param(name, fallback) {
    var text = String(ParamsValue);
    var start = text.indexOf("<" + name + ">");
    if (start < 0) return fallback;
    start += name.length + 2;
    return text.substring(start, text.indexOf("</" + name + ">", start));
}
var seconds = Number(param("Slide.Seconds", "3"));
var textColor = parseInt(param("Text.Color", "0xFFFFFF").substr(2), 16);

var slides = [];
var gallery = new XML();
gallery.ignoreWhite = true;
gallery.onLoad = function (ok) {
    for (var album = this.firstChild.firstChild; album != null; album = album.nextSibling) {
        for (var slide = album.firstChild; slide != null; slide = slide.nextSibling) slides.push(slide.attributes);
    }
    trace("Minimal: " + slides.length + " slides");
    if (slides.length > 0) show(0, 1);
};
// Slideshow mode hands over the XML text; gallery mode writes it beside the movie.
if (globalInnerXML == true) {
    gallery.parseXML(globalXMLListString);
    gallery.onLoad(true);
} else if (globalInnerXML == false) {
    gallery.load(here._url.substring(0, here._url.lastIndexOf(".")) + ".xml");
}

function show(index, depth) {
    var slide = slides[index % slides.length];
    var box = here.createEmptyMovieClip("slide" + depth, depth);
    var picture = box.createEmptyMovieClip("picture", 1);
    if (globalInnerXML) picture.attachMovie(slide.src, "media", 1);
    else picture.loadMovie(slide.src);
    box.createTextField("caption", 2, 10, movieHeight - 30, movieWidth - 20, 24);
    box.caption.html = true;
    box.caption.htmlText = slide.name == undefined ? "" : slide.name;
    box.caption.textColor = textColor;
    box.onRelease = function () {
        if (slide.link != undefined && slide.link != "") getURL(slide.link, slide.target);
    };
    box._alpha = 0;
    here["slide" + (depth - 2)].removeMovieClip();
    var frames = 0;
    box.onEnterFrame = function () {
        frames++;
        if (this._alpha < 100) this._alpha += 5;
        if (frames == seconds * frameRate) {
            delete this.onEnterFrame;
            show(index + 1, depth + 1);
        }
    };
}
