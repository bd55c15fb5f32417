#include "platform/oracle/pgfunctions.h"

#include "platform/oracle/translator.h"

namespace oracle {

namespace {

// A vital sign as the stand-in reads it: a number in a text, blanks around it
// allowed; anything else is no reading (NULL) rather than an error, so that
// one badly typed row does not stop a month's statistics. The functions that
// run once a row have bodies of the standard form, bound when created
// (search_path then is pg_catalog), which the planner may inline: a call with
// a fixed search_path of its own costs some forty times a multiplication.
const char *const kVital = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_vital(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN t ~ '^[ \t\n\r]*[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]{1,4})?[ \t\n\r]*$'
            THEN CAST(btrim(t, E' \t\n\r') AS numeric) END
)sql";

// The score of each recorded sign, in the bands of clinical.cpp: bands are
// closed at their upper bound, a saturation of 1 or less is a fraction.
// Consciousness is read from its first letter or its Chinese wording, in the
// order the stand-in tries them. These run once a row of a year's triage
// list, so they are plain expressions the planner inlines into the select,
// each sign read once: width_bucket counts the bounds at or below its
// operand, so sign and bounds are negated to close the bands at the top, and
// the count picks the band's score. The signs come as numbers: the
// translator reads a text as the stand-in does (ora_vital), so that a sign
// that is no number is no score, and passes a number as it is.
const char *const kScores = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_ews_band(v numeric, negated_bounds numeric[], scores integer[]) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN scores[width_bucket(-v, negated_bounds) + 1];
CREATE OR REPLACE FUNCTION %1.ora_ews_hx(v numeric) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN %1.ora_ews_band(v, '{-24,-20,-11,-8}', '{3,2,0,1,3}');
CREATE OR REPLACE FUNCTION %1.ora_ews_xybhd(v numeric) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN %1.ora_ews_band(v, '{-95,-93,-91,-1,-0.95,-0.93,-0.91}', '{0,1,2,3,0,1,2,3}');
CREATE OR REPLACE FUNCTION %1.ora_ews_tw(v numeric) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN %1.ora_ews_band(v, '{-39.0,-38.0,-36.0,-35.0}', '{2,1,0,1,3}');
CREATE OR REPLACE FUNCTION %1.ora_ews_ssy(v numeric) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN %1.ora_ews_band(v, '{-219,-110,-100,-90}', '{3,0,1,2,3}');
CREATE OR REPLACE FUNCTION %1.ora_ews_mb(v numeric) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN %1.ora_ews_band(v, '{-130,-110,-90,-50,-40}', '{3,2,1,0,1,3}');
CREATE OR REPLACE FUNCTION %1.ora_ews_avpu(t text) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN t ~ '^ *[Aa]|清醒' THEN 0
            WHEN t ~ '^ *[VvPpUu]|声音|语言|嗜睡|疼痛|刺痛|昏睡|无反应|昏迷' THEN 3 END
)sql";

// uf_get_ews(hx, xybhd, tw, ssy, mb, avpu): the sum of the recorded signs'
// scores, NULL when nothing was recorded. Each recorded sign adds 100 besides
// its score, so that one sum says both without reading a sign twice.
const char *const kEws = R"sql(
CREATE OR REPLACE FUNCTION %1.uf_get_ews(hx numeric, xybhd numeric, tw numeric, ssy numeric, mb numeric, avpu text)
RETURNS numeric LANGUAGE sql IMMUTABLE
RETURN CAST(mod(nullif(coalesce(%1.ora_ews_hx(hx) + 100, 0) + coalesce(%1.ora_ews_xybhd(xybhd) + 100, 0)
                       + coalesce(%1.ora_ews_tw(tw) + 100, 0) + coalesce(%1.ora_ews_ssy(ssy) + 100, 0)
                       + coalesce(%1.ora_ews_mb(mb) + 100, 0) + coalesce(%1.ora_ews_avpu(avpu) + 100, 0), 0),
                100) AS numeric)
)sql";

