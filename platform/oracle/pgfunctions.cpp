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

// The GBK bytes texts sort, compare and are measured by: a character GBK
// lacks (an emoji, a rare ideograph) is one '?', as a client converting into
// the database stores it. Texts of ASCII and the common ideographs, all of
// which GBK holds, go straight to the engine's conversion; ora_gbk is inlined
// where it is called, so that they cost one pattern test more.
const char *const kGbk = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_gbk_text(t text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    out text := '';
    ch text;
BEGIN
    FOREACH ch IN ARRAY regexp_split_to_array(t, '') LOOP
        BEGIN
            PERFORM convert_to(ch, 'GBK');
            out := out || ch;
        EXCEPTION WHEN untranslatable_character THEN
            out := out || '?';
        END;
    END LOOP;
    RETURN out;
END $$;
CREATE OR REPLACE FUNCTION %1.ora_gbk(t text) RETURNS bytea
LANGUAGE sql STABLE
RETURN convert_to(CASE WHEN t ~ '[^\x01-\x7f\u4e00-\u9fa5]' THEN %1.ora_gbk_text(t) ELSE t END, 'GBK')
)sql";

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

// TO_CHAR of a number through a picture with a sign mark (S in front or
// behind, MI behind), a $ or a point at either end, as the stand-in writes
// it: the digits as the engine's to_char writes the number's size, the
// point, the sign, the $ and the padding to the picture's width put around
// them here. bare: no digit before the point, so a whole part is too wide.
const char *const kNumberModel = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_number_model(n numeric, digits text, places integer, bare boolean, point boolean,
                                               fill boolean, sign text, dollar boolean, width integer) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
SELECT CASE WHEN n IS NULL THEN NULL
            WHEN strpos(body, '#') > 0 OR (bare AND abs(round(n, places)) >= 1) THEN repeat('#', width)
            WHEN fill THEN signed
            ELSE repeat(' ', width - char_length(signed)) || signed END
FROM (SELECT body,
             CASE sign WHEN 'S<' THEN CASE WHEN negative THEN '-' ELSE '+' END || money
                       WHEN 'S>' THEN money || CASE WHEN negative THEN '-' ELSE '+' END
                       WHEN 'MI' THEN money || CASE WHEN negative THEN '-' WHEN fill THEN '' ELSE ' ' END
                       ELSE CASE WHEN negative THEN '-' WHEN fill THEN '' ELSE ' ' END || money END AS signed
      FROM (SELECT body, negative, CASE WHEN dollar THEN '$' ELSE '' END || body AS money
            FROM (SELECT ltrim(to_char(abs(n), CASE WHEN fill THEN 'FM' ELSE '' END || digits))
                         || CASE WHEN point THEN '.' ELSE '' END AS body,
                         round(n, places) < 0 AS negative) AS b) AS m) AS s
$$)sql";

// TO_DATE as the stand-in reads a text through a picture (format_date.cpp):
// numbers may be shorter than their field and blanks come before them, a run
// of punctuation stands for any punctuation, input that stops early leaves
// the rest at the clock's year and month, day 1 and midnight, and input left
// over, a field out of range or a code given twice is Oracle's error for it.
// The picture comes as its elements (pgpictures.cpp): field codes, 'P' for
// punctuation, '"' and a quoted text.
const char *const kToDate = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_to_date(t text, elements text[], now timestamp) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    n integer := char_length(t);
    p integer := 1;
    e text;
    seen text[] := '{}';
    start integer;
    width integer;
    c integer;
    v bigint;
    yr bigint;
    year_digits integer;
    round_year boolean := false;
    mon bigint;
    dd bigint;
    doy bigint;
    hr bigint;
    hour12 boolean := false;
    mi bigint;
    ss bigint;
    sssss bigint;
    jd bigint;
    cur integer := extract(year FROM now);
    y bigint;
    m bigint;
    d bigint;
    h bigint := 0;
    day date;
