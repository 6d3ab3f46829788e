// What the slide list and its thumbnail strip show for a slide: row texts and the thumbnail picture.
#pragma once

#include <QString>

// The row text of a slide: the file name without its folder.
QString SlideRowText(const QString& file);

// The italic text after a slide's row text: "Path: " and the folder of the file (with its trailing
// separator). The word "Path" is the same in every language.
QString SlideRowExtraText(const QString& file);

// The picture a slide's thumbnail is made from: the file itself for a picture, otherwise the program
// folder's engine/pv_swf.jpg, pv_flv.jpg or pv_video.jpg by kind; empty for a file of unknown kind.
QString ThumbnailPicture(const QString& file, const QString& programFolder);
