#include "kelvra_report/assessments/assessmentfamily.h"

namespace assessments {

namespace {

// The tooltips name the button's action and the window's own assessments.
AssessmentFamily withTags(AssessmentFamily f, const QString &kind)
{
    f.tagJs = QStringLiteral("pic\\ico\\find.ico&按日期检索急诊%1评估登记信息").arg(kind);
    f.tagZdyjs = QStringLiteral("pic\\ico\\find.ico&自定义检索急诊%1评估登记信息").arg(kind);
    f.tagFilter = QStringLiteral("pic\\ico\\filter.ico&过滤急诊%1评估登记查询信息").arg(kind);
    f.tagSave = QStringLiteral("pic\\ico\\save.ico&保存急诊%1评估登记查询信息").arg(kind);
    f.tagPrint = QStringLiteral("pic\\ico\\print.ico&打印急诊%1评估登记查询信息").arg(kind);
    f.tagExit = QStringLiteral("pic\\ico\\exit.ico&退出急诊%1评估登记查询").arg(kind);
    return f;
}

} // namespace

const AssessmentFamily &AssessmentFamily::admission()
{
    static const AssessmentFamily f = withTags(
        {.title = QStringLiteral("急诊入院评估登记查询"),
         .dataObject = QStringLiteral("d_jzrypgdjcx"),
         .entryWindow = QStringLiteral("w_jzrypgdj"),
         .lockLiftsYear = true},
        QStringLiteral("入院"));
    return f;
}

const AssessmentFamily &AssessmentFamily::trauma()
{
    static const AssessmentFamily f = withTags(
        {.title = QStringLiteral("急诊创伤评估登记查询"),
         .dataObject = QStringLiteral("d_jzcspgdjcx"),
         .entryWindow = QStringLiteral("w_jzcspgdj"),
         .lockLiftsYear = false},
        QStringLiteral("创伤"));
    return f;
}

} // namespace assessments
