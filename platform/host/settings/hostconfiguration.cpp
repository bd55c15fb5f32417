/*
 * Builds the host's settings from built-in defaults overlaid by a text file. load() resets the
 * caller's structure to defaults(), checks the file's permissions, hands the lines one by one to
 * parseLine(), and then tests the values that must be numbers or a known form. parseLine() finds
 * the member to write through a table of member pointers. The first problem ends the load and can
 * leave the structure partly filled, so its contents count only after a true answer.
 */
#include "platform/host/settings/hostconfiguration.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <map>

namespace host {

namespace {

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/edis");
}

QString programDir()
{
    // Without an application object (a tool or a test before it) Qt cannot
    // tell the program's folder; the current one stands in.
    if (!QCoreApplication::instance())
        return QFileInfo(QStringLiteral(".")).absoluteFilePath();
    return QCoreApplication::applicationDirPath();
}

using Field = QString HostConfiguration::*;

// Maps each name the file may use to its member; a setting without an entry here is refused as
// unknown. The look-up is case-sensitive.
const std::map<QString, Field> &fields()
{
    static const std::map<QString, Field> table = {
        {QStringLiteral("institution"), &HostConfiguration::institution},
        {QStringLiteral("system_number"), &HostConfiguration::systemNumber},
        {QStringLiteral("system_name"), &HostConfiguration::systemName},
        {QStringLiteral("program_folder"), &HostConfiguration::programFolder},
        {QStringLiteral("server_directory"), &HostConfiguration::serverDirectory},
        {QStringLiteral("vault_hospital"), &HostConfiguration::vaultHospital},
        {QStringLiteral("settings_key_file"), &HostConfiguration::settingsKeyFile},
        {QStringLiteral("sentrel_library"), &HostConfiguration::sentrelLibrary},
        {QStringLiteral("home_page"), &HostConfiguration::homePage},
        {QStringLiteral("mail_address"), &HostConfiguration::mailAddress},
        {QStringLiteral("backup_command"), &HostConfiguration::backupCommand},
        {QStringLiteral("upgrade_public_key"), &HostConfiguration::upgradePublicKey},
        {QStringLiteral("triage_grade_mode"), &HostConfiguration::triageGradeMode},
        {QStringLiteral("triage_card"), &HostConfiguration::triageCard},
        {QStringLiteral("demo_user"), &HostConfiguration::demoUser},
        {QStringLiteral("demo_password"), &HostConfiguration::demoPassword},
    };
    return table;
}

// Mode 0600 passes; 0640 fails on the group's read bit. The owner's own bits are not looked at.
bool privateToOwner(const QFileInfo &info)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return (info.permissions() & others) == 0;
}

bool parseLine(const QString &raw, int number, HostConfiguration &config, QString &message)
{
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#'))
        return true;
    const qsizetype equals = line.indexOf(u'=');
    // A line without "=" gives -1 and one that begins with it gives 0, so an empty name is refused
    // too.
    if (equals <= 0) {
        message = QStringLiteral("line %1 is not \"name = value\"").arg(number);
        return false;
    }
    const QString name = line.left(equals).trimmed();
    const auto field = fields().find(name);
    if (field == fields().end()) {
        message = QStringLiteral("line %1: unknown setting \"%2\"").arg(number).arg(name);
        return false;
    }
    // Only the first "=" splits: "backup_command = oraexp userid=a" keeps "oraexp userid=a". An
    // empty value replaces the default, and of two lines with the same name the later one wins.
    config.*(field->second) = line.mid(equals + 1).trimmed();
    return true;
}

} // namespace

// Members not set here keep the initialisers of the structure: triage grade mode 0, card
// d_jzyjbqdy, the others empty.
HostConfiguration HostConfiguration::defaults()
{
    HostConfiguration config;
    config.systemNumber = QStringLiteral("1");
    config.systemName = QStringLiteral("澜星医务平台");
    config.programFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/edis");
    config.settingsKeyFile = configFolder() + QStringLiteral("/settings.key");
    config.sentrelLibrary = programDir() + QStringLiteral("/libsentrel.so");
    return config;
}

QString HostConfiguration::path()
{
    // A variable set to an empty text counts as not set.
    const QString fromEnvironment = qEnvironmentVariable("EDIS_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return configFolder() + QStringLiteral("/edis.conf");
}

bool HostConfiguration::load(const QString &path, HostConfiguration &config, QString &message)
{
    config = defaults();
    const QFileInfo info(path);
    // The defaults would pass the value checks below, so returning early skips nothing.
    if (!info.exists())
        return true;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = QStringLiteral("cannot read the configuration %1").arg(path);
        return false;
    }
    // Tested before any line is read, so a refused file leaves the plain defaults in config.
    if (!privateToOwner(info)) {
        message = QStringLiteral("the configuration %1 must be readable and writable by its owner only").arg(path);
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (!parseLine(lines[i], i + 1, config, message)) {
            // parseLine() knows only the line number, counted from 1; the path is put in front
            // here.
            message = path + QStringLiteral(": ") + message;
            return false;
        }
    }
    bool number = false;
    const int xtxh = config.systemNumber.toInt(&number);
    // An empty system_number fails the conversion, so the setting cannot be blanked in the file.
    if (!number || xtxh < 0 || xtxh > 32767) {
        message = QStringLiteral("%1: the system number \"%2\" is not a whole number from 0 to 32767")
                      .arg(path, config.systemNumber);
        return false;
    }
    // Only the success of the conversion counts here. toShort() also fails on an empty text and on
    // numbers outside -32768 to 32767.
    config.triageGradeMode.toShort(&number);
    if (!number) {
        message = QStringLiteral("%1: the triage grade mode \"%2\" is not a whole number (1: the stored grade)")
                      .arg(path, config.triageGradeMode);
        return false;
    }
    const QStringList cards = {QStringLiteral("d_jzyjbqdy"), QStringLiteral("d_jzyjbqdy2"), QStringLiteral("d_jzyjbqdy3"),
                               QStringLiteral("d_jzyjbqdy4")};
    // The comparison is exact, so a different case or an empty value is refused.
    if (!cards.contains(config.triageCard)) {
        message = QStringLiteral("%1: the triage card \"%2\" is none of %3").arg(path, config.triageCard, cards.join(u", "));
        return false;
    }
    return true;
}

} // namespace host
