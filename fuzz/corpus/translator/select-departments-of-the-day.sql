SELECT DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh) xh,
TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd') rysj,
NVL(jz_jzyjbrdjb.ksmc,'会诊科室') ksmc,
COUNT(*) rc
From jz_jzyjbrdjb,ksdmb
WHERE jz_jzyjbrdjb.ksdm = ksdmb.ksdm(+)
AND jz_jzyjbrdjb.rysj BETWEEN :adt_rq1 AND :adt_rq2
AND (jz_jzyjbrdjb.ksdm IS NOT NULL OR jz_jzyjbrdjb.hzksdm IS NOT NULL)
GROUP BY DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh),TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd'),NVL(jz_jzyjbrdjb.ksmc,'会诊科室')
ORDER BY DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh) ASC