#pragma once

#include <QString>

namespace rt {

// The runtime's internet service object: hands a web address to the
// desktop's browser through the URL service.
class Inet
{
public:
    // 1 when the browser took the address, -1 otherwise. Only http and https
    // addresses are handed over: any other text (a path, a file: or a
    // program's scheme) would have the desktop open or run something that is
    // no web page.
    int hyperlinkToUrl(const QString &url) const;
};

} // namespace rt
