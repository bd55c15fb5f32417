#pragma once

#include <QString>

#include <optional>

namespace rt {
class Transaction;
}

namespace zivuz {

// The code picker's request: what to run and show, and where. It travels to
// w_select as a copy in Message.PowerObjectParm.
struct struct_call
{
    QString displayfields;   // widths of the shown columns in characters, "4,8,10"
    QString sql;             // the select; its column k feeds shown column k
    qint16 x = 0;            // the window's place
    qint16 y = 0;
    qint16 returnfield = 1;  // the select's column (from 1) whose value is answered
    QString title;           // the columns' headings, "代码,名称"; null or empty: none
    qint16 row = 0;          // 1: a select of one row answers it without showing
    std::optional<qint16> trans_flag = 0; // 1 or none: the select runs on trans; else on sqlca
    rt::Transaction *trans = nullptr;     // the caller's, never committed or closed here
};

} // namespace zivuz
