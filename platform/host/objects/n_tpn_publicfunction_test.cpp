/*
 * Exercises the helpers on a local const object, mostly through tables of inputs and expected
 * results. Table loops attach the case to a trace or a message, so a failure names its row. The
 * cipher tests have no fixed ciphertext to compare with, since mode 1 gives a new one on each
 * call; they feed its output back to mode 2, first whole and then altered. The wait box test reads
 * the widget back through waitbox::shown() and closes it before it ends.
 */
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/waitbox.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace host {
namespace {

// Builds an expected value in UTC. The text is parsed as local time and then only relabelled, so
// the clock reading stays: 08:30 is 08:30 UTC in whatever zone the test runs. A conversion with
// toUTC() would shift it by the zone's offset.
QDateTime at(const char *text)
{
    QDateTime dt = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

TEST(PublicFunction, StringToDateTimeMakesBeginsAndEnds)
{
    // A null time and an empty one are different cases: null calls the overload without a time
    // field, "" and "  " call the one with it, which must then treat the date as standing alone.
    struct Case { const char *date; const char *time; int kind; const char *expected; };
    // time nullptr: the date-only form; expected nullptr: no value.
    const Case cases[] = {
        {"2026-12-01", nullptr, 1, "2026-12-01 00:00:00"},
        {"2026-12-01", nullptr, 2, "2026-12-01 23:59:59"},
        {" 2026/12/1 ", nullptr, 2, "2026-12-01 23:59:59"},
        {"20261201", nullptr, 1, "2026-12-01 00:00:00"},
        {"2026-12-01 08:30", nullptr, 1, "2026-12-01 08:30:00"},
        {"2026-12-01 08:30", nullptr, 2, "2026-12-01 08:30:59"},
        {"2026-12-01 08:30:15", nullptr, 2, "2026-12-01 08:30:15"},
        {"2026-12-01", "08:30", 1, "2026-12-01 08:30:00"},
        {"2026-12-01", "08:30", 2, "2026-12-01 08:30:59"},
        {"2026-12-01", "08:30:15", 1, "2026-12-01 08:30:15"},
        {"2026-12-01", "23:59:59.750", 2, "2026-12-01 23:59:59"},
        {"2026-12-01", "", 1, "2026-12-01 00:00:00"},
        {"2026-12-01", "  ", 2, "2026-12-01 23:59:59"},
        {"2024-02-29", "00:00", 2, "2024-02-29 00:00:59"},
        {"2026-02-29", nullptr, 1, nullptr},
        {"2026-13-01", "08:00", 1, nullptr},
        {"", nullptr, 1, nullptr},
        {"    -  -  ", nullptr, 2, nullptr},
        {"2026-12-01", "25:00", 1, nullptr},
        {"2026-12-01", "8 点", 2, nullptr},
        {"2026-12-01 08:00", "09:00", 1, nullptr},
        {"2026-12-01", nullptr, 3, nullptr},
        {"2026-12-01", "08:00", 0, nullptr},
    };
    const n_tpn_publicfunction inv_function;
    for (const Case &c : cases) {
        // The null time is swapped for a word here, because appending a null char pointer to a
        // std::string is undefined.
        SCOPED_TRACE(std::string(c.date) + " | " + (c.time ? c.time : "(no time)") + " | " + std::to_string(c.kind));
        const QString date = QString::fromUtf8(c.date);
        const QDateTime got = c.time ? inv_function.uf_stringtodatetime(date, QString::fromUtf8(c.time), c.kind)
                                     : inv_function.uf_stringtodatetime(date, c.kind);
        // Rows that expect no value stop here, so at() is never given a null text. On failure the
        // message shows the date that was wrongly made.
        if (!c.expected) {
            EXPECT_FALSE(got.isValid()) << got.toString(Qt::ISODate).toStdString();
            continue;
        }
        // Equality of two QDateTimes compares the moment, not the time spec. On a machine set to
        // UTC a local-time result would pass it, which is why the spec is checked on its own
        // afterwards.
        EXPECT_EQ(got, at(c.expected));
        EXPECT_EQ(got.timeSpec(), Qt::UTC);
    }
}

TEST(PublicFunction, StringToTimeTakesTheWholeMinute)
{
    const n_tpn_publicfunction inv_function;
    // The kind matters only when seconds are missing: 07:05 becomes 07:05:00 as a start and
    // 07:05:59 as an end, while 07:05:30 keeps its 30 even as an end.
    EXPECT_EQ(inv_function.uf_stringtotime(QStringLiteral("07:05"), 1), QTime(7, 5, 0));
    EXPECT_EQ(inv_function.uf_stringtotime(QStringLiteral("07:05"), 2), QTime(7, 5, 59));
    EXPECT_EQ(inv_function.uf_stringtotime(QStringLiteral("07:05:30"), 2), QTime(7, 5, 30));
    // Unlike a date with an empty time field, a time alone has no whole day to fall back on, so an
    // empty text gives no value.
    EXPECT_FALSE(inv_function.uf_stringtotime(QString(), 1).isValid());
    EXPECT_FALSE(inv_function.uf_stringtotime(QStringLiteral("7点"), 2).isValid());
    EXPECT_FALSE(inv_function.uf_stringtotime(QStringLiteral("07:05"), 5).isValid());
}

TEST(PublicFunction, GetParameterCountsPartsFromOne)
{
    struct Case { const char *text; int k; const char *separator; const char *expected; };
    // An empty part that exists and a part beyond the last look alike to the caller: "a^b^" has an
    // empty third part, "a^b^c" has no fourth, and both give "". The "||" row shows that the
    // separator is matched as a whole and not character by character.
    const Case cases[] = {
        {"a^b^c", 1, "^", "a"},
        {"a^b^c", 3, "^", "c"},
        {"a^b^c", 4, "^", ""},
        {"a^^c", 2, "^", ""},
        {"a^b^", 3, "^", ""},
        {"^b", 1, "^", ""},
        {"", 1, "^", ""},
        {"a^b", 0, "^", ""},
        {"a^b", -1, "^", ""},
        {"内科^急诊^JZZX", 2, "^", "急诊"},
        {"x||y||z", 2, "||", "y"},
        {"a^b", 1, "", "a^b"},
        {"a^b", 2, "", ""},
    };
    const n_tpn_publicfunction inv_function;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " part " + std::to_string(c.k));
        const QString got = inv_function.uf_getparameter(QString::fromUtf8(c.text), c.k, QString::fromUtf8(c.separator));
        EXPECT_EQ(got, QString::fromUtf8(c.expected));
        // A part the text lacks is an empty text, never a null one: callers
        // tell the two apart.
        EXPECT_FALSE(got.isNull());
    }
}

TEST(PublicFunction, EncryptRoundTripsEverySetting)
{
    const n_tpn_publicfunction inv_function;
    const QString key = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    // The values cover a blank, an empty text, characters outside Latin-1 and the quotes and
    // commas of a connection string, which must all come back unchanged.
    for (const QString &value : {QStringLiteral("O84 Oracle8/8i"), QStringLiteral(""), QStringLiteral("急诊 库^1"),
                                 QStringLiteral("DisableBind=1,CommitOnDisconnect='No'")}) {
        SCOPED_TRACE(value.toStdString());
        const QString enciphered = inv_function.uf_encrypt(value, key, 1);
        ASSERT_FALSE(enciphered.isEmpty());
        // Every string contains the empty one, so for an empty value the check looks for a line
        // feed instead, which printable output cannot hold.
        EXPECT_FALSE(enciphered.contains(value.isEmpty() ? QStringLiteral("\n") : value));
        // Printable, for a registry string.
        for (QChar c : enciphered)
            EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << int(c.unicode());
        const QString deciphered = inv_function.uf_encrypt(enciphered, key, 2);
        EXPECT_EQ(deciphered, value);
        // In Qt a null string equals an empty one, so the comparison above would also accept a
        // refusal. This line makes sure that an enciphered empty setting comes back as a value.
        EXPECT_FALSE(deciphered.isNull());
    }
    // A fresh nonce each time: the same value never reads the same twice.
    EXPECT_NE(inv_function.uf_encrypt(QStringLiteral("edis"), key, 1),
              inv_function.uf_encrypt(QStringLiteral("edis"), key, 1));
}

TEST(PublicFunction, EncryptRefusesWhatWasChangedOrKeyedOtherwise)
{
    const n_tpn_publicfunction inv_function;
    const QString key = QStringLiteral("installation-key-one");
    const QString enciphered = inv_function.uf_encrypt(QStringLiteral("Db#2026"), key, 1);

    // Changing the copy leaves enciphered as it was, for the cases below and the wrong-key check.
    QString flipped = enciphered;
    const qsizetype middle = flipped.size() / 2;
    // The new character differs whatever stood there: an A becomes B, anything else becomes A.
    // Writing a fixed letter could leave the text unchanged now and then, and the test would fail
    // by chance.
    flipped[middle] = flipped[middle] == u'A' ? u'B' : u'A';
    const QString cases[] = {
        flipped,
        enciphered.chopped(2),
        enciphered + QStringLiteral("A"),
        enciphered.mid(3),                  // without its mark
        QStringLiteral("E1:"),
        QStringLiteral("E1:!!!"),
        QStringLiteral("Db#2026"),          // a value stored before it was enciphered
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        // isNull() and not isEmpty(), because an empty text is a valid result of deciphering and
        // only null means refused.
        EXPECT_TRUE(inv_function.uf_encrypt(text, key, 2).isNull());
    }
    EXPECT_TRUE(inv_function.uf_encrypt(enciphered, QStringLiteral("installation-key-two"), 2).isNull());
    EXPECT_TRUE(inv_function.uf_encrypt(QStringLiteral("x"), QString(), 1).isNull());
    EXPECT_TRUE(inv_function.uf_encrypt(enciphered, QString(), 2).isNull());
    EXPECT_TRUE(inv_function.uf_encrypt(QStringLiteral("x"), key, 3).isNull());
}

TEST(PublicFunction, TextHelpers)
{
    const n_tpn_publicfunction inv_function;
    EXPECT_EQ(inv_function.uf_string_replaceall(QStringLiteral("就 诊 卡号："), QStringLiteral(" "), QString()),
              QStringLiteral("就诊卡号："));
    // Matches do not overlap: the first two letters of "aaa" become "b", the search goes on behind
    // them, and the single "a" left over stays, giving "ba".
    EXPECT_EQ(inv_function.uf_string_replaceall(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("b")),
              QStringLiteral("ba"));
    EXPECT_EQ(inv_function.uf_string_replaceall(QStringLiteral("abc"), QString(), QStringLiteral("x")),
              QStringLiteral("abc"));

    struct Srm { const char *name; const char *code; };
    // Small Latin letters come out as capitals, digits stay, and blanks and full-width brackets
    // vanish, so "李 四2号" gives L, S, 2, H.
    const Srm names[] = {
        {"张医生", "ZYS"}, {"系统管理员", "XTGLY"}, {"啊", "A"}, {"座", "Z"}, {"欧阳娜", "OYN"},
        {"李 四2号", "LS2H"}, {"Wang小明", "WANGXM"}, {"（急诊）", "JZ"}, {"", ""},
    };
    for (const Srm &n : names)
        EXPECT_EQ(inv_function.uf_word_to_srm(QString::fromUtf8(n.name), QStringLiteral("PY")),
                  QString::fromLatin1(n.code))
            << n.name;
    EXPECT_EQ(inv_function.uf_word_to_srm(QStringLiteral("张医生"), QStringLiteral("WB")), QStringLiteral(""));

    // No leading zeros are written: 0x080404B0 gives seven digits, not eight. In the negative case
    // below, the 32-bit value is widened to qint64 with its sign as -2147418113, and only its low
    // 32 bits may be printed, or eight more F digits would lead the text.
    EXPECT_EQ(inv_function.uf_convertnumsys(0x080404B0, 16), QStringLiteral("80404B0"));
    EXPECT_EQ(inv_function.uf_convertnumsys(5, 2), QStringLiteral("101"));
    // A code page of 0x8000 and above reaches it as a negative number.
    EXPECT_EQ(inv_function.uf_convertnumsys(qint32(0x8000FFFFu), 16), QStringLiteral("8000FFFF"));
    EXPECT_EQ(inv_function.uf_convertnumsys(10, 1), QStringLiteral(""));
}

TEST(PublicFunction, WaitBoxShowsItsTextUntilClosed)
{
    const n_tpn_publicfunction inv_function;
    EXPECT_EQ(inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("系统正在检索数据，请稍候...")), 1);
    // The pointer is kept to compare with the box after the second openbox(). The assertion must
    // stop the test when there is none, as the next line dereferences it.
    QWidget *box = waitbox::shown();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->findChild<QLabel *>()->text(), QStringLiteral("系统正在检索数据，请稍候..."));
    inv_function.openbox(QStringLiteral("setup.avi"), QStringLiteral("正在检索已上传文件，请稍后...."));
    // Opening while a box is shown reuses the same widget and changes its label. Boxes do not
    // stack, so a single delbox() is enough however often openbox() was called.
    EXPECT_EQ(waitbox::shown(), box);
    EXPECT_EQ(box->findChild<QLabel *>()->text(), QStringLiteral("正在检索已上传文件，请稍后...."));
    EXPECT_EQ(inv_function.delbox(), 1);
    EXPECT_FALSE(waitbox::shown());
    // Closing with no box shown is allowed and answers 1 as well, so callers need not pair the
    // calls exactly.
    EXPECT_EQ(inv_function.delbox(), 1);
}

} // namespace
} // namespace host
