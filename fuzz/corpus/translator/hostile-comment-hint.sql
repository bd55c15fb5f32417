SELECT /*+ index(r) */ jlxh -- the rest
FROM jz_jzyjbrdjb r WHERE ROWNUM <= 2 /* unterminated