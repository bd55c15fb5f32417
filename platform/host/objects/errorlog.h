#pragma once

#include <QString>

namespace host::errorlog {

// The log files of the host's error objects, in the program folder.
QString path(const QString &fileName);
// Appends one entry, each line of text under a line with the client's time,
// in the system's code page; 1 when written, -1 otherwise.
int append(const QString &fileName, const QString &text);

} // namespace host::errorlog