// uf_get_yjfj(cbzd, hx, xybhd, ssy, mb, avpu, gcs_e, gcs_v, gcs_m): the first
// grade whose rule holds; the temperature takes no part. Each rule gives the
// most urgent grade it asks for (1 to 5) or NULL when its signs are missing,
// and the grade is the least of them: NULL when nothing was recorded.
// The signs' rule reads one sum: a thousandth for each recorded sign, its
// score, and 100 for each score of 3 (any such is grade Ⅱ at least); the
// bucket of the sum is the grade, from its total of 7 (Ⅰ), 5 (Ⅱ), 3 (Ⅲ), 1 (Ⅳ).
const char *const kGrade = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_yjfj_sign(score integer) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN coalesce((CAST('{0.001,1.001,2.001,103.001}' AS numeric[]))[score + 1], 0);
CREATE OR REPLACE FUNCTION %1.ora_yjfj_signs(sum numeric) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN (CAST('{NULL,5,4,3,2,1,2,1,2,1,1}' AS integer[]))[width_bucket(sum, '{0.0005,1,3,5,7,100,107,200,207,300}') + 1];
CREATE OR REPLACE FUNCTION %1.ora_yjfj_gcs(gcs numeric) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN (CAST('{5,3,2,1}' AS integer[]))[width_bucket(-round(gcs), '{-14,-12,-8}') + 1];
CREATE OR REPLACE FUNCTION %1.uf_get_yjfj(cbzd text, hx numeric, xybhd numeric, ssy numeric, mb numeric,
                                          avpu text, gcs_e numeric, gcs_v numeric, gcs_m numeric)
RETURNS text LANGUAGE sql IMMUTABLE
RETURN (CAST('{Ⅰ级,Ⅱ级,Ⅲ级,Ⅳ级,Ⅴ级}' AS text[]))[least(
    CASE WHEN cbzd ~ '心跳骤停|心脏骤停|呼吸骤停|心跳呼吸骤停|呼吸心跳骤停' THEN 1 END,
    %1.ora_yjfj_gcs(gcs_e + gcs_v + gcs_m),
    %1.ora_yjfj_signs(%1.ora_yjfj_sign(%1.ora_ews_hx(hx)) + %1.ora_yjfj_sign(%1.ora_ews_xybhd(xybhd))
                      + %1.ora_yjfj_sign(%1.ora_ews_ssy(ssy)) + %1.ora_yjfj_sign(%1.ora_ews_mb(mb))
                      + %1.ora_yjfj_sign(%1.ora_ews_avpu(avpu))))]
)sql";

// uf_get_age(birth, reference, unit): completed years (1), months (2) or days
// (3) between the two calendar days; a birthday counts once its day of the
// month is reached, so 29 February completes a year on 1 March.
const char *const kAge = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_completed_months(b date, a date) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
       - CASE WHEN extract(day FROM a) < extract(day FROM b) THEN 1 ELSE 0 END;
CREATE OR REPLACE FUNCTION %1.uf_get_age(birth timestamp, at timestamp, unit numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE
RETURN CASE WHEN CAST(birth AS date) <= CAST(at AS date) THEN
           CASE trunc(unit) WHEN 1 THEN div(%1.ora_completed_months(CAST(birth AS date), CAST(at AS date)), 12)
                            WHEN 2 THEN %1.ora_completed_months(CAST(birth AS date), CAST(at AS date))
                            WHEN 3 THEN CAST(at AS date) - CAST(birth AS date) END END
)sql";

// The pinyin input code of a text: the initial of each character of GB2312's
// first level (sorted by reading), Latin letters in capitals and digits; all
// else is left out. That level holds only ideographs of U+4E00 to U+9FA5,
// all of which GBK encodes, so only those are converted.
const char *const kPinyin = R"sql(
CREATE OR REPLACE FUNCTION %1.pinyin_initials(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    out text := '';
    ch text;
    n integer;
    b bytea;
    code integer;
BEGIN
    IF t IS NULL THEN
        RETURN NULL;
    END IF;
    FOREACH ch IN ARRAY regexp_split_to_array(t, '') LOOP
        n := ascii(ch);
        IF n BETWEEN 48 AND 57 OR n BETWEEN 65 AND 90 THEN
            out := out || ch;
        ELSIF n BETWEEN 97 AND 122 THEN
            out := out || chr(n - 32);
        ELSIF n BETWEEN 19968 AND 40869 THEN
            b := convert_to(ch, 'GBK');
            code := get_byte(b, 0) * 256 + get_byte(b, 1);
            IF length(b) = 2 AND code BETWEEN 45217 AND 55289 THEN
                out := out || CASE
                    WHEN code >= 54481 THEN 'Z' WHEN code >= 53689 THEN 'Y' WHEN code >= 52980 THEN 'X'
                    WHEN code >= 52698 THEN 'W' WHEN code >= 52218 THEN 'T' WHEN code >= 51446 THEN 'S'
                    WHEN code >= 51387 THEN 'R' WHEN code >= 50906 THEN 'Q' WHEN code >= 50622 THEN 'P'
                    WHEN code >= 50614 THEN 'O' WHEN code >= 50371 THEN 'N' WHEN code >= 49896 THEN 'M'
                    WHEN code >= 49324 THEN 'L' WHEN code >= 49062 THEN 'K' WHEN code >= 48119 THEN 'J'
                    WHEN code >= 47614 THEN 'H' WHEN code >= 47297 THEN 'G' WHEN code >= 47010 THEN 'F'
                    WHEN code >= 46826 THEN 'E' WHEN code >= 46318 THEN 'D' WHEN code >= 45761 THEN 'C'
                    WHEN code >= 45253 THEN 'B' ELSE 'A' END;
            END IF;
        END IF;
    END LOOP;
    RETURN nullif(out, '');
END $$)sql";

