// lumivale-cli params: the parameters a style or preloader movie declares, and their values text.
#include "cli/commands.h"

#include "styles/params_define_reader.h"
#include "styles/params_value.h"

#include <QFileInfo>
#include <cstdio>

namespace {

// The fields that only some types carry, as  name="value" pairs.
QString typeFields(const TParamDef& param)
{
    const auto field = [](const char* name, const QString& value) {
        return QStringLiteral("  %1=\"%2\"").arg(QLatin1String(name), value);
    };
    // At most one group of fields applies. Any other type gets an empty string, so the line ends
    // after the default value.
    if (IsParamType(param, u"integer"))
        return field("min", param.Min) + field("max", param.Max);
    if (IsParamType(param, u"selection"))
        return field("selection", param.Selection);
    if (IsParamType(param, u"font"))
        return field("embedchars", param.EmbedChars) + field("fontsize", param.FontSize);
    return {};
}

// Takes exactly one argument. A reader error and a file without parameter text both end with
// kExitFailed, but with different messages.
int runParams(const QStringList& args)
{
    if (args.size() != 1) {
        std::fputs("usage: lumivale-cli params FILE.swf\n", stderr);
        return kExitUsage;
    }
    const QString path = args.at(0);
    std::unique_ptr<TParamsDefine> set;
    try {
        // The reader's EStyleFileError carries its own message. A null result means the file was
        // read but held no parameter definitions.
        set = ReadParamsDefine(path);
    } catch (const EStyleFileError& error) {
        std::fprintf(stderr, "lumivale-cli params: %s\n", error.what());
        return kExitFailed;
    }
    if (!set) {
        std::fprintf(stderr, "lumivale-cli params: \"%s\" carries no <ParamsDefine> text\n", qUtf8Printable(path));
        return kExitFailed;
    }
    // The heading uses the file name without its folder.
    std::printf("%s: %d parameters\n", qUtf8Printable(QFileInfo(path).fileName()), set->ParamCount());
    for (const TParamDef& param : set->Params) {
        std::printf("%s  type=\"%s\"  category=\"%s\"  caption=\"%s\"  default=\"%s\"%s\n", qUtf8Printable(param.Name),
                    qUtf8Printable(param.Type), qUtf8Printable(param.Category), qUtf8Printable(param.Caption),
                    qUtf8Printable(param.Default), qUtf8Printable(typeFields(param)));
    }
    // The values text comes last, after one line per parameter.
    std::printf("%s\n", qUtf8Printable(ParamsValueText(*set)));
    return kExitOk;
}

// Holds, in the order main reads them, the name, the arguments, the help line and the function
// main calls with the remaining arguments.
const TCliCommandRegistration params{
    {"params", "FILE.swf", "list the parameters a style or preloader movie declares, and their values text", runParams}};

} // namespace
