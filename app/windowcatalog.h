#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace app {

// The windows of the libraries that the frame's menu opens, grouped as the
// users know them. The libraries register their window classes by name; the
// catalog only says where each belongs and what it is called, so a class that
// is not built yet is simply not registered.
struct CatalogEntry
{
    enum class Group { Queries, Statistics, WorkReports, Graphs, Maintenance };
    // What the window is given in Message when it opens.
    enum class Parm { None, Text, FrameMenu };

    Group group;
    QString className;
    QString title;      // the menu item's text
    Parm parm = Parm::None;
    QString text;       // the text parameter (Parm::Text)
    // The frame mails the window's answer: the problem report.
    bool mailed = false;
};

// The group's menu title ("查询(&Q)").
QString groupTitle(CatalogEntry::Group group);
// The object names of the frame menu's items, which the rights of a group
// name (yhzqx.cdx): the right that opening the entry's window takes
// (zivuz::windowRight: m_jzyjbrdjcx, m_jzyjrctj_xtyjfj_month); a group's own
// menu "m_cx" …
QString menuItemName(const CatalogEntry &entry);
QString groupMenuName(CatalogEntry::Group group);
QList<CatalogEntry::Group> catalogGroups();

// Every entry, in menu order.
const QList<CatalogEntry> &windowCatalog();
// The entry of a window class (any case) as it is opened with a parameter:
// the first entry of the class, or, given the data window object of a class
// that shows one (w_report), that object's entry. Null for a class the
// catalog does not hold and for an object it does not list.
const CatalogEntry *catalogEntry(const QString &className, const std::optional<QString> &parm = std::nullopt);

// The entries of the report and query groups: the windows a tour opens.
bool isReportGroup(CatalogEntry::Group group);

} // namespace app
