#pragma once

#include "platform/base/backend.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace oracle {

using backend::ColumnKind;

// An exact quotient of whole numbers, factor·N / (divisor·D), where N and D are
// products of whole expressions (their SQL; none: 1) bounded in magnitude.
struct Ratio {
    qint64 factor = 1;          // any sign
    qint64 divisor = 1;         // positive
    QStringList numerator;
    QStringList denominator;
    qint64 numeratorBound = 1;  // |N| at most
    qint64 denominatorBound = 1;
};

// What is known of a lowered expression beyond its SQL, for the speed rules
// above it to build on. Only a rule that makes a fact true sets it, so with
// every rule off nothing here is set; wholeOnPostgres alone is the PostgreSQL
// emission's own, which runs no rules.
struct Facts {
    // The SQL yields an SQLite INTEGER, or NULL, of at most this magnitude:
    // SQLite's own integer operators give Oracle's results on it.
    std::optional<qint64> whole;
    // A quotient of whole numbers, kept for a TRUNC above it.
    std::optional<Ratio> ratio;
    // A text that is never NULL nor empty.
    bool neverEmpty = false;
    // The SQL is a rule's own form, not the plain call: a rule that fuses a
    // call with the call inside it takes only a plain one.
    bool byRule = false;
    // The number of digits of a date's field cut out of its stored text.
    int digitSlice = 0;
    // PostgreSQL: the SQL yields a whole number or NULL, so that PostgreSQL's
    // exact operators give the stand-in's results on it.
    bool wholeOnPostgres = false;
    // PostgreSQL: the SQL is the days between two dates times a whole number
    // literal as the stand-in works it out (binary, cleaned to 15 digits), and
    // this is the same product from the seconds between them, exact in the
    // engine's decimals: the value is it / 86400 to within 6e-15 of itself.
    QString secondsProduct;
};

// One expression lowered to SQLite: its SQL, its Oracle type where the
// expression tells it (nullopt where only the value can: a bind, NULL), what
// the rules know of it and, for operators and calls, their operands and
// arguments as lowered, in order.
struct Emitted {
    QString sql;
    std::optional<ColumnKind> kind;
    Facts facts;
    std::vector<Emitted> parts;
};

} // namespace oracle
