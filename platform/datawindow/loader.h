#pragma once

#include "platform/datawindow/definition.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Data window objects are YAML files (d_name.dw.yaml). Top-level keys, in the
// order the files write them:
//   name, processing (grid | tabular | freeform | crosstab | graph),
//   arguments (list of {name, type: string|number|date|datetime|time, list}),
//   select (Oracle SQL; absent for an external data window),
//   update ({table, where: key|key-and-updatable|key-and-modified, key-in-place}),
//   columns (list of {name, dbname, type, key, update, initial, values, …display}),
//   bands ({header: {height, …}, detail: …}), objects (list of {type, name, band, …}),
//   groups (list of {level, columns, …}), sort, filter,
//   crosstab ({columns, rows, values, source, staticmode}),
//   (a graph is an object of type graph: {graphtype, category, values, series,
//   title, category.label, values.label, legend, *.display …}, as graphdefinition.h
//   lists them; a graph data window needs one, which fills the data window),
//   datawindow ({color, zoom, units, …}), print ({paper: {size, source}, orientation, …}).
// Nested maps below a column, object, band, datawindow or print become dotted
// property paths ("edit.style", "font.face", "print.margin.left"). A value
// written "value\texpression" is a property computed per row.
namespace dw {

// fileName only names the source in error texts ("d_x.dw.yaml:12:5: …").
std::optional<Definition> parseDefinition(const QByteArray &yaml, const QString &fileName,
                                          QString &error);
std::optional<Definition> loadDefinitionFile(const QString &path, QString &error);

// A data window object compiled into the program, by its name ("d_jzyjbrdjcx"):
// the resource ":/dw/…/d_jzyjbrdjcx.dw.yaml" in any folder. Parsed once.
std::optional<Definition> loadDefinition(const QString &name, QString &error);

} // namespace dw
