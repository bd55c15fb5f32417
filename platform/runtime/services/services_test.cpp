/*
 * Checks the runtime's service layer in two ways. Some tests install FakeServices, make calls
 * through services() or the free functions built on it, then read the fake's recorded requests or
 * change its scripted answers. The others construct the real Qt-backed classes and drive them with
 * child processes, sent key events, shown widgets and temporary files. Modal dialogs block their
 * caller, so their tests queue a zero-delay timer first and let it act from inside the dialog's
 * own event loop. ASSERT guards the steps whose failure would make the following lines read a
 * missing element or object.
 */
#include "platform/runtime/services/services.h"

#include "platform/testing/fakeservices.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace rt;

// The address of the clock is compared rather than its time, which proves that services() hands
// out the fake inside the block and the very same real object after it.
TEST(Services, FakesAreInstalledAndRemoved)
{
    ClientClock *real = &services().clock();
    {
        // Installation lasts as long as this object: its constructor puts the fakes in place and
        // its destructor at the end of the block restores what was there.
        rt::testing::FakeServices fakes;
        EXPECT_EQ(&services().clock(), &fakes.clock);
        // The value is set without a time zone, yet now() must come back marked UTC. One second
        // after 23:59:59 on 29 February 2020 is midnight on 1 March, so the step crosses a leap
        // day, a month and a day at once.
        fakes.clock.set(QDateTime(QDate(2020, 2, 29), QTime(23, 59, 59)));
        fakes.clock.advance(1);
        EXPECT_EQ(services().clock().now(), QDateTime(QDate(2020, 3, 1), QTime(0, 0), Qt::UTC));
        EXPECT_EQ(services().clock().today(), QDate(2020, 3, 1));
    }
    EXPECT_EQ(&services().clock(), real);
}

// Naive means that the clock gives the local wall time but labels it UTC, so that date arithmetic
// meets no daylight-saving shifts. Hence the time spec is UTC while the date is compared with the
// local current date.
TEST(Services, SystemClockIsNaive)
{
    const QDateTime now = SystemClock().now();
    EXPECT_EQ(now.timeSpec(), Qt::UTC);
    EXPECT_EQ(now.date(), QDate::currentDate());
}

TEST(Services, FakesAnswerWhatTheTestSays)
{
    // One set of fakes serves the whole test, so the recorded lists grow across the steps, and
    // each size or index below counts from the start of the test.
    rt::testing::FakeServices fakes;

    fakes.messageBox.answers = {2};
    // The last field is the number of the default button, here 2, which is the No of a YesNo box.
    const MessageBoxRequest ask{QStringLiteral("提示"), QStringLiteral("您确实要删除该程序文件吗？"),
                                MessageIcon::Question, MessageButtons::YesNo, 2};
    EXPECT_EQ(services().messageBox().show(ask), 2);
    EXPECT_EQ(services().messageBox().show(ask), 2); // no answer left: the default button
    ASSERT_EQ(fakes.messageBox.shown.size(), 2);
    EXPECT_EQ(fakes.messageBox.shown[0].text, ask.text);

    // An answer consists of the result, the full path and the bare file name. Only the open queue
    // is filled, so the save call below finds no answer and returns result 0.
    fakes.fileDialog.openAnswers = {{1, QStringLiteral("/d/setup.exe"), QStringLiteral("setup.exe")}};
    FileDialogRequest request;
    request.title = QStringLiteral("选择文件");
    const FileDialogAnswer chosen = services().fileDialog().openFile(request);
    EXPECT_EQ(chosen.result, 1);
    EXPECT_EQ(chosen.fileName, QStringLiteral("setup.exe"));
    EXPECT_EQ(services().fileDialog().saveFile(FileDialogRequest()).result, 0); // cancelled
    EXPECT_EQ(fakes.fileDialog.openRequests.at(0).title, QStringLiteral("选择文件"));

    // The set-up answer governs setup() alone: print() still succeeds afterwards and is recorded.
    fakes.printer.setupAnswer = false;
    EXPECT_FALSE(services().printer().setup(nullptr));
    EXPECT_TRUE(services().printer().print({QPicture(), QPicture()}, PrintJob()));
    ASSERT_EQ(fakes.printer.printed.size(), 1);
    // Each recorded print is a pair whose second part is the list of pages, so one job holding two
    // pictures gives one entry of size 2.
    EXPECT_EQ(fakes.printer.printed[0].second.size(), 2);

    services().clipboard().setText(QStringLiteral("复制"));
    EXPECT_EQ(fakes.clipboard.text(), QStringLiteral("复制"));

    // A refused address is still recorded, so a test can check what was asked for as well as how
    // the caller takes the failure.
    fakes.urlOpener.answer = false;
    EXPECT_FALSE(services().urlOpener().open(QUrl(QStringLiteral("https://example.org"))));
    EXPECT_EQ(fakes.urlOpener.opened.size(), 1);

    fakes.screenCapture.picture = QImage(4, 3, QImage::Format_RGB32);
    EXPECT_EQ(services().screenCapture().captureApplication().size(), QSize(4, 3));

    // The list names every key that counts as held. keyDown() asks the installed service, so
    // Control reads as down and Shift, which is not listed, as up.
    fakes.keyState.held = {KeyCode::Control};
    EXPECT_TRUE(keyDown(KeyCode::Control));
    EXPECT_FALSE(keyDown(KeyCode::Shift));

    fakes.systemFolders.temp = QStringLiteral("/var/tmp");
    EXPECT_EQ(services().systemFolders().tempFolder(), QStringLiteral("/var/tmp"));
}

