// Test helpers for project files: small catalogues, a project with one of every kind of value, and a
// temporary program folder with a work folder inside.
#pragma once

#include "base/sinks.h"
#include "project/defaults.h"
#include "project/project.h"
#include "styles/catalogue.h"
#include "common/qt_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <utility>

// A catalogue entry named name with parameters (name, value).
inline TCatalogueEntry catalogueEntry(const QString& name, std::initializer_list<std::pair<const char*, const char*>> params)
{
    TCatalogueEntry entry;
    entry.Name = name;
    entry.Params = std::make_unique<TParamsDefine>();
    entry.Params->Name = name;
    for (const auto& [paramName, value] : params) {
        TParamDef def;
        def.Name = QString::fromUtf8(paramName);
        def.Value = QString::fromUtf8(value);
        def.Default = def.Value;
        entry.Params->Params.push_back(def);
    }
    return entry;
}

using testcommon::ReadFile;
using testcommon::WriteFile;

// A program folder "prog/" and a work folder "work/" inside one temporary folder, two styles and two
// preloaders with parameters.
class ProjectFileFixture {
public:
    ProjectFileFixture()
    {
        styles.push_back(catalogueEntry("Classic", {{"Title.Size", "12"}, {"Bg.Color", "0x000000"}}));
        styles.push_back(catalogueEntry("Wall", {{"Columns", "4"}}));
        preloaders.push_back(catalogueEntry("Bar", {{"Bg.Color", "0xFFFFFF"}, {"Bg.BgColor", "0x000000"}}));
        preloaders.push_back(catalogueEntry("Ring", {{"Speed", "3"}}));
        QDir().mkpath(programFolder());
        QDir().mkpath(workFolder());
    }
    QString path(const QString& name) const { return dir.path() + '/' + name; }
    QString programFolder() const { return path("prog/"); }
    QString workFolder() const { return path("work/"); }
    // A new project using the first style and preloader.
    TProject newProject() const
    {
        TProject project(workFolder());
        project.movie.StyleName = styles.front().Name;
        project.movie.Style = styles.front().Params.get();
        project.movie.PreloaderName = preloaders.front().Name;
        project.movie.Preloader = preloaders.front().Params.get();
        return project;
    }

    QTemporaryDir dir;
    TCatalogue styles;
    TCatalogue preloaders;
    TCollectingSink errors;
};
