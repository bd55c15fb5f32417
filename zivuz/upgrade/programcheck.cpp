#include "zivuz/upgrade/programcheck.h"

#include "platform/runtime/services/services.h"
#include "zivuz/upgrade/programsignature.h"
#include "zivuz/upgrade/versionblock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace zivuz {

namespace {

std::function<void()> &applicationEnd()
{
    static std::function<void()> end = [] { QCoreApplication::exit(0); };
    return end;
}

} // namespace

bool readVersionShowingFailure(const QString &path, st_fileversion &version)
{
    VersionBlock::Failure failure;
    if (readFileVersion(path, version, failure))
        return true;
    rt::messageBox(QStringLiteral("错误"),
                   failure.call + QStringLiteral("调用失败! 错误代码:") + QString::number(failure.code),
                   rt::MessageIcon::StopSign, rt::MessageButtons::Ok);
    return false;
}

ProgramCheck checkProgram(const QString &path, const ExpectedProgram &expected, QString &reason)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return ProgramCheck::Missing;
    const QString ls_name = info.fileName();
    if (info.size() != expected.filesize) {
        reason = QStringLiteral("文件：") + ls_name + QStringLiteral("的大小（") + QString::number(info.size())
                 + QStringLiteral("字节）与服务器端记录的大小（") + QString::number(expected.filesize)
                 + QStringLiteral("字节）不一致，文件不完整！");
        return ProgramCheck::Refused;
    }
    st_fileversion version;
    if (!readVersionShowingFailure(path, version)) {
        reason.clear();
        return ProgramCheck::Refused;
    }
    if (version.productname != expected.productname || version.productversion != expected.productversion) {
        reason = QStringLiteral("文件：") + ls_name + QStringLiteral("不是【") + expected.productname
                 + QStringLiteral("】") + expected.productversion + QStringLiteral("版本的程序！");
        return ProgramCheck::Refused;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("文件：") + ls_name + QStringLiteral("无法读取！");
        return ProgramCheck::Refused;
    }
    const programsignature::Proof proof =
        programsignature::verify(file.readAll(), expected.signature, programsignature::installedPublicKey());
    if (proof != programsignature::Proof::Valid) {
        reason = QStringLiteral("文件：") + ls_name + QStringLiteral("不能运行：") + programsignature::refusal(proof);
        return ProgramCheck::Refused;
    }
    return ProgramCheck::Ready;
}

bool startProgram(const QString &path)
{
    // A fetched file arrives without the right to run; it gets it only now,
    // once proven.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ReadOwner);
    return rt::services().programRunner().startDetached(path, {}, QFileInfo(path).absolutePath());
}

void endApplication()
{
    applicationEnd()();
}

void setApplicationEnd(std::function<void()> end)
{
    applicationEnd() = std::move(end);
}

} // namespace zivuz
