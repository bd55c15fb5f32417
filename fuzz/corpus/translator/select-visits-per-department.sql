SELECT ksdmb.xh xh,
ksdmb.ksmc ksmc,
TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd') rysj,
NVL(SUM(DECODE(jz_jzyjbrdjb.ksdm,ksdmb.ksdm,1,0)),0) jzrc,
NVL(SUM(DECODE(SIGN(INSTR(jz_jzyjbrdjb.hzksdm,'|'||ksdmb.ksdm||'|')),1,1,0)),0) hzrc
From jz_jzyjbrdjb,ksdmb
WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2
AND ksdmb.mjpb = 1
GROUP BY ksdmb.xh,ksdmb.ksmc,TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd')
HAVING NVL(SUM(DECODE(jz_jzyjbrdjb.ksdm,ksdmb.ksdm,1,0)),0) + NVL(SUM(DECODE(SIGN(INSTR(jz_jzyjbrdjb.hzksdm,'|'||ksdmb.ksdm||'|')),1,1,0)),0) > 0
ORDER BY ksdmb.xh ASC