BEGIN
    IF t IS NULL THEN
        RETURN NULL;
    END IF;
    FOREACH e IN ARRAY elements LOOP
        EXIT WHEN p > n;
        IF e = 'P' THEN
            start := p;
            LOOP
                EXIT WHEN p > n;
                c := ascii(substr(t, p, 1));
                EXIT WHEN c >= 128 OR c BETWEEN 48 AND 57 OR c BETWEEN 65 AND 90 OR c BETWEEN 97 AND 122;
                p := p + 1;
            END LOOP;
            IF p = start AND p <= n AND NOT ascii(substr(t, p, 1)) BETWEEN 48 AND 57 THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01861: literal does not match format string';
            END IF;
            CONTINUE;
        END IF;
        IF left(e, 1) = '"' THEN
            IF upper(substr(t, p, char_length(e) - 1)) <> upper(substr(e, 2)) THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01861: literal does not match format string';
            END IF;
            p := p + char_length(e) - 1;
            CONTINUE;
        END IF;
        IF e IN ('Q', 'WW', 'W', 'IW') THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01820: format code cannot appear in date input format';
        END IF;
        IF e = ANY (seen) THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01810: format code appears twice';
        END IF;
        seen := seen || e;
        WHILE p <= n AND substr(t, p, 1) = ' ' LOOP
            p := p + 1;
        END LOOP;
        EXIT WHEN p > n;
        width := CASE e WHEN 'YYYY' THEN 4 WHEN 'RRRR' THEN 4 WHEN 'YYY' THEN 3 WHEN 'DDD' THEN 3 WHEN 'Y' THEN 1
                        WHEN 'D' THEN 1 WHEN 'SSSSS' THEN 5 WHEN 'J' THEN 7 ELSE 2 END;
        start := p;
        WHILE p <= n AND p - start < width AND ascii(substr(t, p, 1)) BETWEEN 48 AND 57 LOOP
            p := p + 1;
        END LOOP;
        IF p = start THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01858: a non-numeric character was found where a numeric was expected';
        END IF;
        v := CAST(substr(t, start, p - start) AS bigint);
        IF e IN ('YYYY', 'RRRR', 'YYY', 'YY', 'RR', 'Y') THEN
            IF yr IS NOT NULL THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01810: format code appears twice';
            END IF;
            yr := v;
            year_digits := CASE WHEN e IN ('YYY', 'YY', 'Y') THEN -width ELSE p - start END;
            round_year := e IN ('RRRR', 'RR');
        ELSIF e IN ('HH12', 'HH24') THEN
            IF hr IS NOT NULL THEN
                RAISE EXCEPTION USING MESSAGE = 'ORA-01810: format code appears twice';
            END IF;
            hr := v;
            hour12 := e = 'HH12';
        ELSIF e = 'MM' THEN
            mon := v;
        ELSIF e = 'DD' THEN
            dd := v;
        ELSIF e = 'DDD' THEN
            doy := v;
        ELSIF e = 'MI' THEN
            mi := v;
        ELSIF e = 'SS' THEN
            ss := v;
        ELSIF e = 'SSSSS' THEN
            sssss := v;
        ELSIF e = 'J' THEN
            jd := v;
        END IF;
    END LOOP;
    WHILE p <= n AND substr(t, p, 1) = ' ' LOOP
        p := p + 1;
    END LOOP;
    IF p <= n THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01830: date format picture ends before converting entire input string';
    END IF;
    -- YY, YYY and Y take the clock's leading digits; RR the century nearest the clock's year
    y := CASE WHEN yr IS NULL THEN cur
              WHEN year_digits < 0 THEN cur - cur % CAST(10 ^ (-year_digits) AS integer) + yr
              WHEN round_year AND year_digits <= 2 THEN
                  cur - cur % 100 + yr + CASE WHEN yr < 50 AND cur % 100 >= 50 THEN 100
                                              WHEN yr >= 50 AND cur % 100 < 50 THEN -100 ELSE 0 END
              ELSE yr END;
    IF y < 1 OR y > 9999 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
    END IF;
    m := coalesce(mon, extract(month FROM now));
    IF m < 1 OR m > 12 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01843: not a valid month';
    END IF;
    d := coalesce(dd, 1);
    IF d < 1 OR d > 31 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01847: day of month must be between 1 and last day of month';
    END IF;
    IF d > extract(day FROM make_date(CAST(y AS integer), CAST(m AS integer), 1) + interval '1 month' - interval '1 day') THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01839: date not valid for month specified';
    END IF;
    day := make_date(CAST(y AS integer), CAST(m AS integer), CAST(d AS integer));
    IF doy IS NOT NULL THEN
        IF doy < 1 OR doy > (CASE WHEN y % 4 = 0 AND (y % 100 <> 0 OR y % 400 = 0) THEN 366 ELSE 365 END) THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01848: day of year must be between 1 and 365 (366 for leap year)';
        END IF;
        day := make_date(CAST(y AS integer), 1, 1) + CAST(doy - 1 AS integer);
    END IF;
    IF jd IS NOT NULL THEN
        IF jd < 1 THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01854: julian date must be between 1 and 5373484';
        END IF;
        day := date '1970-01-01' + CAST(jd - 2440588 AS integer);
    END IF;
    IF hr IS NOT NULL THEN
        IF hour12 AND (hr < 1 OR hr > 12) THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01849: hour must be between 1 and 12';
        ELSIF NOT hour12 AND hr > 23 THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01850: hour must be between 0 and 23';
        END IF;
        h := CASE WHEN hour12 THEN hr % 12 ELSE hr END;
    END IF;
    IF mi > 59 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01851: minutes must be between 0 and 59';
    END IF;
    IF ss > 59 THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01852: seconds must be between 0 and 59';
    END IF;
    IF sssss IS NOT NULL THEN
        IF sssss > 86399 THEN
            RAISE EXCEPTION USING MESSAGE = 'ORA-01853: seconds in day must be between 0 and 86399';
        END IF;
        h := sssss / 3600;
        mi := sssss / 60 % 60;
        ss := sssss % 60;
    END IF;
    RETURN day + make_interval(hours => CAST(h AS integer), mins => CAST(coalesce(mi, 0) AS integer),
                               secs => coalesce(ss, 0));
END $$)sql";

