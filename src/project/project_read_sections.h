// The parts of the project file reader: one function per section of the file, and the attribute readers
// they share. Used only by project_file_reader.cpp and its section files.
#pragma once

#include "project/project.h"
#include "project/xml_tree.h"
#include "styles/catalogue.h"

#include <QString>
#include <QStringList>

#include <optional>

struct TProjectReadContext {
    TProject& Project;
    TCatalogue& Styles;
    TCatalogue& Preloaders;
    QString ProgramFolder;
    QString BaseFolder; // for slide files and the music file
    // What was read and replaced by something usable, for the caller to report once the file is read.
    QStringList Notices;
};

// Whether the element has the name, compared without regard to case.
bool IsElement(const TXmlElement& element, const char* name);

// Required attributes: a missing one or a value that does not convert throws EProjectFileError naming the
// attribute, the element and its line.
QString ReadText(const TXmlElement& element, const char* name);
int ReadInt(const TXmlElement& element, const char* name);
bool ReadBool(const TXmlElement& element, const char* name);
TColor ReadColor(const TXmlElement& element, const char* name);

// Optional attributes: nothing when missing; a present value that does not convert still throws.
std::optional<int> ReadOptionalInt(const TXmlElement& element, const char* name);
std::optional<bool> ReadOptionalBool(const TXmlElement& element, const char* name);

void ReadMovieSection(const TXmlElement& movie, TProjectReadContext& context);
void ReadAlbumsSection(const TXmlElement& file, TProjectReadContext& context);
void ReadPublishSection(const TXmlElement& publish, TProjectReadContext& context);
