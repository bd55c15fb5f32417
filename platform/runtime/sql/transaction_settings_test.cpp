/*
 * Checks how one value is read out of a DBParm text, without a connection, since dbParmValue() is
 * static and works on its arguments alone.
 */
#include "platform/runtime/sql/transaction.h"

#include <gtest/gtest.h>

namespace {

TEST(TransactionSettings, ReadsOnePairOfTheDbParm)
{
    struct Case {
        const char *dbParm;
        const char *name;
        QString expected;
    };
    // The quoted values 'database=' and 'a,b=c' hold the very signs that separate pairs and must
    // not start a new one.
    const Case cases[] = {
        {"CommitOnDisconnect='No',PBCatalogOwner=''", "CommitOnDisconnect", "No"},
        {"CommitOnDisconnect='No',PBCatalogOwner=''", "pbcatalogowner", ""},
        {"PROVIDER='SQLOLEDB',DATASOURCE='',PROVIDERSTRING='database=',CommitOnDisconnect='No'",
         "CommitOnDisconnect", "No"},
        {"PROVIDERSTRING='a,b=c', commitondisconnect = 'Yes' ", "CommitOnDisconnect", "Yes"},
        {"Name='it''s'", "Name", "it's"},
        {"CommitOnDisconnect=No", "CommitOnDisconnect", "No"},
        {"", "CommitOnDisconnect", QString()},
        {"PBCatalogOwner=''", "CommitOnDisconnect", QString()},
    };
    for (const Case &c : cases) {
        const QString v = rt::Transaction::dbParmValue(QString::fromUtf8(c.dbParm), QString::fromUtf8(c.name));
        EXPECT_EQ(v, c.expected) << c.dbParm << " / " << c.name;
        // Qt compares a null text equal to an empty one, so the check above cannot tell
        // PBCatalogOwner='' from a missing pair; this one can.
        EXPECT_EQ(v.isNull(), c.expected.isNull()) << c.dbParm << " / " << c.name;
    }
}

} // namespace