// + and - where a side's type shows only in its value (a bind, NULL): the
// engine picks the form by the types the values are bound with, a text as a
// number as Oracle reads it. A date and days, the days between two dates
// with whole seconds, or numbers. Standard bodies, bound when created, which
// the planner inlines into a row's expression (a stay's day after the
// period's first, FLOOR(lqsj - :RQ1); the time-of-day labels). A number
// less a date is ORA-00932, as on the stand-in, not a function missing.
const char *const kOpenArithmetic = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_no_date_arithmetic(given boolean) RETURNS integer
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF given THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-00932: inconsistent datatypes: expected NUMBER got DATE';
    END IF;
    RETURN NULL;
END $$;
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
LANGUAGE sql IMMUTABLE RETURN %1.ora_to_number(a) - %1.ora_to_number(b);
CREATE OR REPLACE FUNCTION %1.ora_sub(a numeric, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN %1.ora_no_date_arithmetic(a IS NOT NULL AND b IS NOT NULL);
CREATE OR REPLACE FUNCTION %1.ora_sub(a text, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE RETURN %1.ora_sub(%1.ora_to_number(a), b)
)sql";

// FLOOR of a date minus a date or a bound value (translator.cpp): the whole
// days from the one to the other, from their days and times as whole
// numbers, a standard body the planner inlines into a row's expression. A
// date minus a number or a text is a date, which FLOOR does not take; a NULL
// on either side gives NULL, as on the stand-in.
const char *const kFloorOfDays = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_floor_days(a timestamp, b timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN (CAST(a AS date) - CAST(b AS date)) - CASE WHEN CAST(a AS time) < CAST(b AS time) THEN 1 ELSE 0 END;
CREATE OR REPLACE FUNCTION %1.ora_floor_days(a timestamp, b numeric) RETURNS integer
LANGUAGE sql IMMUTABLE RETURN %1.ora_no_date_arithmetic(a IS NOT NULL AND b IS NOT NULL);
CREATE OR REPLACE FUNCTION %1.ora_floor_days(a timestamp, b text) RETURNS integer
LANGUAGE sql IMMUTABLE
RETURN %1.ora_floor_days(a, %1.ora_to_number(b))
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
// day or the unit given, a number to its whole part or the places given, a
// text read as a number, as Oracle converts it; a unit for a number is no
// number (ORA-01722), places for a date no unit (ORA-01899).
const char *const kOpenTrunc = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_trunc(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE
RETURN CAST(date_trunc('day', d) AS timestamp(0));
CREATE OR REPLACE FUNCTION %1.ora_trunc(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN trunc(n);
CREATE OR REPLACE FUNCTION %1.ora_trunc(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN trunc(%1.ora_to_number(t));
CREATE OR REPLACE FUNCTION %1.ora_trunc(d timestamp, unit text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE
RETURN CAST(date_trunc(unit, d) AS timestamp(0));
CREATE OR REPLACE FUNCTION %1.ora_trunc(d timestamp, places numeric) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF d IS NOT NULL AND places IS NOT NULL THEN
        RAISE EXCEPTION USING MESSAGE = 'ORA-01899: bad precision specifier';
    END IF;
    RETURN NULL;
END $$;
CREATE OR REPLACE FUNCTION %1.ora_trunc(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN trunc(n, CAST(greatest(least(trunc(places), 400), -400) AS integer));
CREATE OR REPLACE FUNCTION %1.ora_trunc(t text, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE
RETURN %1.ora_trunc(%1.ora_to_number(t), places);
CREATE OR REPLACE FUNCTION %1.ora_trunc(n numeric, unit text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF n IS NULL OR unit IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN %1.ora_trunc(n, %1.ora_to_number(unit));
END $$;
CREATE OR REPLACE FUNCTION %1.ora_trunc(t text, unit text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
BEGIN
    IF t IS NULL OR unit IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN %1.ora_trunc(%1.ora_to_number(t), %1.ora_to_number(unit));
END $$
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

// TO_CHAR without a picture of a value whose type only its bound value
// shows: a date in the form dates are stored in.
const char *const kToChar = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_to_char(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$ SELECT %1.ora_number_text(n) $$;
CREATE OR REPLACE FUNCTION %1.ora_to_char(t text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$ SELECT t $$;
CREATE OR REPLACE FUNCTION %1.ora_to_char(d timestamp) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$ SELECT to_char(d, 'YYYY-MM-DD HH24:MI:SS') $$
)sql";

} // namespace

QStringList PgFunctions::installation(const QString &systemSchema)
{
    const QString schema = sqlIdentifier(systemSchema);
    QStringList out;
    for (const char *body : {kVital, kScores, kEws, kGrade, kAge, kPinyin, kToNumber, kSubstr, kInstr, kGbk, kGbkWidth,
                              kPad, kAddMonths, kLastDay, kMonthsBetween, kNumberModel, kToDate, kOpenArithmetic,
                              kFloorOfDays, kDateOf, kOpenTrunc, kFractions, kMod, kToChar})
        out << QString::fromUtf8(body).trimmed().arg(schema);
    return out;
}

} // namespace oracle
