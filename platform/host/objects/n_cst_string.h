#pragma once

#include <QString>
#include <QStringList>

namespace host {

// The host's string object.
class n_cst_string
{
public:
    // Fills pieces with the parts of the text between separators, in order,
    // and answers their number. An empty text has no parts (0); a text that
    // ends with the separator ends with an empty part ("a/b/" gives 3), so a
    // code table's closing "/" gives an empty last entry. An empty separator
    // gives the whole text as the one part.
    int of_parsetoarray(const QString &text, const QString &separator, QStringList &pieces) const;
    // The text with every occurrence of old replaced by new; an empty old
    // changes nothing.
    QString of_globalreplace(const QString &text, const QString &oldText, const QString &newText) const;
};

} // namespace host
