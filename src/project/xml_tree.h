// A whole XML document read into memory, for readers that look elements up by name in any order.
#pragma once

#include <QString>
#include <QXmlStreamAttributes>

#include <memory>
#include <optional>
#include <vector>

// One element with its attributes (in document order) and its child elements. Text between elements is
// not kept; HasContent tells whether there was any besides white space.
struct TXmlElement {
    QString Name;
    QXmlStreamAttributes Attributes;
    std::vector<std::unique_ptr<TXmlElement>> Children;
    bool HasContent = false;
    qint64 Line = 0;

    // Whether the element has child nodes: elements, or text that is not only white space.
    bool HasChildNodes() const { return HasContent || !Children.empty(); }

    std::optional<QString> attribute(const QString& name) const;
    // The attribute's value; throws EProjectFileError naming the element and its line when it is missing.
    QString required(const QString& name) const;
};

// Reads the file. Throws EProjectFileError with the file name, line and column when it cannot be opened or
// is not well-formed XML. An empty file (nothing but white space) gives null.
std::unique_ptr<TXmlElement> ReadXmlFile(const QString& fileName);

// The same for a document already in memory; name is used in messages.
std::unique_ptr<TXmlElement> ReadXmlText(const QByteArray& data, const QString& name);
