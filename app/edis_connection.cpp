// edis-connection: stores the connection settings of a transaction where edis
// reads them at start-up, as the connection dialog would after connecting.
//
//   edis-connection --server NAME|FILE --user NAME [--trans sqlca] [--if-missing]
//
// The password comes from $EDIS_ORACLE_PASSWORD, never from the command line.
// The host configuration (EDIS_CONFIG) gives the settings key.

#include "app/connectionsettings.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_cst_tr.h"
#include "platform/host/settings/storedconnection.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Exit codes: 0 when the settings were stored or the existing ones kept, 1 when initialising,
// connecting or storing fails, 2 when an argument or the password is missing.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stores the connection settings edis starts with."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("server"), QStringLiteral("Server name or server file."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("Account to log in as."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("trans"), QStringLiteral("Transaction (sqlca, sqlca2, updatetrans, histrans)."),
                      QStringLiteral("NAME"), QStringLiteral("sqlca")});
    parser.addOption({QStringLiteral("if-missing"), QStringLiteral("Keep readable settings stored before.")});
    // On --help or an unknown option this call ends the program itself, so the code below sees
    // only options that parsed.
    parser.process(application);

    // An unset variable gives an empty string, so unset and empty are refused alike below.
    const QString password = qEnvironmentVariable("EDIS_ORACLE_PASSWORD");
    if (!parser.isSet(QStringLiteral("server")) || !parser.isSet(QStringLiteral("user")) || password.isEmpty()) {
        err << "edis-connection: give --server and --user, and the password in EDIS_ORACLE_PASSWORD\n";
        return 2;
    }
    QString message;
    // Has to come before the application key and gs_key are used, both for reading the old
    // settings and for storing new ones.
    if (!host::gnv_app.of_init(message)) {
        err << "edis-connection: " << message << '\n';
        return 1;
    }
    const QString path = parser.value(QStringLiteral("trans"));
    host::n_cst_tr trans;
    // Only settings that can be read are kept. Where nothing is stored, or the record can't be
    // deciphered, the program goes on and writes new ones.
    if (parser.isSet(QStringLiteral("if-missing"))
        && host::storedconnection::read(trans, host::gnv_app.of_getappkey(), path, host::gs_key)
               == host::storedconnection::Outcome::Read)
        return 0;
    trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
    trans.setServerName(parser.value(QStringLiteral("server")));
    trans.setLogId(parser.value(QStringLiteral("user")));
    trans.setLogPass(password);
    trans.setDbParm(QStringLiteral("CommitOnDisconnect='No',PBCatalogOwner=''"));
    // This connects before it writes, so the server must be reachable when the tool runs, and a
    // wrong password ends here with the server's message.
    if (!app::storeConnectionSettings(trans, path, message)) {
        err << "edis-connection: " << message << '\n';
        return 1;
    }
    QTextStream(stdout) << "edis-connection: stored the settings of " << path << '\n';
    return 0;
}
