/*
 * Reads an XML document into a tree of TXmlElement nodes in one forward pass of QXmlStreamReader.
 * Each node is owned by its parent's Children, or by the returned root for the first element. A
 * stack of raw pointers tracks the elements still open, and new children and text flags go to the
 * innermost one. ReadXmlFile only opens the file and hands its bytes to ReadXmlText, which reports
 * parse errors once the pass ends.
 */
#include "project/xml_tree.h"

#include "project/project_file_error.h"

#include <QFile>
#include <QXmlStreamReader>

std::optional<QString> TXmlElement::attribute(const QString& name) const
{
    for (const QXmlStreamAttribute& attr : Attributes) {
        // Compares the qualified name, so a prefixed attribute has to be asked for with its
        // prefix. The first match in document order is returned.
        if (attr.qualifiedName() == name) return attr.value().toString();
    }
    return std::nullopt;
}

QString TXmlElement::required(const QString& name) const
{
    if (std::optional<QString> value = attribute(name)) return *value;
    throw EProjectFileError("Attribute \"" + name.toStdString() + "\" is missing in element <" + Name.toStdString()
                            + "> at line " + std::to_string(Line));
}

std::unique_ptr<TXmlElement> ReadXmlText(const QByteArray& data, const QString& name)
{
    // A document of only white space gives null here instead of reaching the reader, which would
    // otherwise fail it for having no root element.
    if (data.trimmed().isEmpty()) return nullptr;
    QXmlStreamReader reader(data);
    std::unique_ptr<TXmlElement> root;
    // The raw pointers stay valid after the unique_ptr is moved into the tree, because moving the
    // pointer does not move the element.
    std::vector<TXmlElement*> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            auto element = std::make_unique<TXmlElement>();
            element->Name = reader.name().toString();
            element->Attributes = reader.attributes();
            element->Line = reader.lineNumber();
            TXmlElement* raw = element.get();
            // The first start element becomes the root. Every later element has at least one open
            // ancestor, so it lands in that ancestor's Children.
            if (open.empty())
                root = std::move(element);
            else
                open.back()->Children.push_back(std::move(element));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text outside every element is ignored. White space alone, such as indentation,
            // leaves HasContent false.
            if (!open.empty() && !reader.isWhitespace()) open.back()->HasContent = true;
            break;
        default:
            break;
        }
    }
    // On a parse error atEnd becomes true, so the loop ends. Throwing here drops the partly built
    // tree.
    if (reader.hasError()) {
        throw EProjectFileError("\"" + name.toStdString() + "\" is not a valid XML document: "
                                + reader.errorString().toStdString() + " (line " + std::to_string(reader.lineNumber())
                                + ", column " + std::to_string(reader.columnNumber()) + ")");
    }
    return root;
}

std::unique_ptr<TXmlElement> ReadXmlFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EProjectFileError("Cannot open \"" + fileName.toStdString() + "\": " + file.errorString().toStdString());
    }
    return ReadXmlText(file.readAll(), fileName);
}