// TO_NUMBER of a text: the numbers the stand-in reads, else ORA-01722 (the
// engine's own reading takes 'NaN' and 'Infinity', which Oracle does not):
// any other text fails as the engine's reading of a number does.
const char *const kToNumber = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_to_number(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN t IS NULL OR %1.ora_vital(t) IS NOT NULL THEN %1.ora_vital(t)
            ELSE CAST(t || ' ?' AS numeric) END
)sql";

// SUBSTR by characters: position 0 is 1, a negative one counts from the end,
// a start outside the text or a count below 1 is NULL. counted: a count was given.
const char *const kSubstr = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_substr(s text, start numeric, count numeric, counted boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    n bigint := char_length(s);
    f bigint := trunc(greatest(least(start, 1e15), -1e15));
    c bigint := trunc(greatest(least(count, 1e15), -1e15));
BEGIN
    IF s IS NULL OR start IS NULL OR (counted AND (count IS NULL OR c < 1)) THEN
        RETURN NULL;
    END IF;
    IF f = 0 THEN
        f := 1;
    ELSIF f < 0 THEN
        f := f + n + 1;
    END IF;
    IF f < 1 OR f > n THEN
        RETURN NULL;
    END IF;
    RETURN nullif(CASE WHEN counted THEN substr(s, CAST(f AS integer), CAST(least(c, n) AS integer))
                       ELSE substr(s, CAST(f AS integer)) END, '');
END $$)sql";

// INSTR: the character position of the occurrence-th match at or after start,
// matches overlapping; a negative start searches backwards from that many
// characters before the end; start 0 finds nothing; an occurrence below 1
// is ORA-01428.
const char *const kInstr = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_instr(s text, sub text, start numeric, occurrence numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    f bigint := trunc(greatest(least(start, 1e15), -1e15));
    o bigint := trunc(greatest(least(occurrence, 1e15), -1e15));
    n bigint := char_length(s);
    m integer := char_length(sub);
    p bigint;
    q integer;
BEGIN
    IF start IS NULL OR occurrence IS NULL OR s IS NULL OR sub IS NULL THEN
        RETURN NULL;
    END IF;
    IF o < 1 THEN
        RAISE EXCEPTION USING MESSAGE = format('ORA-01428: argument ''%s'' is out of range', o);
    END IF;
    IF f = 0 THEN
        RETURN 0;
    END IF;
    IF f > 0 THEN
        p := f;
        LOOP
            IF p > n THEN
                RETURN 0;
            END IF;
            q := strpos(substr(s, CAST(p AS integer)), sub);
            IF q = 0 THEN
                RETURN 0;
            END IF;
            p := p + q - 1;
            o := o - 1;
            IF o = 0 THEN
                RETURN p;
            END IF;
            p := p + 1;
        END LOOP;
    END IF;
    p := least(n + f + 1, n - m + 1);
    WHILE p >= 1 LOOP
        IF substr(s, CAST(p AS integer), m) = sub THEN
            o := o - 1;
            IF o = 0 THEN
                RETURN p;
            END IF;
        END IF;
        p := p - 1;
    END LOOP;
    RETURN 0;
END $$)sql";

// The columns a character takes in LPAD and RPAD: its GBK bytes, one for a
// character GBK lacks (stored as one '?').
const char *const kGbkWidth = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_gbk_width(ch text) RETURNS integer
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    n integer := ascii(ch);
BEGIN
    IF n < 128 OR n > 65535 THEN
        RETURN 1;
    ELSIF n BETWEEN 19968 AND 40869 THEN
        RETURN 2;
    END IF;
    RETURN octet_length(convert_to(ch, 'GBK'));
EXCEPTION WHEN untranslatable_character THEN
    RETURN 1;
END $$)sql";

// LPAD and RPAD count display width: the text cut to the width, or padded up
// to it with as much of the pad, repeated, as fits.
const char *const kPad = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_pad(s text, width numeric, padding text, padded boolean, on_left boolean)
RETURNS text LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    w bigint := least(trunc(greatest(least(width, 1e15), -1e15)), 32767);
    p text := CASE WHEN padded THEN padding ELSE ' ' END;
    body text := '';
    filler text := '';
    used bigint := 0;
    ch text;
    cw integer;
    i integer := 1;
