/*
 * Builds the two records that turn one query window design into the admission window and the
 * trauma window. Both go through one helper that fills the six button texts from shared patterns,
 * so the records differ just in the arguments passed to it.
 */
#include "kelvra_report/assessments/assessmentfamily.h"

namespace assessments {

namespace {

// The tooltips name the button's action and the window's own assessments.
AssessmentFamily family(const char *title, const char *dataObject, const char *entryWindow, bool lockLiftsYear,
                        const QString &kind)
{
    AssessmentFamily f;
    f.title = QString::fromUtf8(title);
    f.dataObject = QString::fromUtf8(dataObject);
    f.entryWindow = QString::fromUtf8(entryWindow);
    f.lockLiftsYear = lockLiftsYear;
    // %1 takes the kind, so 入院 gives "按日期检索急诊入院评估登记信息" after the icon path and the "&".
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
    // w_assessmentquery keeps a reference to this record, so it has to outlive the window; a
    // static does.
    static const AssessmentFamily f =
        family("急诊入院评估登记查询", "d_jzrypgdjcx", "w_jzrypgdj", true, QStringLiteral("入院"));
    return f;
}

const AssessmentFamily &AssessmentFamily::trauma()
{
    static const AssessmentFamily f =
        family("急诊创伤评估登记查询", "d_jzcspgdjcx", "w_jzcspgdj", false, QStringLiteral("创伤"));
    return f;
}

} // namespace assessments
