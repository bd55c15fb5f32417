#pragma once

#include <QString>

namespace zivuz {

// The nine texts of a program file's version block, in the block's order. A
// text the block does not hold reads "错误", and is compared and stored like
// any other.
struct st_fileversion
{
    QString comments;
    QString companyname;
    QString filedescription;
    QString fileversion;
    QString internalname;
    QString legalcopyright;
    QString originalfilename;
    QString productname;
    QString productversion;
};

// The key of each text in the block's string table, in the record's order.
inline constexpr const char *kVersionKeys[] = {
    "Comments",     "CompanyName",    "FileDescription",  "FileVersion",  "InternalName",
    "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion",
};

// The record's field for the key at that index of kVersionKeys.
QString &versionField(st_fileversion &version, int index);

// What a text the block lacks reads.
inline const QString kVersionMissing = QStringLiteral("错误");

} // namespace zivuz