BEGIN
    IF s IS NULL OR width IS NULL OR p IS NULL OR w < 1 THEN
        RETURN NULL;
    END IF;
    FOREACH ch IN ARRAY regexp_split_to_array(s, '') LOOP
        cw := %1.ora_gbk_width(ch);
        EXIT WHEN used + cw > w;
        body := body || ch;
        used := used + cw;
    END LOOP;
    WHILE used < w LOOP
        ch := substr(p, i, 1);
        cw := %1.ora_gbk_width(ch);
        EXIT WHEN used + cw > w;
        filler := filler || ch;
        used := used + cw;
        i := i % char_length(p) + 1;
    END LOOP;
    RETURN nullif(CASE WHEN on_left THEN filler || body ELSE body || filler END, '');
END $$)sql";

// ADD_MONTHS: the last day of a month stays the last day, a day the new
// month lacks becomes its last; the time of day is kept.
const char *const kAddMonths = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_add_months(d timestamp, months numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
SELECT CAST(CASE WHEN date_trunc('day', d) + interval '1 day' = date_trunc('month', d) + interval '1 month'
                 THEN date_trunc('month', d) + make_interval(months => CAST(trunc(months) AS integer) + 1)
                      - interval '1 day' + (d - date_trunc('day', d))
                 ELSE d + make_interval(months => CAST(trunc(months) AS integer)) END AS timestamp(0))
$$)sql";

const char *const kLastDay = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_last_day(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
SELECT CAST(date_trunc('month', d) + interval '1 month' - interval '1 day' + (d - date_trunc('day', d))
            AS timestamp(0))
$$)sql";

// MONTHS_BETWEEN: whole months when the days of month agree or both are
// month ends; otherwise the rest in 31sts of a month, time of day included,
// to the 15 significant digits of the stand-in's arithmetic.
const char *const kMonthsBetween = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
SELECT CASE WHEN extract(day FROM a) = extract(day FROM b)
                 OR (date_trunc('day', a) + interval '1 day' = date_trunc('month', a) + interval '1 month'
                     AND date_trunc('day', b) + interval '1 day' = date_trunc('month', b) + interval '1 month')
            THEN months
            ELSE CAST(CAST(months + (extract(epoch FROM a - date_trunc('month', a))
                                     - extract(epoch FROM b - date_trunc('month', b))) / 2678400
                           AS double precision) AS numeric) END
FROM (SELECT (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b)
             AS months) AS m
$$)sql";

// TO_DATE with a picture lacking the year or the month: those of the
// server's clock, as Oracle takes them.
const char *const kDateDefaults = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_date_defaults(t timestamp, has_year boolean, has_month boolean) RETURNS timestamp(0)
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
SELECT CAST(make_timestamp(CAST(extract(year FROM CASE WHEN has_year THEN t ELSE now END) AS integer),
                           CAST(extract(month FROM CASE WHEN has_month THEN t ELSE now END) AS integer),
                           CAST(extract(day FROM t) AS integer), CAST(extract(hour FROM t) AS integer),
                           CAST(extract(minute FROM t) AS integer), floor(extract(second FROM t)))
            AS timestamp(0))
FROM (SELECT %1.ora_sysdate() AS now) AS c
$$)sql";

