/*
 * Lists the schema's tables and runs chores on them: gathering statistics, counting rows, and a
 * backup through an external command. Opening first brings tableinfo into step with the dictionary
 * and then raises ue_itemclicked for the analysis item, which fills the grid. Analysis and
 * counting share one loop over the ticked rows; each name is checked and quoted before it enters a
 * statement, and each statement is committed on its own. The backup starts the configured command
 * and polls for its exit code. Both loops yield to the event loop, so ib_busy turns away a second
 * run, a filter, a side bar click and a close until the work has ended.
 */
#include "zivuz/admin/w_database_manager.h"

#include "platform/host/functions/msg.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/windowbuilding.h"
#include "platform/runtime/files.h"
#include "platform/runtime/pointer.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/windowregistry.h"
#include "zivuz/admin/gridcommands.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace zivuz {

namespace {

// Constructed at program start, which lets the window be opened by its class name alone.
const rt::WindowClass<w_database_manager> registered(QStringLiteral("w_database_manager"));

// One entry of the side bar. The iconid is what ue_itemclicked hands back, and it is the only link
// between a click and its entry. The texts are UTF-8 and must go through QString::fromUtf8.
struct BarItem
{
    qint32 iconid;
    const char *label;
    const char *caption;   // given to cb_do
};
constexpr BarItem kItems[] = {
    {11, "数据库分析", "分析(&A)"},
    {12, "数据恢复", "恢复(&R)"},
    {13, "数据转移", "转移(&M)"},
    {14, "数据备份", "备份(&B)"},
};
// These two must match the iconid values in kItems, as the click handler compares against them.
constexpr qint32 kAnalysis = 11;
constexpr qint32 kBackup = 14;

// The export is asked about its end this often.
constexpr int kExportPollMs = 300;

// Keeps the flag set for the length of a command, however it ends.
class BusyScope
{
public:
    explicit BusyScope(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    // Clears the flag rather than restoring its former value, so one scope must not be opened
    // inside another. The commands ensure that by returning when ib_busy is already set.
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &m_flag;
};

// The command line as the message shows it: a password that still stands in
// it (userid=user/password@…, password=…) is starred out.
QString maskedCommand(const QString &command)
{
    QString masked = command;
    static const QRegularExpression inUserId(QStringLiteral("(userid=[^/\\s@]*/)([^@\\s]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ownKey(QStringLiteral("(password=)(\\S*)"), QRegularExpression::CaseInsensitiveOption);
    for (const QRegularExpression *re : {&inUserId, &ownKey})
        masked.replace(*re, QStringLiteral("\\1******"));
    return masked;
}

// The value of key= among the command line's arguments, empty when absent.
QString argumentOf(const QStringList &arguments, const QString &key)
{
    // The '=' is part of the comparison, so key "log" does not match "logfile=x". With "LOG=a.txt"
    // the value starts at position 3 + 1 = 4 and is "a.txt". The first match wins.
    for (const QString &a : arguments) {
        if (a.startsWith(key + QLatin1Char('='), Qt::CaseInsensitive))
            return a.mid(key.size() + 1);
    }
    return {};
}

} // namespace

w_database_manager::w_database_manager()
{
    declareClass(QStringLiteral("w_database_manager"));
    setTitle(QStringLiteral("数据库维护"));
    move(5, 248);
    resize(3680, 1924);
    createControls();
    event(QStringLiteral("open"), &w_database_manager::open);
    event(QStringLiteral("closequery"), &w_database_manager::closequery);
    dw_bar.extendScript(QStringLiteral("ue_itemclicked"), [this](const rt::ValueList &args) {
        // The icon id is the second argument of ue_itemclicked; open() passes it in the same
        // place.
        dw_bar_ue_itemclicked(qint32(args.value(1).toLong()));
        return rt::Value();
    });
    dw_1.extendScript(QStringLiteral("clicked"), [this](const rt::ValueList &args) {
        // The arguments of clicked and rbuttondown are x, y and row, so the row is at index 2.
        dw_1_clicked(qint32(args.value(2).toLong()));
        return rt::Value();
    });
    dw_1.extendScript(QStringLiteral("rbuttondown"), [this](const rt::ValueList &args) {
        dw_1_rbuttondown(qint32(args.value(2).toLong()));
        return rt::Value();
    });
    host::scriptClick(cb_do, [this] { cb_do_clicked(); });
    host::scriptClick(cb_print, [this] { cb_print_clicked(); });
    host::scriptClick(cb_find, [this] { cb_find_clicked(); });
    host::scriptClick(cb_help, [this] { cb_help_clicked(); });
    host::scriptClick(cb_exit, [this] { cb_exit_clicked(); });
    host::scriptClick(cb_filter, [this] { cb_filter_clicked(); });
    host::scriptClick(cb_analyze, [this] { cb_analyze_clicked(); });
    host::scriptClick(cb_count, [this] { cb_count_clicked(); });
}

void w_database_manager::createControls()
{
    host::placeButton(cb_do, 402, 1472, QStringLiteral("备份(&B)"), QStringLiteral("pic\\ico\\new.ico&"));
    cb_do.setVisible(false);
    host::placeButton(cb_print, 1865, 1680, QStringLiteral("打印(&P)"), QStringLiteral("pic\\ico\\print.ico&打印"));
    cb_print.setTabOrder(40);
    host::placeButton(cb_find, 1125, 1680, QStringLiteral("查找(&F)"), QStringLiteral("pic\\ico\\find.ico&查找"));
    cb_find.setTabOrder(100);
    host::placeButton(cb_help, 2235, 1680, QStringLiteral("帮助(&H)"), QStringLiteral("pic\\ico\\help.ico&获取帮助信息"));
    cb_help.setTabOrder(70);
    host::placeButton(cb_exit, 2606, 1680, QStringLiteral("退出(&E)"), QStringLiteral("pic\\ico\\exit.ico&退出数据库维护"));
    cb_exit.setTabOrder(90);
    // The Esc key also triggers this button.
    cb_exit.setCancel(true);
    host::place(dw_bar, QStringLiteral("dw_bar"), 5, 12, 357, 1812);
    dw_bar.setTag(QStringLiteral("NOZOOM"));
    dw_bar.setTabOrder(20);
    host::placeButton(cb_filter, 1495, 1680, QStringLiteral("过滤(&F)"), QStringLiteral("pic\\ico\\filter.ico&过滤"));
    cb_filter.setTabOrder(110);
    host::placeButton(cb_analyze, 754, 1680, QStringLiteral("分析(&A)"), QStringLiteral("pic\\ico\\exit.ico&数据表分析"));
    cb_analyze.setTabOrder(80);
    host::place(gb_1, QStringLiteral("gb_1"), 366, 1612, 3282, 200);
    gb_1.setText(QStringLiteral("数据库操作"));
    gb_1.setFont(QStringLiteral("宋体"), 9, 400);
    gb_1.setTabOrder(60);
    host::placeButton(cb_count, 384, 1680, QStringLiteral("计数(&C)"), QStringLiteral("pic\\ico\\exit.ico&"));
    cb_count.setTabOrder(30);
    host::place(dw_1, QStringLiteral("dw_1"), 370, 12, 3282, 1588);
    dw_1.setDataObject(QStringLiteral("d_tables"));
    // The grid's context menu selects rows.
    dw_1.setTag(QStringLiteral("m_select"));
    dw_1.setTabOrder(50);

    for (rt::Control *c : std::initializer_list<rt::Control *>{&cb_do, &cb_print, &cb_find, &cb_help, &cb_exit, &dw_bar,
                                                               &cb_filter, &cb_analyze, &gb_1, &cb_count, &dw_1})
        addControl(*c);
    dw_bar.widget()->raise();
    // Shown over the empty list of 数据备份.
    cb_do.widget()->raise();
}

void w_database_manager::open()
{
    setBackColor(host::gl_wincolor);
    gb_1.setBackColor(backColor());
    // The grid needs its transaction before the first retrieve, which the item click below sets
    // off.
    dw_1.of_settransobject(host::sqlca);
    const int columns = dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toInt();
    // Protects every column but the last two, which keep the setting of the data object. With 9
    // columns, for instance, 1 to 7 are protected.
    for (int i = 1; i <= columns - 2; ++i)
        dw_1.modify(QStringLiteral("#%1.Protect = 1").arg(i));
    // The expression is worked out for each row of the bar: row 1, the group caption, gets one
    // colour and the items below it the other.
    dw_bar.setProperty(QStringLiteral("icontext.Color"),
                       dw::Property{QStringLiteral("0"),
                                    QStringLiteral("IF(GetRow() = 1,Rgb(255,128,128),Rgb(109,105,188))")});
    // In step with the dictionary before the first list, so that a table
    // made since the last opening is listed at once.
    wf_syncdictionary();
    // Raised before the bar has any items. That works because the handler looks the id up in
    // kItems and not in the bar.
    dw_bar.trigger(QStringLiteral("ue_itemclicked"), 1, kAnalysis, QString(), QString(), QString());
    wf_setdwbar();
}

void w_database_manager::wf_syncdictionary()
{
    // Entries of dropped tables go first, then tables not yet listed come in. Entries that exist
    // in both are left alone, so their last count survives.
    host::sqlca.execute(QStringLiteral(
        "DELETE FROM tableinfo a WHERE NOT EXISTS ( SELECT *FROM user_tables WHERE table_name =a.table_id )"));
    host::sqlca.execute(QStringLiteral(
        "INSERT INTO tableinfo ( table_id , tablespace_name , comments , last_analyzed , xtxh ) "
        "SELECT a.table_name , a.tablespace_name , b.comments , a.last_analyzed , 1 "
        "FROM user_tables a , user_tab_comments b WHERE a.table_name =b.table_name "
        "AND NOT EXISTS ( SELECT *FROM tableinfo WHERE table_id =a.table_name )"));
    // One commit covers both statements.
    host::sqlca.commit();
}

void w_database_manager::wf_setdwbar()
{
    for (const BarItem &item : kItems)
        dw_bar.of_additem(QStringLiteral("数据操作"), QString::fromUtf8(item.label), QStringLiteral("pic\\bmp\\dmwh.bmp"),
                          item.iconid);
    dw_bar.of_paint();
    // Row 1 is the group caption, so row 2 is 数据库分析, the item whose list open() has just loaded.
    dw_bar.selectRow(2, true);
}

void w_database_manager::dw_bar_ue_itemclicked(qint32 iconid)
{
    const BarItem *chosen = nullptr;
    for (const BarItem &item : kItems) {
        if (item.iconid == iconid)
            chosen = &item;
    }
    // During a run the click is ignored, since a retrieve or reset would replace the rows the loop
    // is walking through.
    if (!chosen || ib_busy)
        return;
    cb_do.setText(QString::fromUtf8(chosen->caption));
    // Only the backup has an action; restoring and moving data have none, so
    // their button would start a backup under another name.
    cb_do.setVisible(iconid == kBackup);
    if (iconid == kAnalysis) {
        dw_1.retrieve();
        dw_1.setFocus();
    } else {
        // With the grid empty, the analysis and count commands find no ticked row to work on.
        dw_1.reset();
    }
}

QString w_database_manager::wf_tableidentifier(const QString &as_table)
{
    // A table name cannot be bound like a value, so it has to stand in the statement text. It gets
    // there only if the dictionary holds exactly that name, and a quote inside it is doubled: A"B
    // becomes "A""B". Quoted identifiers are case-sensitive, so the spelling must be the
    // dictionary's own. An empty name is refused without a query, and a failed query ends in the
    // same message as an unknown table.
    qint64 ll_found = 0;
    if (!as_table.isEmpty()
        && host::sqlca.selectInto(QStringLiteral("SELECT COUNT(*) INTO :ll_found FROM user_tables WHERE table_name = :as_table"),
                                  {&ll_found}, {as_table})
               == 0
        && ll_found == 1)
        return QLatin1Char('"') + QString(as_table).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    host::msg(QStringLiteral("错误"), QStringLiteral("\r\n    数据库中没有数据表【") + as_table + QStringLiteral("】！"), 1, 1, 1);
    return {};
}

void w_database_manager::wf_dberror()
{
    host::n_tpn_dberrorattrib lnv_error;
    // Code and text are copied before the rollback, which is itself a database call and may
    // overwrite them. The rollback comes before the dialog so that no lock is held while the user
    // reads it.
    lnv_error.il_sqldbcode = host::sqlca.sqlDbCode();
    lnv_error.is_sqlerrtext = host::sqlca.sqlErrText();
    lnv_error.is_errormsg = dw_1.dataObject();
    lnv_error.ipo_inerror = &dw_1;
    host::sqlca.of_rollback();
    rt::openWindow(QStringLiteral("w_dberror"), rt::OpenParm(&lnv_error));
}

bool w_database_manager::wf_runontable(const QString &as_sql, const QString &as_table)
{
    // The name is bound only when the statement has the placeholder. ANALYZE and the closing
    // update of cb_analyze_clicked have none and get an empty list.
    const rt::SqlValues values = as_sql.contains(QLatin1String(":as_table")) ? rt::SqlValues{as_table} : rt::SqlValues{};
    // The commit is tried only after the statement succeeded, and a failed commit is reported the
    // same way. As each call commits for itself, a failure at one table leaves the results of
    // earlier tables in place.
    if (host::sqlca.execute(as_sql, values) != 0 || host::sqlca.of_commit() < 0) {
        wf_dberror();
        return false;
    }
    return true;
}

// Opens the wait box and turns redrawing off, but undoes neither. The caller must call
// setRedraw(true) and delbox() when its closing work is done, so that the final retrieve also
// stays hidden. Callers hold a BusyScope around the call.
void w_database_manager::wf_eachticked(const QString &as_waittext, const std::function<void(const QString &)> &each)
{
    const host::n_tpn_publicfunction inv_function;
    inv_function.openbox(QStringLiteral("pic\\avi\\setup.avi"), as_waittext);
    dw_1.setRedraw(false);
    for (long row = 1; row <= dw_1.rowCount(); ++row) {
        if (dw_1.getItemNumber(row, QStringLiteral("flag")) != 1)
            continue;
        const QString ls_table = dw_1.getItemString(row, QStringLiteral("table_id"));
        // Nothing is returned, so a table that fails does not stop the ones after it.
        each(ls_table);
        // Lets the wait box and the window handle events between two tables. User clicks arrive
        // here too, which is why ib_busy must already be set.
        rt::yield();
    }
}

void w_database_manager::cb_analyze_clicked()
{
    if (ib_busy)
        return;
    // Stays in force to the end of the method, past the closing update and the retrieve.
    const BusyScope busy(ib_busy);
    wf_eachticked(QStringLiteral("系统正在处理优化分析，请稍候..."), [this](const QString &ls_table) {
        const QString ls_identifier = wf_tableidentifier(ls_table);
        if (!ls_identifier.isEmpty())
            wf_runontable(QStringLiteral("ANALYZE table ") + ls_identifier + QStringLiteral(" COMPUTE STATISTICS"), ls_table);
    });
    const host::n_tpn_publicfunction inv_function;
    // Copies the new analysis dates from the dictionary in one statement, for the whole list and
    // not just for the ticked tables.
    const bool ok = wf_runontable(QStringLiteral("update tableinfo a SET a.last_analyzed =( SELECT b.last_analyzed FROM "
                                                 "user_tables b WHERE b.table_name =a.table_id )"),
                                  QString());
    // After a failure the list stays as it was on screen. Redrawing and the wait box are restored
    // in either case.
    if (ok)
        dw_1.retrieve();
    dw_1.setRedraw(true);
    inv_function.delbox();
}

void w_database_manager::cb_count_clicked()
{
    if (ib_busy)
        return;
    const BusyScope busy(ib_busy);
    wf_eachticked(QStringLiteral("系统正在处理计数，请稍候..."), [this](const QString &ls_table) {
        const QString ls_identifier = wf_tableidentifier(ls_table);
        // For a table T this runs UPDATE tableinfo SET count = (SELECT COUNT(*) FROM
        // "T"),count_date = sysdate WHERE table_id = :as_table, with T bound. The quoted form is
        // needed in the FROM clause and the plain name in the comparison.
        if (!ls_identifier.isEmpty())
            wf_runontable(QStringLiteral("UPDATE tableinfo SET count = (SELECT COUNT(*) FROM ") + ls_identifier
                              + QStringLiteral("),count_date = sysdate WHERE table_id = :as_table"),
                          ls_table);
    });
    // Each count is already committed, so the retrieve shows those that succeeded even if another
    // table failed.
    dw_1.retrieve();
    dw_1.setRedraw(true);
    host::n_tpn_publicfunction().delbox();
}

void w_database_manager::cb_filter_clicked()
{
    // Filtering takes rows out of the grid, which would shift the row numbers under a running
    // loop.
    if (ib_busy)
        return;
    filterByFoundCondition(*this, dw_1);
}

void w_database_manager::cb_find_clicked()
{
    triggerOnActiveGrid(*this, dw_1, QStringLiteral("kfx_finddlg"));
}

void w_database_manager::cb_print_clicked()
{
    triggerOnActiveGrid(*this, dw_1, QStringLiteral("kfx_print"));
}

void w_database_manager::cb_help_clicked()
{
    rt::messageBox(QString(), host::n_tpn_publicfunction().uf_directory_getsystem());
}

void w_database_manager::cb_exit_clicked()
{
    // Goes through closequery, which refuses while a command is running.
    close();
}

qint32 w_database_manager::closequery()
{
    // A run that yields must not find its window gone when it goes on.
    if (!ib_busy)
        return 0;
    wf_setmicrohelp(QStringLiteral("系统正在处理，请稍候..."));
    // Answering 1 keeps the window open, 0 lets it close.
    return 1;
}

void w_database_manager::cb_do_clicked()
{
    if (ib_busy)
        return;
    const BusyScope busy(ib_busy);
    iuo_run.ib_destroy_after_wait = true;
    // Trimmed so that a setting of blanks alone counts as empty and is refused below.
    const QString ls_command = host::gnv_app.configuration().backupCommand.trimmed();
    // Splitting respects double quotes, so a quoted tool path with blanks stays one argument. The
    // parts serve only the path check and the search for the log; the process gets the unsplit
    // text.
    const QStringList ls_arguments = QProcess::splitCommand(ls_command);
    // The tool by its absolute path: a bare name would be looked for in the
    // current folder and the search path, where anyone may have put a program
    // of that name.
    if (ls_arguments.isEmpty() || !QDir::isAbsolutePath(rt::nativePath(ls_arguments.first()))) {
        // The caption of the group box serves as the status line: each way out of this method from
        // here on leaves success or failure there.
        gb_1.setText(QStringLiteral("数据备份失败！"));
        host::msg(QStringLiteral("错误"), QStringLiteral("\r\n    数据备份命令没有设置，或没有以导出程序的完整路径开头！"), 1, 1, 1);
        return;
    }
    // Shown before the start, with any password the patterns recognise starred out.
    rt::messageBox(QString(), maskedCommand(ls_command));
    if (!iuo_run.uf_createprocess(QString(), ls_command, true)) {
        gb_1.setText(QStringLiteral("数据备份失败！"));
        return;
    }
    QString ls_failure;
    if (wf_waitforexport(ls_failure)) {
        gb_1.setText(QStringLiteral("数据备份成功！"));
        return;
    }
    gb_1.setText(QStringLiteral("数据备份失败！"));
    // The tool's own log, named by its log= argument, says more than an exit code. If the argument
    // is absent or the file cannot be opened, the message carries only the reason from
    // wf_waitforexport.
    QFile log(rt::nativePath(argumentOf(ls_arguments, QStringLiteral("log"))));
    if (log.open(QIODevice::ReadOnly))
        ls_failure += QStringLiteral("\r\n") + QString::fromUtf8(log.readAll()).trimmed();
    host::msg(QStringLiteral("错误"), QStringLiteral("\r\n数据备份失败：") + ls_failure, 1, 1, 1);
}

// Returns true only for exit code 0. Otherwise as_failure holds the reason: either the code could
// not be read, or the tool ended with another code, for example 3, which is then named in the
// text. There is no time limit, as an export may take long.
bool w_database_manager::wf_waitforexport(QString &as_failure)
{
    quint32 ll_exitcode = host::uo_run::kStillActive;
    for (;;) {
        // A result of 0 means the query itself failed. Leaving at once matters, because
        // ll_exitcode would still read as running and the loop would go on.
        if (iuo_run.getexitcodeprocess(iuo_run.il_processid, ll_exitcode) == 0) {
            as_failure = QStringLiteral("无法取得导出程序的结束代码。");
            return false;
        }
        if (ll_exitcode != host::uo_run::kStillActive)
            break;
        // The pause keeps the loop from using up the processor, and the yield after it keeps the
        // window responding between two polls.
        iuo_run.sleep(kExportPollMs);
        rt::yield();
    }
    if (ll_exitcode == 0)
        return true;
    as_failure = QStringLiteral("导出程序的结束代码为 ") + QString::number(ll_exitcode) + QStringLiteral("。");
    return false;
}

void w_database_manager::dw_1_clicked(qint32 row)
{
    // A click outside the rows, such as on the header, comes with row 0 and leaves the selection
    // alone.
    if (row <= 0)
        return;
    if (rt::keyDown(rt::KeyCode::Shift)) {
        dw_1.trigger(QStringLiteral("kfx_shiftselectrow"));
    } else if (rt::keyDown(rt::KeyCode::Control)) {
        dw_1.trigger(QStringLiteral("kfx_controlselectrow"));
    } else if (dw_1.isSelected(row)) {
        // A plain click on a selected row takes only that row out. With rows 2 and 5 selected, a
        // click on 5 leaves 2, while a click on 7 clears both and selects 7. Row 0 in selectRow
        // stands for all rows.
        dw_1.selectRow(row, false);
    } else {
        dw_1.selectRow(0, false);
        dw_1.selectRow(row, true);
    }
}

void w_database_manager::dw_1_rbuttondown(qint32 row)
{
    // A right click inside the selection keeps it, so the context menu finds all the selected
    // rows. Outside it, the clicked row becomes the only selected one.
    if (row > 0 && !dw_1.isSelected(row)) {
        dw_1.selectRow(0, false);
        dw_1.selectRow(row, true);
    }
}

} // namespace zivuz
