/*
 * Splits and replaces text without keeping any state.
 */
#include "platform/host/objects/n_cst_string.h"

#include "platform/host/objects/n_tpn_publicfunction.h"

namespace host {

int n_cst_string::of_parsetoarray(const QString &text, const QString &separator, QStringList &pieces) const
{
    pieces.clear();
    if (text.isEmpty())
        return 0;
    // Qt's split with an empty separator would cut between the characters, giving "ab" as "", "a",
    // "b", "".
    pieces = separator.isEmpty() ? QStringList{text} : text.split(separator);
    return int(pieces.size());
}

QString n_cst_string::of_globalreplace(const QString &text, const QString &oldText, const QString &newText) const
{
    return n_tpn_publicfunction().uf_string_replaceall(text, oldText, newText);
}

} // namespace host
