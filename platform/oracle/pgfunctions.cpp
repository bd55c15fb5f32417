#include "platform/oracle/pgfunctions.h"

#include "platform/oracle/translator.h"

namespace oracle {

namespace {

// A vital sign as the stand-in reads it: a number in a text, blanks around it
// allowed; anything else is no reading (NULL) rather than an error, so that
// one badly typed row does not stop a month's statistics.
const char *const kVital = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_vital(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
SELECT CASE WHEN t ~ '^[ \t\n\r]*[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]{1,4})?[ \t\n\r]*$'
            THEN CAST(btrim(t, E' \t\n\r') AS numeric) END
$$)sql";

// The score of each recorded sign, in the bands of clinical.cpp: bands are
// closed at their upper bound, a saturation of 1 or less is a fraction.
// Consciousness is read from its first letter or its Chinese wording, in the
// order the stand-in tries them.
const char *const kScores = R"sql(
CREATE OR REPLACE FUNCTION %1.ora_ews_scores(hx text, xybhd text, tw text, ssy text, mb text, avpu text)
RETURNS integer[] LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    s integer[] := '{}';
    v numeric;
    p text := ltrim(avpu, ' ');
    c text := left(ltrim(avpu, ' '), 1);
BEGIN
    v := %1.ora_vital(hx);
    IF v IS NOT NULL THEN
        s := s || CASE WHEN v <= 8 THEN 3 WHEN v <= 11 THEN 1 WHEN v <= 20 THEN 0 WHEN v <= 24 THEN 2 ELSE 3 END;
    END IF;
    v := %1.ora_vital(xybhd);
    IF v IS NOT NULL THEN
        IF v <= 1 THEN
            v := v * 100;
        END IF;
        s := s || CASE WHEN v <= 91 THEN 3 WHEN v <= 93 THEN 2 WHEN v <= 95 THEN 1 ELSE 0 END;
    END IF;
    v := %1.ora_vital(tw);
    IF v IS NOT NULL THEN
        s := s || CASE WHEN v <= 35.0 THEN 3 WHEN v <= 36.0 THEN 1 WHEN v <= 38.0 THEN 0 WHEN v <= 39.0 THEN 1
                       ELSE 2 END;
    END IF;
    v := %1.ora_vital(ssy);
    IF v IS NOT NULL THEN
        s := s || CASE WHEN v <= 90 THEN 3 WHEN v <= 100 THEN 2 WHEN v <= 110 THEN 1 WHEN v <= 219 THEN 0 ELSE 3 END;
    END IF;
    v := %1.ora_vital(mb);
    IF v IS NOT NULL THEN
        s := s || CASE WHEN v <= 40 THEN 3 WHEN v <= 50 THEN 1 WHEN v <= 90 THEN 0 WHEN v <= 110 THEN 1
                       WHEN v <= 130 THEN 2 ELSE 3 END;
    END IF;
    IF coalesce(p, '') <> '' THEN
        IF c IN ('A', 'a') OR strpos(p, '清醒') > 0 THEN
            s := s || 0;
        ELSIF c IN ('V', 'v') OR strpos(p, '声音') > 0 OR strpos(p, '语言') > 0 OR strpos(p, '嗜睡') > 0
              OR c IN ('P', 'p') OR strpos(p, '疼痛') > 0 OR strpos(p, '刺痛') > 0 OR strpos(p, '昏睡') > 0
              OR c IN ('U', 'u') OR strpos(p, '无反应') > 0 OR strpos(p, '昏迷') > 0 THEN
            s := s || 3;
        END IF;
    END IF;
    RETURN s;
END $$)sql";

// uf_get_ews(hx, xybhd, tw, ssy, mb, avpu): NULL when nothing was recorded.
const char *const kEws = R"sql(
CREATE OR REPLACE FUNCTION %1.uf_get_ews(hx text, xybhd text, tw text, ssy text, mb text, avpu text)
RETURNS numeric LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
SELECT CASE WHEN cardinality(s) > 0 THEN (SELECT CAST(sum(x) AS numeric) FROM unnest(s) AS x) END
FROM (SELECT %1.ora_ews_scores(hx, xybhd, tw, ssy, mb, avpu) AS s) AS q
$$)sql";

