SELECT jz_jzyjbrdjb.jlxh jlxh, jz_jzyjbrdjb.rysj rysj, jz_jzyjbrdjb.ksmc ksmc, NVL(jz_jzyjbrdjb.tw, 0) tw
  FROM jz_jzyjbrdjb
 WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2
ORDER BY jz_jzyjbrdjb.rysj DESC