TEST(Services, RunSplitsTheCommandWithoutAShell)
{
    rt::testing::FakeServices fakes;
    // Backslashes in the program path become forward slashes, and double quotes keep a part with
    // spaces together and are then dropped: "/opt/my tools/run" is one program and "two words" one
    // argument.
    const struct { const char *command; const char *program; QStringList arguments; } cases[] = {
        {"C:\\edis\\UPDATE\\setup.exe", "C:/edis/UPDATE/setup.exe", {}},
        {"\"/opt/my tools/run\" -a \"two words\"", "/opt/my tools/run", {"-a", "two words"}},
        // Shell syntax is only text: it reaches the program as arguments.
        {"notepad a.txt; rm -rf x", "notepad", {"a.txt;", "rm", "-rf", "x"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(runProgram(QString::fromUtf8(c.command)), 1) << c.command;
        // Stops the test before last() is called on an empty list, which Qt does not allow.
        ASSERT_FALSE(fakes.programRunner.started.isEmpty());
        EXPECT_EQ(fakes.programRunner.started.last().program, QString::fromUtf8(c.program));
        EXPECT_EQ(fakes.programRunner.started.last().arguments, c.arguments);
    }
    // A blank command has no program to start and gives -1, the same result as a program that
    // fails to start.
    EXPECT_EQ(runProgram(QStringLiteral("   ")), -1);
    fakes.programRunner.startAnswer = false;
    EXPECT_EQ(runProgram(QStringLiteral("missing.exe")), -1);
}

TEST(Services, ProcessRunnerReportsExitCodes)
{
    QtProgramRunner runner;
    // The shell is named explicitly here to get both output and a non-zero exit code from one
    // process. Exit code 3 still counts as started and finished; success of the command is a
    // separate question.
    const ProcessResult ok = runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo hi; exit 3")},
                                        QString(), 10000);
    EXPECT_TRUE(ok.started);
    EXPECT_TRUE(ok.finished);
    EXPECT_EQ(ok.exitCode, 3);
    EXPECT_EQ(ok.output, "hi\n");
    const ProcessResult missing = runner.run(QStringLiteral("/no/such/program"), {}, QString(), 10000);
    EXPECT_FALSE(missing.started);
    // The process sleeps for five seconds but the wait is limited to 200 milliseconds, so it has
    // started without finishing, and the exit code is -1 because there is none to report.
    const ProcessResult slow = runner.run(QStringLiteral("sleep"), {QStringLiteral("5")}, QString(), 200);
    EXPECT_TRUE(slow.started);
    EXPECT_FALSE(slow.finished);
    EXPECT_EQ(slow.exitCode, -1);
}

TEST(Services, RuntimeFileFiltersBecomeQtNameFilters)
{
    // The input is a comma-separated list of label and pattern pairs. Patterns split at semicolons
    // are joined by spaces inside brackets, and pairs are joined by ";;". A label that already
    // ends in its pattern is not given a second one. "Broken,*.a,odd" has three parts, so the last
    // label has no pattern and the whole result is empty.
    const struct { const char *in; const char *out; } cases[] = {
        {"Exe files (*.exe),*.exe", "Exe files (*.exe)"},
        {"Excel,*.xls;*.xlsx,All files (*.*),*.*", "Excel (*.xls *.xlsx);;All files (*.*)"},
        {"", ""},
        {"Broken,*.a,odd", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // The extension is added only where the name has none: setup becomes setup.exe, while a.txt
    // stays as it is.
    EXPECT_EQ(withDefaultExtension(QStringLiteral("/d/setup"), QStringLiteral("exe")), QStringLiteral("/d/setup.exe"));
    EXPECT_EQ(withDefaultExtension(QStringLiteral("/d/a.txt"), QStringLiteral("exe")), QStringLiteral("/d/a.txt"));
}

TEST(Services, ScreenCaptureHoldsOnlyTheApplicationsWindows)
{
    WidgetScreenCapture capture;
    EXPECT_TRUE(capture.captureApplication().isNull()); // no window shown
    // This is the only window shown, so the captured area must equal its frame rectangle, window
    // decorations included.
    QWidget window;
    window.setGeometry(100, 100, 120, 80);
    window.setStyleSheet(QStringLiteral("background: red"));
    window.show();
    const QImage picture = capture.captureApplication();
    ASSERT_FALSE(picture.isNull());
    // The picture is the window's size, not the screen's.
    EXPECT_EQ(picture.size(), window.frameGeometry().size());
}

TEST(Services, FileNameFunctionsFillPathAndNameOnlyWhenConfirmed)
{
    rt::testing::FakeServices fakes;
    // The two queued answers are used in order: the first save is confirmed and the second
    // cancelled. No open answers are queued, so the open call at the end counts as cancelled too.
    fakes.fileDialog.saveAnswers = {{1, QStringLiteral("/d/new.exe"), QStringLiteral("new.exe")}, {0, {}, {}}};
    // These variables work in both directions: their values go into the request as the starting
    // choice and are overwritten only when the result is 1.
    QString path = QStringLiteral("D:\\setup.exe");
    QString name = QStringLiteral("setup.exe");
    EXPECT_EQ(getFileSaveName(QStringLiteral("选择文件"), path, name, QStringLiteral("exe"),
                              QStringLiteral("Exe files (*.exe),*.exe"), QStringLiteral("D:\\")),
              1);
    EXPECT_EQ(path, QStringLiteral("/d/new.exe"));
    EXPECT_EQ(name, QStringLiteral("new.exe"));
    // The reference points into the fake's list, so it is read before the next save call, which
    // may add an entry and move the others.
    const FileDialogRequest &asked = fakes.fileDialog.saveRequests.at(0);
    EXPECT_EQ(asked.path, QStringLiteral("D:\\setup.exe"));
    EXPECT_EQ(asked.fileName, QStringLiteral("setup.exe"));
    EXPECT_EQ(asked.initialFolder, QStringLiteral("D:\\"));
    EXPECT_EQ(getFileSaveName(QStringLiteral("选择文件"), path, name), 0);
    EXPECT_EQ(path, QStringLiteral("/d/new.exe")); // a cancel leaves them
    EXPECT_EQ(getFileOpenName(QStringLiteral("选择文件"), path, name), 0);
}

namespace {

// Sends the press and the release straight to the widget, so the result depends neither on the
// keyboard focus nor on the window system. Both are handled before this returns.
void keyClick(QWidget *w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Presses a button of the message box once it is shown.
void pressWhenShown(const std::function<void(QMessageBox *)> &press)
{
    // The timer can fire only once an event loop runs, which is the one show() starts, so this
    // must be called before show(). The callable is captured by value because this function has
    // returned by then.
    QTimer::singleShot(0, [press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        press(box);
    });
}

} // namespace

TEST(Services, MessageBoxAnswersThePressedButtonsNumber)
{
    // Buttons are numbered from 1 in the order of the button set, so with YesNoCancel Yes is 1, No
    // is 2 and Cancel is 3. The request's default is 2.
    QtMessageBox real;
    const MessageBoxRequest ask{QStringLiteral("提示"), QStringLiteral("保存吗？"), MessageIcon::Question,
                                MessageButtons::YesNoCancel, 2};
    pressWhenShown([](QMessageBox *box) { box->button(QMessageBox::No)->click(); });
    EXPECT_EQ(real.show(ask), 2);
    pressWhenShown([](QMessageBox *box) { box->button(QMessageBox::Cancel)->click(); });
    EXPECT_EQ(real.show(ask), 3);
    pressWhenShown([](QMessageBox *box) { keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(real.show(ask), 3); // Esc is the last button
    pressWhenShown([](QMessageBox *box) { keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(real.show(ask), 2); // Enter presses the default
    // With a single button Esc has nothing to cancel and answers 1, the number of Ok.
    pressWhenShown([](QMessageBox *box) { keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(real.show({QStringLiteral("错误"), QStringLiteral("x"), MessageIcon::StopSign, MessageButtons::Ok, 1}), 1);
}

TEST(Services, KeyStateFollowsTheApplicationsKeyEvents)
{
    // Created before the first event, because it learns the state of keys only from events that
    // pass through the application. It has no link to the target widget.
    ApplicationKeyState keys;
    QWidget target;
    target.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    EXPECT_TRUE(keys.isKeyDown(KeyCode::LeftArrow));
    EXPECT_FALSE(keys.isKeyDown(KeyCode::RightArrow));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
    EXPECT_FALSE(keys.isKeyDown(KeyCode::LeftArrow));
}

TEST(Services, PrintsPagesToPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QList<QPicture> pages(2);
    // The loop takes references so that the drawing lands in the list's own pictures. Each painter
    // ends with its loop pass, which completes the picture before it is printed.
    for (QPicture &page : pages) {
        QPainter painter(&page);
        painter.drawText(100, 100, QStringLiteral("急诊"));
    }
    QtPrinter printer;
    PrintJob job;
    job.documentName = QStringLiteral("report");
    job.pdfPath = pdf;
    ASSERT_TRUE(printer.print(pages, job));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    // A4 is 210 mm wide, and 210 / 25.4 * 72 is about 595 points.
    EXPECT_TRUE(content.contains("/MediaBox [0 0 595")) << "A4 portrait, in points";
    // The character after "/Type /Page" is part of each search so that the page tree's "/Type
    // /Pages" entry is not counted as a page.
    EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page\r") + content.count("/Type /Page "), 2);
    // The folder does not exist, so the file cannot be created and print() must return false.
    job.pdfPath = dir.filePath(QStringLiteral("no/such/folder/x.pdf"));
    EXPECT_FALSE(printer.print(pages, job));
}

namespace {

// Answers the next printer dialog: picks the print-to-file entry of its
// printer list and names the file (empty: cancels), after recording what the
// dialog showed when it opened.
struct PrintDialogAnswer
{
    // Set by the test before the dialog opens; the other fields are filled in by the handler.
    QString file;
    QString shownFile;
    bool shownToFile = false;
    // Tells a dialog that was really handled from a setup() call that returned without showing
    // one.
    bool answered = false;
};

void answerPrintDialog(PrintDialogAnswer &answer)
{
    // The answer is captured by reference, so it must outlive the dialog; the tests keep it in a
    // local variable declared before setup() is called.
    QTimer::singleShot(0, [&answer] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The children are found by the object names that Qt's own print dialog gives them, so
        // this works only with that dialog and not with a native one.
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_TRUE(printers && fileName && buttons);
        // The file entry is the list's last, after the desktop's printers.
        const int toFile = printers->count() - 1;
        // Recorded before anything is changed, otherwise the handler would read back its own
        // input.
        answer.shownToFile = printers->currentIndex() == toFile;
        answer.shownFile = fileName->text();
        answer.answered = true;
        if (answer.file.isEmpty()) {
            dialog->reject();
            return;
        }
        // The entry is chosen before the name is typed, so that nothing the dialog does on the
        // change can replace the name.
        printers->setCurrentIndex(toFile);
        fileName->setText(answer.file);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
}

} // namespace

// The set-up dialog's print-to-file choice sends later prints to that PDF
// file, offers every paper, and is shown again the next time.
TEST(Services, PrinterSetupCanPrintToAFile)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("急诊.pdf"));
    QtPrinter printer;
    PrintDialogAnswer first;
    first.file = pdf;
    answerPrintDialog(first);
    ASSERT_TRUE(printer.setup(nullptr));
    ASSERT_TRUE(first.answered);
    EXPECT_GT(printer.paper().paperSizes.size(), 20) << "a file takes any paper";

    QList<QPicture> pages(3);
    for (QPicture &page : pages) {
        QPainter painter(&page);
        painter.drawText(100, 100, QStringLiteral("急诊"));
    }
    // This job names no PDF path, so the output goes to the file chosen in the dialog.
    ASSERT_TRUE(printer.print(pages, PrintJob{}));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page\r") + content.count("/Type /Page "), 3);

    // Opened again it shows the file chosen; a cancel keeps that choice.
    PrintDialogAnswer again;
    // The file field is left empty, which makes the handler reject the dialog, and setup() then
    // returns false.
    answerPrintDialog(again);
    EXPECT_FALSE(printer.setup(nullptr));
    ASSERT_TRUE(again.answered);
    EXPECT_TRUE(again.shownToFile);
    EXPECT_EQ(again.shownFile, pdf);
    file.close();
    // The earlier output is removed so that the file's existence after the next print proves that
    // the cancelled dialog kept the destination.
    ASSERT_TRUE(QFile::remove(pdf));
    ASSERT_TRUE(printer.print(pages.mid(0, 1), PrintJob{}));
    EXPECT_TRUE(QFile::exists(pdf));
}