// + and - where a side's type shows only in its value (a bind, NULL): the
// engine picks the form by the types the values are bound with, a text as a
// number as Oracle reads it. A date and days, the days between two dates
// with whole seconds, or numbers. Standard bodies, bound when created, which
// the planner inlines into a row's expression (a stay's day after the
// period's first, FLOOR(lqsj - :RQ1); the time-of-day labels).
const char *const kOpenArithmetic = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_add(a timestamp, b numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE RETURN CAST(a + b * interval '1 day' AS timestamp(0));
CREATE OR REPLACE FUNCTION %1.ora_add(a numeric, b timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE RETURN CAST(b + a * interval '1 day' AS timestamp(0));
CREATE OR REPLACE FUNCTION %1.ora_add(a timestamp, b text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE RETURN %1.ora_add(a, %1.ora_to_number(b));
CREATE OR REPLACE FUNCTION %1.ora_add(a text, b timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE RETURN %1.ora_add(b, %1.ora_to_number(a));
CREATE OR REPLACE FUNCTION %1.ora_add(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN a + b;
CREATE OR REPLACE FUNCTION %1.ora_add(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN %1.ora_to_number(a) + b;
CREATE OR REPLACE FUNCTION %1.ora_add(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN a + %1.ora_to_number(b);
CREATE OR REPLACE FUNCTION %1.ora_add(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN %1.ora_to_number(a) + %1.ora_to_number(b);
CREATE OR REPLACE FUNCTION %1.ora_sub(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN extract(epoch FROM a - b) / 86400;
CREATE OR REPLACE FUNCTION %1.ora_sub(a timestamp, b numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE RETURN CAST(a - b * interval '1 day' AS timestamp(0));
CREATE OR REPLACE FUNCTION %1.ora_sub(a timestamp, b text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE RETURN %1.ora_sub(a, %1.ora_to_number(b));
CREATE OR REPLACE FUNCTION %1.ora_sub(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN a - b;
CREATE OR REPLACE FUNCTION %1.ora_sub(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN %1.ora_to_number(a) - b;
CREATE OR REPLACE FUNCTION %1.ora_sub(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN a - %1.ora_to_number(b);
CREATE OR REPLACE FUNCTION %1.ora_sub(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN %1.ora_to_number(a) - %1.ora_to_number(b)
)sql";

// A value of open type written through a date picture: a date as it is; a
// number or a text fails as in Oracle, which reads no date picture for them.
// A date's, once a row of a day's group key (TO_CHAR(:RQ1 + d, …)), is
// inlined.
const char *const kDateOf = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_date_of(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE RETURN CAST(d AS timestamp(0));
CREATE OR REPLACE FUNCTION %1.ora_date_of(n numeric) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF n IS NOT NULL THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01481: invalid number format model';
    END IF;
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION %1.ora_date_of(t text) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF t IS NOT NULL THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01722: invalid number';
    END IF;
    RETURN NULL;
END $$
)sql";

// TRUNC of a value whose type only its bound value shows: a date to its
// day, a number to its whole part, a text read as a number, as Oracle
// converts it.
const char *const kOpenTrunc = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_trunc(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE
RETURN CAST(date_trunc('day', d) AS timestamp(0));
CREATE OR REPLACE FUNCTION %1.ora_trunc(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN trunc(n);
CREATE OR REPLACE FUNCTION %1.ora_trunc(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN trunc(%1.ora_to_number(t))
)sql";

// Multiplication and division as the stand-in's numbers work them out:
// whole numbers exactly, others as binary fractions cleaned of noise to 15
// digits (ora_clean), so that 14 / (10 / 60) is 84 and 0.7 / 0.1 is 7 where
// the engine's decimals would give 83.99… and TRUNC take it to 83. The
// binary value travels as its shortest exact text, so that the next
// operation starts from the same fraction.
const char *const kFractions = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_clean(r double precision) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN abs(CAST(r AS numeric) - CAST(CAST(r AS text) AS numeric))
                 <= 2 * abs(CAST(CAST(r AS text) AS numeric)) * 2.220446049250313e-16
            THEN CAST(r AS numeric) ELSE CAST(CAST(r AS text) AS numeric) END;
CREATE OR REPLACE FUNCTION %1.ora_div(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN b = 0 OR (a = trunc(a) AND b = trunc(b) AND mod(a, b) = 0) THEN a / b
            ELSE %1.ora_clean(CAST(a AS double precision) / CAST(b AS double precision)) END;
CREATE OR REPLACE FUNCTION %1.ora_mul(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN a = trunc(a) AND b = trunc(b) THEN a * b
            ELSE %1.ora_clean(CAST(a AS double precision) * CAST(b AS double precision)) END
)sql";

// MOD by zero is the number itself in Oracle, an error in the engine.
const char *const kMod = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN b = 0 THEN a ELSE mod(a, b) END
)sql";

// TO_CHAR without a picture of a value whose type only its bound value shows.
const char *const kToChar = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_to_char(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$ SELECT %1.ora_number_text(n) $$;
CREATE OR REPLACE FUNCTION %1.ora_to_char(t text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$ SELECT t $$
)sql";

} // namespace

QStringList PgFunctions::installation(const QString &systemSchema)
{
    const QString schema = sqlIdentifier(systemSchema);
    QStringList out;
    for (const char *body : {kVital, kScores, kEws, kGrade, kAge, kPinyin, kToNumber, kSubstr, kInstr, kGbkWidth,
                              kPad, kAddMonths, kLastDay, kMonthsBetween, kDateDefaults, kOpenArithmetic, kDateOf,
                              kOpenTrunc, kFractions, kMod, kToChar})
        out << QString::fromUtf8(body).trimmed().arg(schema);
    return out;
}

} // namespace oracle
