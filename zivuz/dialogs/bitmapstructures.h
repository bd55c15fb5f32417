#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>

namespace rt {
class Menu;
class Transaction;
} // namespace rt

// The structures declared beside the bitmap loader. They carry the field
// names of the desktop's records but are no memory image of them; nothing in
// the libraries declares one yet.
namespace zivuz {

struct us_rect
{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};

struct us_point
{
    qint32 x = 0;
    qint32 y = 0;
};

struct us_font
{
    qint32 lfheight = 0;
    qint32 lfwidth = 0;
    qint32 lfescapement = 0;
    qint32 lforientation = 0;
    qint32 lfweight = 0;
    QChar lfitalic;
    QChar lfunderline;
    QChar lfstrikeout;
    QChar lfcharset;
    QChar lfoutprecision;
    QChar lfclipprecision;
    QChar lfquality;
    QChar lfpitchandfamily;
    std::array<QChar, 32> lffacename{}; // indexed 1 to 32 by the scripts
};

struct us_bitmap
{
    qint32 bmtype = 0;
    qint32 bmwidth = 0;
    qint32 bmheight = 0;
    qint32 bmwidthbytes = 0;
    qint32 bmplanes = 0;
    qint32 bmbitspixel = 0;
    QByteArray bmbits;
};

// A general parameter record: a transaction, a number, a text, an answer
// code, a flag, a menu and a database name.
struct stru_exchange_parm
{
    rt::Transaction *transparm = nullptr;
    qint16 integerparm = 0;
    QString stringparm;
    qint16 returnparm = 0;
    qint16 flagparm = 0;
    rt::Menu *menuparm = nullptr;
    QString database;
};

} // namespace zivuz
