SELECT TO_CHAR(rysj,'yyyy-mm-dd'),
SUBSTR(TO_CHAR(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60/(?/60),0)*(?/60),0),'00'),2,2)||':'||SUBSTR(TO_CHAR(TRUNC(MOD((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi'))),60)/?,0)*?,'00'),2,2)||'至'||TO_CHAR(TO_DATE(TO_CHAR(MOD(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60/(?/60),0)*(?/60),0),24),'00')||':'||TO_CHAR(TRUNC(MOD((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi'))),60)/?,0)*?,'00'),'hh24:mi')+?/(24*60),'hh24:mi')
FROM jz_jzyjbrdjb
WHERE rysj BETWEEN ? AND ?
AND (ksdm IS NOT NULL OR hzksdm IS NOT NULL)