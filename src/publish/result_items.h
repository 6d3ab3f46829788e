// What one publish run produced, handed to the result window: where the files went, their names and the
// embedding code.
#pragma once

#include <QString>
#include <QStringList>

struct TResultItems {
    QString OutputFolder;        // with a trailing separator
    QString Subfolder;           // gallery mode's media subfolder; empty in slideshow mode
    QStringList Files;           // written into the output folder, in the order they are listed
    QStringList SubfolderFiles;  // written into the subfolder, in the order they were written
    QString PlayerFolder;        // the web player's folder beside the page; empty when it was not copied
    QStringList PlayerFiles;     // the web player's files in that folder
    QString HtmlCode;            // the object/embed code
    QString HtmlFile;            // the page to open in the browser
};