// uf_get_yjfj(cbzd, hx, xybhd, ssy, mb, avpu, gcs_e, gcs_v, gcs_m): the first
// grade whose rule holds; the temperature takes no part.
const char *const kGrade = R"sql(
CREATE OR REPLACE FUNCTION %1.uf_get_yjfj(cbzd text, hx text, xybhd text, ssy text, mb text, avpu text,
                                          gcs_e text, gcs_v text, gcs_m text)
RETURNS text LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    s integer[] := %1.ora_ews_scores(hx, xybhd, NULL, ssy, mb, avpu);
    total integer := coalesce((SELECT sum(x) FROM unnest(s) AS x), 0);
    highest integer := coalesce((SELECT max(x) FROM unnest(s) AS x), 0);
    e numeric := %1.ora_vital(gcs_e);
    v numeric := %1.ora_vital(gcs_v);
    m numeric := %1.ora_vital(gcs_m);
    gcs numeric := CASE WHEN e IS NOT NULL AND v IS NOT NULL AND m IS NOT NULL THEN round(e + v + m) END;
    arrest boolean := coalesce(strpos(cbzd, '心跳骤停') > 0 OR strpos(cbzd, '心脏骤停') > 0
                               OR strpos(cbzd, '呼吸骤停') > 0 OR strpos(cbzd, '心跳呼吸骤停') > 0
                               OR strpos(cbzd, '呼吸心跳骤停') > 0, false);
BEGIN
    IF NOT arrest AND cardinality(s) = 0 AND gcs IS NULL THEN
        RETURN NULL;
    END IF;
    IF arrest OR coalesce(gcs <= 8, false) OR total >= 7 THEN
        RETURN 'Ⅰ级';
    END IF;
    IF coalesce(gcs <= 12, false) OR total >= 5 OR highest >= 3 THEN
        RETURN 'Ⅱ级';
    END IF;
    IF coalesce(gcs <= 14, false) OR total >= 3 THEN
        RETURN 'Ⅲ级';
    END IF;
    IF total >= 1 THEN
        RETURN 'Ⅳ级';
    END IF;
    RETURN 'Ⅴ级';
END $$)sql";

// uf_get_age(birth, reference, unit): completed years (1), months (2) or days
// (3) between the two calendar days; a birthday counts once its day of the
// month is reached, so 29 February completes a year on 1 March.
const char *const kAge = R"sql(
CREATE OR REPLACE FUNCTION %1.uf_get_age(birth timestamp, at timestamp, unit numeric)
RETURNS numeric LANGUAGE plpgsql IMMUTABLE SET search_path = pg_catalog AS $$
DECLARE
    b date := CAST(birth AS date);
    a date := CAST(at AS date);
    months integer;
BEGIN
    IF b IS NULL OR a IS NULL OR unit IS NULL OR b > a THEN
        RETURN NULL;
    END IF;
    months := (extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b);
    IF extract(day FROM a) < extract(day FROM b) THEN
        months := months - 1;
    END IF;
    RETURN CASE trunc(unit) WHEN 1 THEN div(months, 12) WHEN 2 THEN months WHEN 3 THEN a - b END;
END $$)sql";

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

} // namespace

QStringList PgFunctions::installation(const QString &systemSchema)
{
    const QString schema = sqlIdentifier(systemSchema);
    QStringList out;
    for (const char *body : {kVital, kScores, kEws, kGrade, kAge, kPinyin})
        out << QString::fromUtf8(body).trimmed().arg(schema);
    return out;
}

} // namespace oracle
