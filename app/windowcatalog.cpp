#include "app/windowcatalog.h"

#include "zivuz/rights/windowrights.h"

namespace app {

namespace {

using Group = CatalogEntry::Group;
using Parm = CatalogEntry::Parm;

CatalogEntry entry(Group group, const char *className, const char *title)
{
    return {group, QString::fromUtf8(className), QString::fromUtf8(title), Parm::None, {}, false};
}

// The monthly report host shows the data window object it is given.
CatalogEntry monthlyReport(const char *dataObject, const char *title)
{
    return {Group::WorkReports, QStringLiteral("w_report"), QString::fromUtf8(title), Parm::Text,
            QString::fromUtf8(dataObject), false};
}

} // namespace

QString groupTitle(Group group)
{
    switch (group) {
    case Group::Queries:
        return QStringLiteral("查询(&Q)");
    case Group::Statistics:
        return QStringLiteral("统计(&T)");
    case Group::WorkReports:
        return QStringLiteral("工作报表(&W)");
    case Group::Graphs:
        return QStringLiteral("图形(&G)");
    case Group::Maintenance:
        return QStringLiteral("系统维护(&M)");
    }
    return {};
}

QString menuItemName(const CatalogEntry &entry)
{
    return zivuz::windowRight(entry.className, entry.parm == Parm::Text ? entry.text : QString());
}

QString groupMenuName(Group group)
{
    switch (group) {
    case Group::Queries:
        return QStringLiteral("m_cx");
    case Group::Statistics:
        return QStringLiteral("m_tj");
    case Group::WorkReports:
        return QStringLiteral("m_gzbb");
    case Group::Graphs:
        return QStringLiteral("m_tx");
    case Group::Maintenance:
        return QStringLiteral("m_xtwh");
    }
    return {};
}

QList<Group> catalogGroups()
{
    return {Group::Queries, Group::Statistics, Group::WorkReports, Group::Graphs, Group::Maintenance};
}

bool isReportGroup(Group group)
{
    return group != Group::Maintenance;
}

const QList<CatalogEntry> &windowCatalog()
{
    static const QList<CatalogEntry> catalog = {
        entry(Group::Queries, "w_jzyjbrdjcx", "急诊预检病人登记查询"),
        entry(Group::Queries, "w_jzlqxxdjcx", "急诊留抢信息登记查询"),
        entry(Group::Queries, "w_jzlqxxdjcx0", "急诊离抢信息登记查询"),
        entry(Group::Queries, "w_jzrypgdjcx", "急诊入院评估登记查询"),
        entry(Group::Queries, "w_jzcspgdjcx", "急诊创伤评估登记查询"),

        entry(Group::Statistics, "w_jzrcfktj", "急诊预检人次分科统计"),
        entry(Group::Statistics, "w_jzrcfstj", "急诊预检人次分时统计"),
        entry(Group::Statistics, "w_jzyjrjrcfktj", "急诊预检日均人次分科统计"),
        entry(Group::Statistics, "w_jzmrlqrcfktj", "急诊每日留抢人次分科统计"),
        entry(Group::Statistics, "w_jzlqrjrcfktj", "急诊留抢日均人次分科统计"),
        entry(Group::Statistics, "w_jzmrllqrsfktj", "急诊每日留、离抢人数分科统计"),
        entry(Group::Statistics, "w_jzlqzlyyrctj", "急诊离抢滞留原因人次统计"),
        entry(Group::Statistics, "w_jzmrlqrcfktj0", "急诊每日离抢人次分科统计"),
        entry(Group::Statistics, "w_jzmrlqzltj", "急诊每日离抢滞留统计"),

        entry(Group::WorkReports, "w_jzllqgzrbb", "急诊留离抢工作日报表"),
        entry(Group::WorkReports, "w_jzlqbrrbb", "急诊留抢病人日报表"),
        monthlyReport("d_jzyjrctj_xtyjfj_month", "急诊预检人次统计：每月按系统预检分级"),
        monthlyReport("d_jzyjrctj_rgyjfj_month", "急诊预检人次统计：每月按人工预检分级"),
        monthlyReport("d_jzlqrctj0_zlsj_month", "急诊离抢人次统计：每月按滞留时间"),

        entry(Group::Graphs, "w_jzrcaksfltxfx", "急诊人次按科室分类图形分析"),
        entry(Group::Graphs, "w_akstjjzrctxfx", "按科室统计急诊人次图形分析"),
        entry(Group::Graphs, "w_jzrcbltxfx", "急诊人次比例图形分析"),

        {Group::Maintenance, QStringLiteral("w_rights"), QStringLiteral("权限管理"), Parm::FrameMenu, {}, false},
        entry(Group::Maintenance, "w_cssz", "系统参数设置"),
        entry(Group::Maintenance, "w_dhck", "导航窗口"),
        entry(Group::Maintenance, "w_database_manager", "数据库维护"),
        entry(Group::Maintenance, "w_uploadprogram", "服务器端上传"),
        entry(Group::Maintenance, "w_upgradeprogram_log", "程序下载日志查询"),
        entry(Group::Maintenance, "w_password", "修改密码"),
        entry(Group::Maintenance, "w_setsecurity", "修改安全认证"),
        {Group::Maintenance, QStringLiteral("w_email"), QStringLiteral("疑难解答和维护"), Parm::None, {}, true},
        entry(Group::Maintenance, "w_about", "关于"),
    };
    return catalog;
}

const CatalogEntry *catalogEntry(const QString &className, const std::optional<QString> &parm)
{
    for (const CatalogEntry &entry : windowCatalog()) {
        if (entry.className.compare(className, Qt::CaseInsensitive) != 0)
            continue;
        if (!parm || entry.parm != Parm::Text || entry.text.compare(*parm, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace app
